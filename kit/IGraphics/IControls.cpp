/*
 * Turns mouse input into values and draws the stock controls through IGraphics. Handlers change
 * the value or hover state and call SetDirty, whose argument decides whether the plug-in and the
 * action hear of it or the control is merely redrawn. Knobs keep a separate running drag value,
 * while buttons hold 1 from the press until OnEndAnimation returns them to 0. The handlers that
 * use GetUI() need the control to be attached first.
 */
#include "IControls.h"

#include "IGraphics.h"
#include "IPlugParameter.h"

namespace iplug
{
namespace igraphics
{

namespace
{
bool IsFineControl(const IMouseMod& mod)
{
  return mod.S || mod.C;
}
} // namespace

void IKnobControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  mMouseDown = true;
  // The drag starts from the current value and accumulates in its own variable, apart from the
  // snapped value the control shows.
  mMouseDragValue = mValue;
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(true, true);
}

void IKnobControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(false);
  mMouseDown = false;
  // Redraws only; the last drag step has already sent the value.
  SetDirty(false);
}

// The round trip through the real value does the snapping and relies on FromNormalized landing on
// a step. For a linear range of 0 to 3 in steps of 1, 0.4 becomes 1.2, then 1, then about 0.333.
// Unbound and unstepped controls keep the value as it is.
double IKnobControlBase::SnapToParam(double normalized) const
{
  const IParam* param = GetParam();
  if (!param || !param->GetStepped())
    return normalized;
  return param->ToNormalized(param->FromNormalized(normalized));
}

void IKnobControlBase::OnMouseDrag(float, float, float dX, float dY, const IMouseMod& mod)
{
  // A larger gearing means a slower knob. With bounds 100 high and gearing 4, dragging up by 40
  // adds 0.1, or 0.01 with S or C held.
  const double gearing = IsFineControl(mod) ? mGearing * 10.0 : mGearing;
  const IRECT r = GetKnobDragBounds();
  // Y grows downwards, so T - B is negative and an upward drag, with negative dY, raises the
  // value.
  if (mDirection == EDirection::Vertical)
    mMouseDragValue += static_cast<double>(dY) / static_cast<double>(r.T - r.B) / gearing;
  else
    mMouseDragValue += static_cast<double>(dX) / static_cast<double>(r.R - r.L) / gearing;
  // Clamping the running value lets the knob respond at once when the drag turns back after
  // passing an end.
  mMouseDragValue = std::clamp(mMouseDragValue, 0.0, 1.0);
  // Only the shown value is snapped. Snapping mMouseDragValue too would discard movements smaller
  // than a step, and a slow drag would never reach the next one.
  SetValue(SnapToParam(mMouseDragValue));
  SetDirty(true);
}

void IKnobControlBase::OnMouseWheel(float, float, const IMouseMod& mod, float delta)
{
  const IParam* param = GetParam();
  if (param && param->GetStepped())
  {
    // Without this return a zero delta would fall into the negative branch below and step down.
    if (delta == 0.f)
      return;
    const double current = param->Constrain(param->FromNormalized(mValue));
    // Moves one step per event whatever the size of delta; Constrain is applied again because the
    // step may pass the end of the range.
    const double next = param->Constrain(current + (delta > 0.f ? param->GetStep() : -param->GetStep()));
    SetValue(param->ToNormalized(next));
  }
  else
  {
    // A delta of 1 moves the value by 0.01, or 0.001 in fine mode. The result may leave 0 to 1
    // until SetDirty clamps it.
    SetValue(mValue + delta * (IsFineControl(mod) ? 0.001 : 0.01));
  }
  SetDirty(true);
}

ITextControl::ITextControl(const IRECT& bounds, const char* str, const IText& text, const IColor& bgColor,
                           bool setBoundsBasedOnStr)
: IControl(bounds), mStr(str ? str : ""), mText(text), mBGColor(bgColor)
{
  (void)setBoundsBasedOnStr;
  mIgnoreMouse = true;
}

void ITextControl::Draw(IGraphics& g)
{
  if (mBGColor.A > 0)
    g.FillRect(mBGColor, mRECT, &mBlend);
  if (!mStr.empty())
    g.DrawText(mText, mStr.c_str(), mRECT, &mBlend);
}

void ITextControl::SetStr(const char* str)
{
  const std::string next = str ? str : "";
  if (next == mStr)
    return;
  mStr = next;
  SetDirty(false);
}

IURLControl::IURLControl(const IRECT& bounds, const char* str, const char* url, const IText& text,
                         const IColor& bgColor, const IColor& mouseOverColor, const IColor& clickedColor)
: ITextControl(bounds, str, text, bgColor), mURL(url ? url : ""), mMOColor(mouseOverColor), mCLColor(clickedColor)
{
  // Undoes the setting made by the ITextControl constructor, since a link has to receive the
  // mouse.
  mIgnoreMouse = false;
}

// Hovering takes precedence over the clicked colour, so a visited link shows mMOColor under the
// mouse and mCLColor once it leaves.
const IColor& IURLControl::CurrentColor() const
{
  if (mMouseIsOver)
    return mMOColor;
  if (mClicked)
    return mCLColor;
  return mText.mFGColor;
}

void IURLControl::Draw(IGraphics& g)
{
  if (mBGColor.A > 0)
    g.FillRect(mBGColor, mRECT, &mBlend);
  if (mStr.empty())
    return;
  IText text = mText;
  text.mFGColor = CurrentColor();
  g.DrawText(text, mStr.c_str(), mRECT, &mBlend);
  // The underline follows the measured text rather than the control's bounds, so it fits the
  // caption under any alignment.
  const IRECT drawn = g.MeasureText(text, mStr.c_str(), mRECT);
  g.DrawLine(text.mFGColor, drawn.L, drawn.B, drawn.R, drawn.B, &mBlend);
}

void IURLControl::OnMouseDown(float, float, const IMouseMod&)
{
  GetUI()->OpenURL(mURL.c_str());
  GetUI()->ReleaseMouseCapture();
  mClicked = true;
  SetDirty(false);
}

void IURLControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  IControl::OnMouseOver(x, y, mod);
  GetUI()->SetMouseCursor(ECursor::HAND);
}

void IURLControl::OnMouseOut()
{
  // The flag has to be read before the base method clears it; in the other order the arrow cursor
  // would never be restored.
  if (mMouseIsOver)
    GetUI()->SetMouseCursor(ECursor::ARROW);
  IControl::OnMouseOut();
}

// SetDirty runs the action, which is expected to start an animation, as DefaultClickActionFunc
// does. Nothing else here brings the value back to 0.
void IButtonControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  SetValue(1.0);
  SetDirty(true);
}

void IButtonControlBase::OnEndAnimation()
{
  // The value drops before the base method requests the redraw, so the button is drawn released.
  // The action does not run a second time.
  SetValue(0.0);
  IControl::OnEndAnimation();
}

IVButtonControl::IVButtonControl(const IRECT& bounds, IActionFunction action, const char* label, const IVStyle& style,
                                 bool labelInButton, bool valueInButton, EVShape shape)
: IButtonControlBase(bounds, std::move(action)), mLabel(label ? label : ""), mStyle(style), mShape(shape)
{
  // The label and the (absent) value always sit inside the shape here.
  (void)labelInButton;
  (void)valueInButton;
}

// Scales the bounds about their centre: a widgetFrac of 0.5 turns 100 by 40 into 50 by 20.
IRECT IVButtonControl::WidgetBounds() const
{
  const float f = std::clamp(mStyle.widgetFrac, 0.f, 1.f);
  const float hw = 0.5f * mRECT.W() * f, hh = 0.5f * mRECT.H() * f;
  return IRECT(mRECT.MW() - hw, mRECT.MH() - hh, mRECT.MW() + hw, mRECT.MH() + hh);
}

void IVButtonControl::Draw(IGraphics& g)
{
  const IVColorSpec& colors = mStyle.colorSpec;
  if (colors.GetColor(kBG).A > 0)
    g.FillRect(colors.GetColor(kBG), mRECT, &mBlend);
  const IRECT widget = WidgetBounds();
  auto fill = [&](const IColor& color)
  {
    if (mShape == EVShape::Ellipse)
      g.FillEllipse(color, widget, &mBlend);
    else
      g.FillRect(color, widget, &mBlend);
  };
  fill(mValue > 0.5 ? colors.GetColor(kPR) : colors.GetColor(kFG));
  // The highlight is painted over the fill already drawn, so it needs a translucent colour for the
  // pressed state to show through.
  if (mMouseIsOver)
    fill(colors.GetColor(kHL));
  if (mStyle.showLabel && !mLabel.empty())
    g.DrawText(mStyle.labelText, mLabel.c_str(), widget, &mBlend);
}

void IPanelControl::Draw(IGraphics& g)
{
  g.FillRect(mPattern.mColor, mRECT, &mBlend);
}

ICornerResizerControl::ICornerResizerControl(float size, const IColor& color, const IColor& mouseOverColor,
                                             const IColor& dragColor)
: IControl(IRECT()), mSize(size), mColor(color), mMouseOverColor(mouseOverColor), mDragColor(dragColor)
{
}

void ICornerResizerControl::OnRescale()
{
  const IRECT b = GetUI()->GetBounds();
  // Dividing by the draw scale keeps the handle the same size on screen: 20 points at scale 2 are
  // 10 editor units. The constructor leaves the bounds empty, so this also gives the control its
  // first position.
  const float s = mSize / GetUI()->GetDrawScale();
  SetTargetAndDrawRECTs(IRECT(b.R - s, b.B - s, b.R, b.B));
  mDirty = true;
}

void ICornerResizerControl::Draw(IGraphics& g)
{
  const IColor& color = GetUI()->IsResizing() ? mDragColor : mMouseIsOver ? mMouseOverColor : mColor;
  g.FillTriangle(color, mRECT.R, mRECT.T, mRECT.R, mRECT.B, mRECT.L, mRECT.B, &mBlend);
}

} // namespace igraphics
} // namespace iplug
