/*
 * Turns PNG files into plain pixel arrays through cairo and measures them for comparison. Loading
 * leaves one uint32_t per pixel with no padding between rows, and the other functions index on
 * that layout. Cutting and halving return new images and leave their source unchanged, so the
 * calls can be chained.
 */
#include "Image.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

std::string resourcePath(const std::string& file)
{
  return std::string(VANTOREL_RESOURCES_DIR) + "/" + file;
}

Image loadPng(const std::string& file)
{
  Image image;
  cairo_surface_t* s = cairo_image_surface_create_from_png(resourcePath(file).c_str());
  // cairo reports a missing or unreadable file through the status of a non-null error surface, so
  // the destroy at the end runs on both paths.
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
  {
    // A PNG without alpha loads in another cairo format; repainting it as ARGB32 gives the copy
    // below one known pixel layout.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                       cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(argb);
    image.width = cairo_image_surface_get_width(argb);
    image.height = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
    {
      // Rows start `stride` bytes apart, which may exceed width * 4.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      std::copy(row, row + image.width, image.pixels.begin() + static_cast<size_t>(y) * image.width);
    }
    cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(s);
  return image;
}

Image Image::rows(int top, int count) const
{
  Image part;
  part.width = width;
  part.height = count;
  part.pixels.assign(pixels.begin() + static_cast<size_t>(top) * width,
                     pixels.begin() + static_cast<size_t>(top + count) * width);
  return part;
}

Image Image::halved() const
{
  Image half;
  // An odd last column or row is dropped.
  half.width = width / 2;
  half.height = height / 2;
  half.pixels.resize(static_cast<size_t>(half.width) * half.height);
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x)
    {
      uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8)
      {
        const uint32_t sum = ((at(2 * x, 2 * y) >> shift) & 0xFF) + ((at(2 * x + 1, 2 * y) >> shift) & 0xFF) +
                             ((at(2 * x, 2 * y + 1) >> shift) & 0xFF) + ((at(2 * x + 1, 2 * y + 1) >> shift) & 0xFF);
        // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2. Four times 255 gives 1022 /
        // 4 = 255, so no channel spills into the next.
        out |= ((sum + 2) / 4) << shift;
      }
      half.pixels[static_cast<size_t>(y) * half.width + x] = out;
    }
  return half;
}

double meanDifference(const Image& a, const Image& b)
{
  double total = 0.0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      total +=
        std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) - static_cast<int>((b.pixels[i] >> shift) & 0xFF));
  return total / (4.0 * static_cast<double>(a.pixels.size()));
}

bool brightCentroid(const Image& image, int threshold, double& x, double& y)
{
  double sumX = 0.0, sumY = 0.0;
  int count = 0;
  for (int row = 0; row < image.height; ++row)
    for (int col = 0; col < image.width; ++col)
    {
      const uint32_t p = image.at(col, row);
      if (static_cast<int>((p >> 16) & 0xFF) >= threshold && static_cast<int>((p >> 8) & 0xFF) >= threshold &&
          static_cast<int>(p & 0xFF) >= threshold)
      {
        // Pixel centres count: a single bright pixel in column 3 gives x = 3.5.
        sumX += col + 0.5;
        sumY += row + 0.5;
        ++count;
      }
    }
  if (count == 0)
    return false;
  x = sumX / count;
  y = sumY / count;
  return true;
}
