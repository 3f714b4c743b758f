#include "CairoText.h"

#include <cairo.h>

namespace iplug
{
namespace igraphics
{

namespace
{
void SelectFont(cairo_t* cr, cairo_font_face_t* face, const IText& text)
{
  if (face)
    cairo_set_font_face(cr, face);
  else
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The size is the height from the font's ascender to its descender, as the
  // kit's original text renderer measures it, not the em square.
  constexpr double kProbeSize = 1000.0;
  cairo_set_font_size(cr, kProbeSize);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double height = (fe.ascent + fe.descent) / kProbeSize;
  cairo_set_font_size(cr, height > 0.0 ? text.mSize / height : text.mSize);
}

// The text's rectangle in the bounds; the baseline is its bottom minus the descent.
IRECT Place(cairo_t* cr, const IText& text, const char* str, const IRECT& bounds, double& baseline)
{
  cairo_font_extents_t fe;
  cairo_text_extents_t te;
  cairo_font_extents(cr, &fe);
  cairo_text_extents(cr, str, &te);
  const double w = te.x_advance;
  double x = bounds.L;
  if (text.mAlign == EAlign::Center)
    x = bounds.MW() - w / 2.0;
  if (text.mAlign == EAlign::Far)
    x = bounds.R - w;
  baseline = bounds.T + fe.ascent;
  if (text.mVAlign == EVAlign::Middle)
    baseline = bounds.MH() + (fe.ascent - fe.descent) / 2.0;
  if (text.mVAlign == EVAlign::Bottom)
    baseline = bounds.B - fe.descent;
  return IRECT(static_cast<float>(x), static_cast<float>(baseline - fe.ascent), static_cast<float>(x + w),
               static_cast<float>(baseline + fe.descent));
}
} // namespace

void DrawCairoText(cairo_t* cr, cairo_font_face_t* face, const IText& text, const char* str, const IRECT& bounds,
                   float opacity)
{
  cairo_save(cr);
  SelectFont(cr, face, text);
  double baseline = 0.0;
  const IRECT r = Place(cr, text, str, bounds, baseline);
  const IColor& c = text.mFGColor;
  cairo_set_source_rgba(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0 * opacity);
  if (text.mAngle != 0.f)
  {
    // Rotation turns the text about the middle of where it would stand unrotated.
    cairo_translate(cr, r.MW(), r.MH());
    cairo_rotate(cr, text.mAngle * M_PI / 180.0);
    cairo_translate(cr, -r.MW(), -r.MH());
  }
  cairo_move_to(cr, r.L, baseline);
  cairo_show_text(cr, str);
  cairo_restore(cr);
}

IRECT MeasureCairoText(cairo_font_face_t* face, const IText& text, const char* str, const IRECT& bounds)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  SelectFont(cr, face, text);
  double baseline = 0.0;
  const IRECT r = Place(cr, text, str, bounds, baseline);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return r;
}

} // namespace igraphics
} // namespace iplug
