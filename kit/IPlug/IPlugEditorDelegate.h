#pragma once

#include <memory>
#include <vector>

#include "IPlugConstants.h"
#include "IPlugParameter.h"

namespace iplug
{

// What an editor talks to: the parameters, the calls an editor makes when the
// user edits them, and the hooks the plug-in gets about its editor. The
// plug-in base overrides the host-facing calls; a graphics layer overrides
// the delegate-to-editor calls and the window calls.
class IEditorDelegate
{
public:
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();
  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  int NParams() const { return static_cast<int>(mParams.size()); }
  IParam* GetParam(int paramIdx) { return mParams[paramIdx].get(); }
  const IParam* GetParam(int paramIdx) const { return mParams[paramIdx].get(); }

  // Editor to plug-in. The plug-in base sets the parameter and tells the host;
  // this base only reports the change to OnParamChangeUI with the UI source.
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue);
  virtual void BeginInformHostOfParamChangeFromUI(int paramIdx) { (void)paramIdx; }
  virtual void EndInformHostOfParamChangeFromUI(int paramIdx) { (void)paramIdx; }

  // Plug-in to editor. A graphics layer moves its controls first, only while
  // an editor exists; this base reports the change with the delegate source.
  virtual void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized);

  // After a state load: every parameter's normalised value goes to the editor.
  virtual void OnRestoreState();

  virtual void OnParamChangeUI(int paramIdx, EParamSource source)
  {
    (void)paramIdx;
    (void)source;
  }
  virtual void OnUIOpen() {}
  virtual void OnUIClose() {}

  // Called by the host-side editor view when it is attached to and removed
  // from the host's window; a graphics layer makes and destroys its context.
  virtual void* OpenWindow(void* parent);
  virtual void CloseWindow();

  int GetEditorWidth() const { return mEditorWidth; }
  int GetEditorHeight() const { return mEditorHeight; }
  void SetEditorSize(int width, int height);

private:
  std::vector<std::unique_ptr<IParam>> mParams;
  int mEditorWidth = 0;
  int mEditorHeight = 0;
};

} // namespace iplug
