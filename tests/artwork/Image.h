#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG from the resource folder as premultiplied ARGB pixels, row by row.
struct Image
{
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Rows [top, top + rows) as their own image.
  Image rows(int top, int rows) const;
  // Every 2 x 2 block averaged into one pixel.
  Image halved() const;
};

std::string resourcePath(const std::string& file);
// Empty (0 x 0) when the file is missing or no PNG.
Image loadPng(const std::string& file);
// Mean absolute difference over all channels of two images of one size, 0 to 255.
double meanDifference(const Image& a, const Image& b);

// Mean position of the pixels whose red, green and blue all reach `threshold`, in pixels
// of the image; false when there are none.
bool brightCentroid(const Image& image, int threshold, double& x, double& y);
