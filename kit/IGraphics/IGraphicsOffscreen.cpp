/*
 * Renders the editor into a memory image, which callers can save as a PNG or read pixel by pixel.
 * OpenWindow lays out before it draws, so the buffer it returns already holds the finished
 * picture.
 */
#include "IGraphicsOffscreen.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "PopupMenuView.h"

namespace iplug
{
namespace igraphics
{

IGraphicsOffscreen::~IGraphicsOffscreen() = default;

void* IGraphicsOffscreen::OpenWindow(void*)
{
  OnViewInitialized();
  DrawAll();
  return GetBackBuffer();
}

void IGraphicsOffscreen::HideMouseCursor(bool hide, bool lock)
{
  (void)lock;
  mCursorHidden = hide;
}

bool IGraphicsOffscreen::WritePNG(const std::string& path) const
{
  return cairo_surface_write_to_png(GetBackBuffer(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

IColor IGraphicsOffscreen::GetPixel(int x, int y) const
{
  cairo_surface_t* s = GetBackBuffer();
  // Flushing completes pending cairo drawing before the memory is read directly. The stride counts
  // bytes, so the row is located on a byte pointer; x and y must lie inside the buffer.
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  return IColor(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool IGraphicsOffscreen::WritePopupMenuPNG(const std::string& path) const
{
  const PopupMenuView* view = GetPopupMenuView();
  if (!view)
    return false;
  const float k = GetScreenScale();
  // Rounded up to keep a partly covered last pixel: 22 points at scale 1.25 are 27.5 pixels and
  // get 28.
  cairo_surface_t* s =
    cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(view->GetBounds().W() * k)),
                               static_cast<int>(std::ceil(view->GetBounds().H() * k)));
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, k, k);
  view->Draw(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

} // namespace igraphics
} // namespace iplug
