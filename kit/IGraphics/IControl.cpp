/*
 * Moves a control's value between the user, its parameter and the plug-in, and runs its animation.
 * User changes end in SetDirty(true), which clamps the value, sends it to the delegate, updates
 * peer controls and runs the action. Changes from the plug-in end in SetDirty(false), so they
 * redraw without being echoed back. Until SetGraphics supplies a context there is no delegate and
 * no parameter.
 */
#include "IControl.h"

#include "IGEditorDelegate.h"
#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

const IAnimationFunction DefaultAnimationFunc = [](IControl* control)
{
  if (control->GetAnimationProgress() > 1.0)
    control->OnEndAnimation();
};

const IActionFunction DefaultClickActionFunc = [](IControl* control)
{
  control->SetAnimation(DefaultAnimationFunc);
  control->StartAnimation(100);
};

IControl::IControl(const IRECT& bounds, int paramIdx, IActionFunction action)
: mRECT(bounds), mTargetRECT(bounds), mParamIdx(paramIdx), mActionFunc(std::move(action))
{
}

IGEditorDelegate* IControl::GetDelegate() const
{
  return mGraphics ? mGraphics->GetDelegate() : nullptr;
}

// Null when the control has no context or its index lies outside 0 to NParams() - 1, so callers
// use it as the test for being bound.
const IParam* IControl::GetParam() const
{
  IGEditorDelegate* delegate = GetDelegate();
  if (!delegate || mParamIdx < 0 || mParamIdx >= delegate->NParams())
    return nullptr;
  return delegate->GetParam(mParamIdx);
}

void IControl::OnMouseDblClick(float, float, const IMouseMod&)
{
  SetValueToDefault();
}

void IControl::OnMouseOver(float, float, const IMouseMod&)
{
  // Only entering the control asks for a redraw; further moves inside it do not.
  if (!mMouseIsOver)
    SetDirty(false);
  mMouseIsOver = true;
}

void IControl::OnMouseOut()
{
  if (mMouseIsOver)
    SetDirty(false);
  mMouseIsOver = false;
}

void IControl::OnEndAnimation()
{
  mAnimationFunc = nullptr;
  SetDirty(false);
}

void IControl::SetValueFromDelegate(double value)
{
  // A value coming back during a drag would otherwise pull the control away from the mouse.
  if (mGraphics && mGraphics->GetCapturedControl() == this)
    return;
  if (value != mValue)
  {
    SetValue(value);
    SetDirty(false);
  }
}

void IControl::SetValueFromUserInput(double value)
{
  if (value != mValue)
  {
    SetValue(value);
    SetDirty(true);
  }
}

void IControl::SetValueToDefault()
{
  if (const IParam* param = GetParam())
  {
    SetValue(param->GetDefault(true));
    SetDirty(true);
  }
}

void IControl::SetDirty(bool triggerAction)
{
  // SetValue stores without a range check, so this is where an overshoot such as 1.03 becomes 1.0
  // before it is sent.
  mValue = std::clamp(mValue, 0.0, 1.0);
  mDirty = true;
  if (!triggerAction)
    return;
  // A non-null parameter implies a context and a delegate, which is why neither is checked again
  // here.
  if (GetParam())
  {
    GetDelegate()->SendParameterValueFromUI(mParamIdx, mValue);
    mGraphics->UpdatePeers(this);
  }
  if (mActionFunc)
    mActionFunc(this);
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  mDirty = true;
}

void IControl::StartAnimation(int durationMs)
{
  mAnimationStartMs = mGraphics ? mGraphics->GetTimeMs() : 0.0;
  mAnimationDurationMs = durationMs;
}

double IControl::GetAnimationProgress() const
{
  // Reports a finished animation when there is no clock or no duration, which also avoids dividing
  // by zero. Otherwise 50 ms into a 100 ms animation gives 0.5.
  if (!mGraphics || mAnimationDurationMs <= 0.0)
    return 1.0;
  return (mGraphics->GetTimeMs() - mAnimationStartMs) / mAnimationDurationMs;
}

void IControl::Animate()
{
  if (mAnimationFunc)
    mAnimationFunc(this);
}

} // namespace igraphics
} // namespace iplug
