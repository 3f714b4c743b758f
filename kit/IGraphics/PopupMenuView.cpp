/*
 * Lays out a menu as equal rows, paints it and turns pointer and key input into a choice. Pointer
 * and keys share one highlighted index, which Draw reads. A press, Enter or Escape ends in
 * ClosePopupMenu with an item index, or -1 for no choice.
 */
#include "PopupMenuView.h"

#include <cairo.h>

#include "CairoText.h"
#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

namespace
{
IText MenuText(const IColor& color)
{
  return IText(PopupMenuView::kTextSize, color, DEFAULT_FONT, EAlign::Near);
}
} // namespace

PopupMenuView::PopupMenuView(IGraphics& graphics, IPopupMenu& menu, float x, float y) : mGraphics(graphics), mMenu(menu)
{
  // The widest text sets the width, with padding on both sides; three items make a height of 66.
  float width = 0.f;
  for (int i = 0; i < menu.NItems(); ++i)
    width = std::max(width, MeasureCairoText(graphics.GetFontFace(DEFAULT_FONT), MenuText(COLOR_BLACK),
                                             menu.GetItem(i)->GetText(), IRECT())
                              .W());
  mBounds = IRECT(x, y, x + width + 2.f * kPadding, y + kItemHeight * menu.NItems());
}

int PopupMenuView::ItemAt(float x, float y) const
{
  // The right and bottom edges are outside. Within the menu, y = 43 gives 43 / 22, truncated to
  // row 1.
  if (x < 0.f || x >= mBounds.W() || y < 0.f || y >= mBounds.H())
    return -1;
  const int i = static_cast<int>(y / kItemHeight);
  return i < mMenu.NItems() ? i : -1;
}

void PopupMenuView::OnMouseMove(float x, float y)
{
  mHighlighted = ItemAt(x, y);
}

void PopupMenuView::OnMouseDown(float x, float y)
{
  mGraphics.ClosePopupMenu(ItemAt(x, y));
}

void PopupMenuView::OnKey(EMenuKey key)
{
  const int n = mMenu.NItems();
  switch (key)
  {
    case EMenuKey::Up:
      // From the first row or from no highlight (-1), Up wraps to the last row.
      if (n > 0)
        mHighlighted = mHighlighted <= 0 ? n - 1 : mHighlighted - 1;
      break;
    case EMenuKey::Down:
      // No highlight becomes (-1 + 1) % n = 0, the first row; the check avoids a modulo by zero in
      // an empty menu.
      if (n > 0)
        mHighlighted = (mHighlighted + 1) % n;
      break;
    case EMenuKey::Enter:
      // With nothing highlighted this passes -1, just as Escape does.
      mGraphics.ClosePopupMenu(mHighlighted);
      break;
    case EMenuKey::Escape:
      mGraphics.ClosePopupMenu(-1);
      break;
  }
}

void PopupMenuView::Draw(cairo_t* cr) const
{
  const float w = mBounds.W(), h = mBounds.H();
  cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_font_face_t* face = mGraphics.GetFontFace(DEFAULT_FONT);
  for (int i = 0; i < mMenu.NItems(); ++i)
  {
    const IRECT row(0.f, i * kItemHeight, w, (i + 1) * kItemHeight);
    const bool lit = i == mHighlighted;
    if (lit)
    {
      cairo_set_source_rgb(cr, 0.2, 0.45, 0.85);
      cairo_rectangle(cr, row.L, row.T, row.W(), row.H());
      cairo_fill(cr);
    }
    const IRECT textRect(row.L + kPadding, row.T, row.R - kPadding, row.B);
    DrawCairoText(cr, face, MenuText(lit ? COLOR_WHITE : COLOR_BLACK), mMenu.GetItem(i)->GetText(), textRect, 1.f);
  }
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  cairo_set_line_width(cr, 1.0);
  // Inset by half the line width, so the whole border falls inside the bounds.
  cairo_rectangle(cr, 0.5, 0.5, w - 1.0, h - 1.0);
  cairo_stroke(cr);
}

} // namespace igraphics
} // namespace iplug
