/*
 * Wraps the cairo calls the artwork needs: gradients, basic shapes and an image that ends up as a
 * PNG. A gradient function returns a pattern that the caller owns until fillWith or strokeWith
 * paints with it and releases it. Drawing errors are not checked along the way; cairo keeps them
 * in the context, and writePng turns them into an exception.
 */
#include "Canvas.h"

#include <cmath>
#include <stdexcept>

namespace artwork
{

void setColour(cairo_t* cr, Colour c)
{
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace
{

cairo_pattern_t* withStops(cairo_pattern_t* p, std::initializer_list<Stop> stops)
{
  for (const Stop& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
  return p;
}

} // namespace

cairo_pattern_t* linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops)
{
  return withStops(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

cairo_pattern_t* radialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                                std::initializer_list<Stop> stops)
{
  return withStops(cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops);
}

void fillWith(cairo_t* cr, cairo_pattern_t* pattern, bool preserve)
{
  cairo_set_source(cr, pattern);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  // The context took its own reference when the pattern became its source, so only the caller's
  // reference ends here. The caller must not use the pattern again.
  cairo_pattern_destroy(pattern);
}

void strokeWith(cairo_t* cr, cairo_pattern_t* pattern)
{
  cairo_set_source(cr, pattern);
  cairo_stroke(cr);
  cairo_pattern_destroy(pattern);
}

void circle(cairo_t* cr, double x, double y, double radius)
{
  // Without a new sub-path, cairo would join the previous point to the start of the arc with a
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
}

void roundedRect(cairo_t* cr, Rect r, double radius)
{
  const double k = M_PI / 180.0;
  cairo_new_sub_path(cr);
  // The arcs run clockwise from the top right corner and cairo adds the straight edges between
  // them. The radius must not exceed half the shorter side, or the corners overlap.
  cairo_arc(cr, r.r - radius, r.t + radius, radius, -90 * k, 0);
  cairo_arc(cr, r.r - radius, r.b - radius, radius, 0, 90 * k);
  cairo_arc(cr, r.l + radius, r.b - radius, radius, 90 * k, 180 * k);
  cairo_arc(cr, r.l + radius, r.t + radius, radius, 180 * k, 270 * k);
  cairo_close_path(cr);
}

// The size is rounded to whole pixels: 75 units at 1.5 pixels per unit make 112.5, so 113. The
// surface is declared before the context and so exists when the context is created from it.
Canvas::Canvas(double widthUnits, double heightUnits, double pixelsPerUnit)
: mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(widthUnits * pixelsPerUnit)),
                                      static_cast<int>(std::lround(heightUnits * pixelsPerUnit)))),
  mCr(cairo_create(mSurface))
{
  cairo_scale(mCr, pixelsPerUnit, pixelsPerUnit);
}

Canvas::~Canvas()
{
  cairo_destroy(mCr);
  cairo_surface_destroy(mSurface);
}

void Canvas::writePng(const std::string& path) const
{
  cairo_surface_flush(mSurface);
  if (cairo_status(mCr) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path + ": " + cairo_status_to_string(cairo_status(mCr)));
  const cairo_status_t written = cairo_surface_write_to_png(mSurface, path.c_str());
  if (written != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path + ": " + cairo_status_to_string(written));
}

void writeStrip(const std::string& path, double frameWidth, double frameHeight, int frames, double pixelsPerUnit,
                const FrameDrawer& drawFrame)
{
  Canvas canvas(frameWidth, frameHeight * frames, pixelsPerUnit);
  cairo_t* cr = canvas.context();
  for (int i = 0; i < frames; ++i)
  {
    cairo_save(cr);
    cairo_translate(cr, 0, frameHeight * i);
    cairo_rectangle(cr, 0, 0, frameWidth, frameHeight);
    // The clip keeps soft edges and shadows out of the neighbouring frames. The restore below
    // undoes both clip and translation, so offsets don't add up from frame to frame.
    cairo_clip(cr);
    drawFrame(cr, i, frames);
    cairo_restore(cr);
  }
  canvas.writePng(path);
}

} // namespace artwork
