#pragma once

#include <memory>

#include "IPlugEditorDelegate.h"

namespace iplug
{
namespace igraphics
{
class IGraphics;

// An editor delegate whose editor is a graphics context: the plug-in makes
// the context and lays it out; this class opens, closes and feeds it.
class IGEditorDelegate : public IEditorDelegate
{
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // The plug-in's editor context; none means the plug-in shows no editor.
  virtual IGraphics* CreateGraphics() { return nullptr; }
  virtual void LayoutUI(IGraphics* graphics) { (void)graphics; }

  // Makes the context if there is none (at the size the last close left),
  // opens its window, which lays it out and calls OnUIOpen.
  void* OpenWindow(void* parent) override;
  // OnUIClose, remembers width, height and draw scale, closes and deletes the context with its controls.
  void CloseWindow() override;
  IGraphics* GetUI() const { return mGraphics.get(); }

  // Moves every control bound to the parameter (except one held by the mouse), then reports it.
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;

  void SetSizeConstraints(int minWidth, int maxWidth, int minHeight, int maxHeight);
  int GetMinWidth() const { return mMinWidth; }
  int GetMaxWidth() const { return mMaxWidth; }
  int GetMinHeight() const { return mMinHeight; }
  int GetMaxHeight() const { return mMaxHeight; }

private:
  std::unique_ptr<IGraphics> mGraphics;
  int mLastWidth = 0, mLastHeight = 0;
  float mLastScale = 0.f;
  int mMinWidth = 1, mMaxWidth = 1 << 14, mMinHeight = 1, mMaxHeight = 1 << 14;
};

} // namespace igraphics
} // namespace iplug
