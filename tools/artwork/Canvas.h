#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace artwork
{

// Rectangles are (left, top, right, bottom) in editor units, as in the editor layout.
struct Rect
{
  double l, t, r, b;
  double width() const { return r - l; }
  double height() const { return b - t; }
  double centreX() const { return 0.5 * (l + r); }
  double centreY() const { return 0.5 * (t + b); }
  Rect grown(double by) const { return {l - by, t - by, r + by, b + by}; }
};

struct Colour
{
  double r, g, b, a = 1.0;
};

// 0..255 channels, so colours read like the editor's own.
constexpr Colour rgb(int r, int g, int b, double a = 1.0)
{
  return {r / 255.0, g / 255.0, b / 255.0, a};
}

struct Stop
{
  double offset;
  Colour colour;
};

void setColour(cairo_t* cr, Colour c);
cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
cairo_pattern_t* radialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                                std::initializer_list<Stop> stops);
// Paints the current path with the pattern and releases the pattern; `preserve` keeps the
// path for an outline.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve = false);
void strokeWith(cairo_t* cr, cairo_pattern_t* pattern);

void circle(cairo_t* cr, double x, double y, double radius);
void roundedRect(cairo_t* cr, Rect r, double radius);

// An ARGB image drawn in editor units: every unit is `pixelsPerUnit` pixels.
class Canvas
{
public:
  Canvas(double widthUnits, double heightUnits, double pixelsPerUnit);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* context() const { return mCr; }
  // Throws std::runtime_error when drawing failed or the file cannot be written.
  void writePng(const std::string& path) const;

private:
  cairo_surface_t* mSurface;
  cairo_t* mCr;
};

// Draws `frames` frames of frameWidth x frameHeight units stacked vertically, the kit's
// strip layout; drawFrame gets the context translated to the frame's top-left corner.
using FrameDrawer = std::function<void(cairo_t*, int frame, int frames)>;
void writeStrip(const std::string& path, double frameWidth, double frameHeight, int frames, double pixelsPerUnit,
                const FrameDrawer& drawFrame);

} // namespace artwork
