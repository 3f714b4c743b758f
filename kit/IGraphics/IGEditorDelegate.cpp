/*
 * Owns the editor's graphics context from opening to closing and passes parameter changes to its
 * controls. The size and draw scale saved by CloseWindow are applied by the next OpenWindow that
 * creates a context. With no editor open, parameter changes still reach the base class.
 */
#include "IGEditorDelegate.h"

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate() = default;

void* IGEditorDelegate::OpenWindow(void* parent)
{
  if (!mGraphics)
  {
    mGraphics.reset(CreateGraphics());
    if (!mGraphics)
      return nullptr;
    // The saved values start at zero, so the first opening keeps the size CreateGraphics chose.
    // The resize comes before the window is opened.
    if (mLastWidth && mLastHeight && mLastScale != 0.f)
      mGraphics->Resize(mLastWidth, mLastHeight, mLastScale, false);
  }
  void* window = mGraphics->OpenWindow(parent);
  // A window that could not open never told the plug-in it was open; it hears nothing of a close either.
  if (!window)
    mGraphics.reset();
  return window;
}

void IGEditorDelegate::CloseWindow()
{
  if (!mGraphics)
    return;
  // Runs while the context and its controls still exist, so the plug-in can still reach them
  // through GetUI().
  OnUIClose();
  mLastWidth = mGraphics->Width();
  mLastHeight = mGraphics->Height();
  mLastScale = mGraphics->GetDrawScale();
  mGraphics->CloseWindow();
  mGraphics.reset();
}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  if (mGraphics)
  {
    // Controls hold normalised values, so a real value is converted once for all of them. The base
    // class gets the original value with its flag.
    const double v = normalized ? value : GetParam(paramIdx)->ToNormalized(value);
    for (int i = 0; i < mGraphics->NControls(); ++i)
    {
      IControl* control = mGraphics->GetControl(i);
      if (control->GetParamIdx() == paramIdx)
        control->SetValueFromDelegate(v);
    }
  }
  IEditorDelegate::SendParameterValueFromDelegate(paramIdx, value, normalized);
}

void IGEditorDelegate::SetSizeConstraints(int minWidth, int maxWidth, int minHeight, int maxHeight)
{
  mMinWidth = minWidth;
  mMaxWidth = maxWidth;
  mMinHeight = minHeight;
  mMaxHeight = maxHeight;
}

} // namespace igraphics
} // namespace iplug
