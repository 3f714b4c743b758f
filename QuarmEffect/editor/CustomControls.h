#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "EditorColors.h"
#include "EditorLayout.h"
#include "IControls.h"
#include "IPopupMenu.h"

// The editor's own controls, drawn and driven through the kit's graphics layer.

// A place of the editor's layout as the kit's rectangle.
inline iplug::igraphics::IRECT LayoutRect(const editor_layout::Box& box)
{
  return iplug::igraphics::IRECT(box.l, box.t, box.r, box.b);
}

// A colour of the editor's own as the kit's colour, opaque.
inline iplug::igraphics::IColor EditorColor(const editor_colors::Rgb& c)
{
  return iplug::igraphics::IColor(255, c.r, c.g, c.b);
}

// A bitmap knob dragged through its frames, or a two-frame toggle flipped by a click.
class KnobControl : public iplug::igraphics::IKnobControlBase, public iplug::igraphics::IBitmapBase
{
public:
  KnobControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap, int paramIdx,
              bool isToggle);

  void OnMouseDown(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const iplug::igraphics::IMouseMod& mod) override;
  void OnRescale() override;
  void Draw(iplug::igraphics::IGraphics& g) override;

private:
  bool mIsToggle;
};

// A value field: the parameter's value with an apostrophe, dragged like a knob.
class TextSliderControl : public iplug::igraphics::IKnobControlBase
{
public:
  using IKnobControlBase::IKnobControlBase;
  void Draw(iplug::igraphics::IGraphics& g) override;
};

// The background picture: of several sizes of one image, the one that suits the drawn size.
class BackgroundImage : public iplug::igraphics::IControl
{
public:
  BackgroundImage(const iplug::igraphics::IRECT& bounds, std::initializer_list<iplug::igraphics::IBitmap> bitmaps);
  void Draw(iplug::igraphics::IGraphics& g) override;
  // The candidate drawn at draw scale s: the last one whose area exceeds the drawn area, else the first.
  const iplug::igraphics::IBitmap* Choose(float drawScale) const;

private:
  std::vector<iplug::igraphics::IBitmap> mBitmaps;
};

// A menu of a list parameter's texts; its label shows the current choice.
class Dropdown : public iplug::igraphics::IControl
{
public:
  Dropdown(const iplug::igraphics::IRECT& bounds, int paramIdx);
  ~Dropdown() override;

  void OnMouseDown(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnAttached() override;
  void Draw(iplug::igraphics::IGraphics& g) override;
  void updateDisplay();

  iplug::igraphics::ITextControl* getLabel() const { return mLabel; }
  iplug::igraphics::IPopupMenu& getMenu() const { return *mMenu; }

private:
  // Owned here only until OnAttached hands it to the graphics context.
  std::unique_ptr<iplug::igraphics::ITextControl> mUnattachedLabel;
  iplug::igraphics::ITextControl* mLabel;
  std::unique_ptr<iplug::igraphics::IPopupMenu> mMenu;
};

// The about panel: darkens the editor and shows title, link, description and credits; a click hides it.
class InfoView : public iplug::igraphics::IControl
{
public:
  explicit InfoView(const iplug::igraphics::IRECT& bounds);
  ~InfoView() override;

  void OnMouseDown(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnAttached() override;
  void Draw(iplug::igraphics::IGraphics& g) override;
  void setVisible(bool visible);

  iplug::igraphics::IURLControl* getLink() const { return mLink; }

private:
  std::unique_ptr<iplug::igraphics::IURLControl> mUnattachedLink;
  iplug::igraphics::IURLControl* mLink;
  iplug::igraphics::IText mBodyText;
  iplug::igraphics::IText mTitleText;
  iplug::igraphics::IText mLinkText;
};
