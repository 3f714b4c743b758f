#pragma once

#include <functional>

#include "IGraphicsStructs.h"

namespace iplug
{
class IParam;

namespace igraphics
{
class IGraphics;
class IGEditorDelegate;
class IPopupMenu;
class IControl;

using IActionFunction = std::function<void(IControl*)>;
using IAnimationFunction = std::function<void(IControl*)>;

// Ends a control's animation once its progress passes 1.
extern const IAnimationFunction DefaultAnimationFunc;
// Starts a 100 ms animation: what a button shows as its pressed look.
extern const IActionFunction DefaultClickActionFunc;

// The base of everything in the control list: bounds, one normalised value
// (bound to a parameter or not), visibility, redraw state, mouse hooks.
class IControl
{
public:
  IControl(const IRECT& bounds, int paramIdx = kNoParameter, IActionFunction action = nullptr);
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  virtual void Draw(IGraphics& g) = 0;

  virtual void OnMouseDown(float, float, const IMouseMod&) {}
  virtual void OnMouseUp(float, float, const IMouseMod&) {}
  virtual void OnMouseDrag(float, float, float, float, const IMouseMod&) {}
  // Resets the bound parameter to its default.
  virtual void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  virtual void OnMouseWheel(float, float, const IMouseMod&, float) {}
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();
  virtual void OnPopupMenuSelection(IPopupMenu*) {}

  // Called once the control is in the list and knows its context.
  virtual void OnAttached() {}
  // Called on attachment and after every change of draw scale, size or screen scale.
  virtual void OnRescale() {}
  virtual void OnResize() {}
  virtual void OnEndAnimation();

  virtual bool IsHit(float x, float y) const { return mTargetRECT.Contains(x, y); }

  // A value pushed by the plug-in; ignored while the mouse holds the control.
  virtual void SetValueFromDelegate(double value);
  // A value the user picked: sent on only when it differs.
  virtual void SetValueFromUserInput(double value);
  virtual void SetValueToDefault();
  // Marks for redraw; with triggerAction also hands the value to the plug-in and runs the action.
  virtual void SetDirty(bool triggerAction = true);

  void SetValue(double value) { mValue = value; }
  double GetValue() const { return mValue; }
  int GetParamIdx() const { return mParamIdx; }
  const IParam* GetParam() const;

  const IRECT& GetRECT() const { return mRECT; }
  void SetTargetAndDrawRECTs(const IRECT& r) { mRECT = mTargetRECT = r; }

  virtual void Hide(bool hide);
  bool IsHidden() const { return mHide; }
  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  bool GetMouseIsOver() const { return mMouseIsOver; }
  void SetMouseIsOver(bool over) { mMouseIsOver = over; }
  bool IsDirty() const { return mDirty; }
  void ClearDirty() { mDirty = false; }

  void SetAnimation(IAnimationFunction func) { mAnimationFunc = std::move(func); }
  void StartAnimation(int durationMs);
  // 0 at the start, 1 after the duration; keeps growing after that.
  double GetAnimationProgress() const;
  void Animate();

  const IBlend& GetBlend() const { return mBlend; }

  void SetGraphics(IGraphics* g) { mGraphics = g; }
  IGraphics* GetUI() const { return mGraphics; }
  IGEditorDelegate* GetDelegate() const;

protected:
  IRECT mRECT;
  IRECT mTargetRECT;
  int mParamIdx;
  double mValue = 0.0;
  IBlend mBlend;
  bool mHide = false;
  bool mIgnoreMouse = false;
  bool mDirty = true;
  bool mMouseIsOver = false;

private:
  IActionFunction mActionFunc;
  IAnimationFunction mAnimationFunc;
  double mAnimationStartMs = 0.0;
  double mAnimationDurationMs = 0.0;
  IGraphics* mGraphics = nullptr;
};

} // namespace igraphics
} // namespace iplug
