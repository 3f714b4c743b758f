#pragma once

#include "IGraphicsStructs.h"
#include "IPopupMenu.h"

typedef struct _cairo cairo_t;

namespace iplug
{
namespace igraphics
{
class IGraphics;

enum class EMenuKey
{
  Up,
  Down,
  Enter,
  Escape
};

// An open pop-up menu: where it stands, which item is highlighted, how it
// draws and what keys and clicks do. Positions are screen points; the menu
// itself is not scaled with the editor.
class PopupMenuView
{
public:
  static constexpr float kItemHeight = 22.f;
  static constexpr float kPadding = 10.f;
  static constexpr float kTextSize = 14.f;

  // (x, y) is the menu's top-left corner in view coordinates.
  PopupMenuView(IGraphics& graphics, IPopupMenu& menu, float x, float y);

  // The menu's rectangle in view coordinates.
  const IRECT& GetBounds() const { return mBounds; }
  int GetHighlighted() const { return mHighlighted; }
  // The item at a point relative to the menu's top-left corner, or -1.
  int ItemAt(float x, float y) const;

  // Pointer movement over the menu, relative to its corner.
  void OnMouseMove(float x, float y);
  // A press anywhere, relative to the menu's corner: an item chooses, outside closes.
  void OnMouseDown(float x, float y);
  void OnKey(EMenuKey key);

  // Draws the menu with its top-left corner at the origin, in points.
  void Draw(cairo_t* cr) const;

private:
  IGraphics& mGraphics;
  IPopupMenu& mMenu;
  IRECT mBounds;
  int mHighlighted = -1;
};

} // namespace igraphics
} // namespace iplug
