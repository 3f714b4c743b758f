#pragma once

#include <array>
#include <string>

#include "IBitmap.h"
#include "IControl.h"

namespace iplug
{
namespace igraphics
{

// A control changed by dragging, with the wheel as a second way in.
class IKnobControlBase : public IControl
{
public:
  IKnobControlBase(const IRECT& bounds, int paramIdx = kNoParameter, IActionFunction action = nullptr,
                   EDirection direction = EDirection::Vertical, double gearing = 4.0)
  : IControl(bounds, paramIdx, std::move(action)), mDirection(direction), mGearing(gearing)
  {
  }

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta) override;
  virtual IRECT GetKnobDragBounds() const { return mTargetRECT; }

protected:
  // Snaps a normalised value of a stepped parameter to the parameter's steps.
  double SnapToParam(double normalized) const;

  bool mHideCursorOnDrag = true;
  EDirection mDirection;
  double mGearing;
  bool mMouseDown = false;
  double mMouseDragValue = 0.0;
};

// A bitmap and the control whose value picks its frame.
class IBitmapBase
{
public:
  explicit IBitmapBase(const IBitmap& bitmap) : mBitmap(bitmap) {}
  virtual ~IBitmapBase() = default;
  void AttachIControl(IControl* control) { mControl = control; }

protected:
  IBitmap mBitmap;
  IControl* mControl = nullptr;
};

// A text label; it takes no mouse.
class ITextControl : public IControl
{
public:
  // The editor never fits a label's bounds to its text; the flag is accepted and not acted on.
  ITextControl(const IRECT& bounds, const char* str = "", const IText& text = DEFAULT_TEXT,
               const IColor& bgColor = DEFAULT_BGCOLOR, bool setBoundsBasedOnStr = false);

  void Draw(IGraphics& g) override;
  // Replaces the text and redraws, unless it is unchanged.
  virtual void SetStr(const char* str);
  const char* GetStr() const { return mStr.c_str(); }

protected:
  std::string mStr;
  IText mText;
  IColor mBGColor;
};

// A caption that opens a web address when clicked, drawn underlined.
class IURLControl : public ITextControl
{
public:
  IURLControl(const IRECT& bounds, const char* str, const char* url, const IText& text = DEFAULT_TEXT,
              const IColor& bgColor = DEFAULT_BGCOLOR, const IColor& mouseOverColor = COLOR_WHITE,
              const IColor& clickedColor = COLOR_BLUE);

  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  const std::string& GetURL() const { return mURL; }
  // The colour the caption is drawn in now.
  const IColor& CurrentColor() const;

private:
  std::string mURL;
  IColor mMOColor;
  IColor mCLColor;
  bool mClicked = false;
};

// A momentary button: value 1 from the press until its animation ends.
class IButtonControlBase : public IControl
{
public:
  IButtonControlBase(const IRECT& bounds, IActionFunction action) : IControl(bounds, kNoParameter, std::move(action)) {}
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnEndAnimation() override;
};

enum EVColor
{
  kBG,
  kFG,
  kPR,
  kFR,
  kHL,
  kSH,
  kX1,
  kX2,
  kX3,
  kNumVColors
};

// The nine colours of a vector control, in EVColor order.
struct IVColorSpec
{
  std::array<IColor, kNumVColors> mColors;
  const IColor& GetColor(EVColor color) const { return mColors[color]; }
};

const IVColorSpec DEFAULT_COLOR_SPEC{{DEFAULT_BGCOLOR, COLOR_MID_GRAY, COLOR_LIGHT_GRAY, COLOR_DARK_GRAY,
                                      COLOR_TRANSLUCENT, IColor(60, 0, 0, 0), COLOR_BLACK, COLOR_GREEN, COLOR_BLUE}};

struct IVStyle
{
  bool hideCursor = true;
  bool showLabel = true;
  bool showValue = true;
  bool drawFrame = true;
  bool drawShadows = true;
  bool emboss = false;
  float roundness = 0.f;
  float frameThickness = 1.f;
  float shadowOffset = 3.f;
  float widgetFrac = 1.f;
  float angle = 0.f;
  IVColorSpec colorSpec = DEFAULT_COLOR_SPEC;
  IText labelText = DEFAULT_TEXT;
  IText valueText = DEFAULT_VALUE_TEXT;
};

enum class EVShape
{
  Rectangle = 0,
  Ellipse = 1
};

// A vector-drawn button with its label inside the shape.
class IVButtonControl : public IButtonControlBase
{
public:
  IVButtonControl(const IRECT& bounds, IActionFunction action, const char* label, const IVStyle& style,
                  bool labelInButton = true, bool valueInButton = true, EVShape shape = EVShape::Rectangle);

  void Draw(IGraphics& g) override;

private:
  IRECT WidgetBounds() const;

  std::string mLabel;
  IVStyle mStyle;
  EVShape mShape;
};

// A solid fill over its bounds; it takes no mouse.
class IPanelControl : public IControl
{
public:
  IPanelControl(const IRECT& bounds, const IPattern& pattern) : IControl(bounds), mPattern(pattern)
  {
    mIgnoreMouse = true;
  }
  void Draw(IGraphics& g) override;

private:
  IPattern mPattern;
};

// The handle in the bottom-right corner that changes the draw scale; size is in screen points.
class ICornerResizerControl : public IControl
{
public:
  ICornerResizerControl(float size, const IColor& color, const IColor& mouseOverColor, const IColor& dragColor);
  void Draw(IGraphics& g) override;
  void OnRescale() override;

private:
  float mSize;
  IColor mColor, mMouseOverColor, mDragColor;
};

} // namespace igraphics
} // namespace iplug
