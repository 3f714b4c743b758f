// The drawing half of the graphics context: cairo on the back buffer.
#include <cairo.h>

#include <cmath>

#include "CairoText.h"
#include "IControls.h"
#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

namespace
{
float Opacity(const IBlend* blend)
{
  // No blend means fully opaque.
  return blend ? blend->mWeight : 1.f;
}
} // namespace

// The cairo context exists only during this call, so the drawing methods work only from inside a
// control's Draw. Controls are painted in list order and the corner handle last, on top.
void IGraphics::DrawRegion(const IRECT& region)
{
  mContext = cairo_create(mBackBuffer);
  const double k = mDrawScale * mScreenScale;
  // Whole back-buffer pixels, so nothing is half redrawn at the edges.
  const IRECT px(std::floor(region.L * k), std::floor(region.T * k), std::ceil(region.R * k), std::ceil(region.B * k));
  cairo_rectangle(mContext, px.L, px.T, px.W(), px.H());
  cairo_clip(mContext);
  // Wipes the clipped pixels to transparent first; otherwise translucent controls would build up
  // over the previous frame. The operator must then go back to OVER for normal blending.
  cairo_set_operator(mContext, CAIRO_OPERATOR_CLEAR);
  cairo_paint(mContext);
  cairo_set_operator(mContext, CAIRO_OPERATOR_OVER);
  // Set only after the clip, whose rectangle is in pixels; from here on coordinates are editor
  // units.
  cairo_scale(mContext, k, k);
  // The widened pixel area back in units. Controls are tested against this and not the region
  // asked for, so the extra edge pixels that were cleared are also repainted.
  const IRECT area = px.GetScaled(static_cast<float>(1.0 / k));
  for (auto& control : mControls)
    if (!control->IsHidden())
      DrawControl(*control, area);
  if (mCornerResizer)
    DrawControl(*mCornerResizer, area);
  cairo_destroy(mContext);
  mContext = nullptr;
  // Finishes pending drawing before the back end reads the pixels.
  cairo_surface_flush(mBackBuffer);
  PresentRegion(area);
}

void IGraphics::DrawControl(IControl& control, const IRECT& region)
{
  const IRECT clip = control.GetRECT().Intersect(region);
  if (clip.Empty())
    return;
  // Save and restore confine the clip and any transform to this control. A control must balance
  // its own PathTransformSave calls: one left open would be undone here in place of this one, and
  // the clip would stay on for the controls after it.
  cairo_save(mContext);
  cairo_rectangle(mContext, clip.L, clip.T, clip.W(), clip.H());
  cairo_clip(mContext);
  control.Draw(*this);
  cairo_restore(mContext);
}

void IGraphics::ApplyColor(const IColor& color, const IBlend* blend)
{
  // Color channels run from 0 to 255. An alpha of 128 with a blend weight of 0.5 comes out near
  // 0.25.
  cairo_set_source_rgba(mContext, color.R / 255.0, color.G / 255.0, color.B / 255.0, color.A / 255.0 * Opacity(blend));
}

void IGraphics::FillRect(const IColor& color, const IRECT& bounds, const IBlend* blend)
{
  ApplyColor(color, blend);
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_fill(mContext);
}

void IGraphics::FillEllipse(const IColor& color, const IRECT& bounds, const IBlend* blend)
{
  // A zero width or height would make the scale below impossible to invert, and cairo then refuses
  // all further drawing on the context.
  if (bounds.Empty())
    return;
  ApplyColor(color, blend);
  cairo_save(mContext);
  cairo_translate(mContext, bounds.MW(), bounds.MH());
  cairo_scale(mContext, bounds.W() / 2.0, bounds.H() / 2.0);
  cairo_arc(mContext, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
  // The path is not part of what a restore rolls back, so the unit circle stays stretched to the
  // bounds while the transform is undone.
  cairo_restore(mContext);
  cairo_fill(mContext);
}

void IGraphics::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                             const IBlend* blend)
{
  ApplyColor(color, blend);
  cairo_move_to(mContext, x1, y1);
  cairo_line_to(mContext, x2, y2);
  cairo_line_to(mContext, x3, y3);
  cairo_close_path(mContext);
  cairo_fill(mContext);
}

void IGraphics::DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* blend,
                         float thickness)
{
  ApplyColor(color, blend);
  // In editor units: thickness 1 at draw scale 1.5 and screen scale 2 is 3 pixels wide.
  cairo_set_line_width(mContext, thickness);
  cairo_move_to(mContext, x1, y1);
  cairo_line_to(mContext, x2, y2);
  cairo_stroke(mContext);
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame, const IBlend* blend)
{
  int srcX = 0, srcY = 0;
  const int n = bitmap.N();
  if (n > 1)
  {
    frame = std::clamp(frame, 1, n);
    if (bitmap.GetFramesAreHorizontal())
      srcX = bitmap.W() * (frame - 1) / n;
    else
      srcY = bitmap.H() * (frame - 1) / n;
  }
  DrawBitmap(bitmap, bounds, srcX, srcY, blend);
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* blend)
{
  APIBitmap* data = bitmap.GetAPIBitmap();
  if (!data)
    return;
  cairo_save(mContext);
  // The clip hides the neighbouring frames of the strip.
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_clip(mContext);
  // Moves the bitmap's origin so that the source point falls on the bounds' corner: a top edge of
  // 20 with srcY 80 puts the origin at -60.
  cairo_translate(mContext, bounds.L - srcX, bounds.T - srcY);
  // The source offset is in units, so it is applied before this change to bitmap pixels. For a
  // bitmap of scale 2, two pixels make one unit.
  const double unit = 1.0 / data->GetScale();
  cairo_scale(mContext, unit, unit);
  cairo_set_source_surface(mContext, data->GetSurface(), 0.0, 0.0);
  cairo_paint_with_alpha(mContext, Opacity(blend));
  cairo_restore(mContext);
}

void IGraphics::DrawFittedBitmap(const IBitmap& bitmap, const IRECT& bounds, const IBlend* blend)
{
  APIBitmap* data = bitmap.GetAPIBitmap();
  if (!data || data->PixelWidth() <= 0 || data->PixelHeight() <= 0)
    return;
  cairo_save(mContext);
  cairo_translate(mContext, bounds.L, bounds.T);
  // Works from the pixel size alone, so the bitmap's own scale plays no part: 200 pixels into 50
  // units is a factor of 0.25.
  cairo_scale(mContext, bounds.W() / data->PixelWidth(), bounds.H() / data->PixelHeight());
  cairo_rectangle(mContext, 0.0, 0.0, data->PixelWidth(), data->PixelHeight());
  cairo_clip(mContext);
  cairo_set_source_surface(mContext, data->GetSurface(), 0.0, 0.0);
  cairo_paint_with_alpha(mContext, Opacity(blend));
  cairo_restore(mContext);
}

void IGraphics::DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* blend)
{
  if (!str || !*str)
    return;
  DrawCairoText(mContext, GetFontFace(text.mFont), text, str, bounds, Opacity(blend));
}

IRECT IGraphics::MeasureText(const IText& text, const char* str, const IRECT& bounds) const
{
  // Needs no cairo context of its own, so unlike DrawText it does not depend on a drawing pass.
  // Null text is measured as empty.
  return MeasureCairoText(GetFontFace(text.mFont), text, str ? str : "", bounds);
}

void IGraphics::PathTransformSave()
{
  cairo_save(mContext);
}
void IGraphics::PathTransformRestore()
{
  cairo_restore(mContext);
}
void IGraphics::PathTransformTranslate(float x, float y)
{
  // Transforms add up, and the latest acts on coordinates first: a translation by (100, 50) and
  // then a scale of 2 puts the point (10, 10) at (120, 70).
  cairo_translate(mContext, x, y);
}
void IGraphics::PathTransformScale(float x, float y)
{
  cairo_scale(mContext, x, y);
}

} // namespace igraphics
} // namespace iplug
