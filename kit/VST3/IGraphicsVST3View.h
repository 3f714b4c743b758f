#pragma once

#include <functional>

#include "IGraphics.h"
#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/pluginview.h"

namespace iplug
{
namespace igraphics
{
class IGraphicsLinux;

// The VST3 editor view: embeds the X11 context in the host's window and runs
// its events and frame timer through the host's run loop. The view's size is
// the editor's size times draw scale and screen scale; the host cannot resize
// it, and the corner handle's scale changes are asked of the host.
class IGraphicsVST3View : public Steinberg::CPluginView,
                          public Steinberg::IPlugViewContentScaleSupport,
                          public IEditorViewHost
{
public:
  using tresult = Steinberg::tresult;
  using ComponentHandlerFunc = std::function<Steinberg::Vst::IComponentHandler*()>;

  // The owner (the plug-in object that is the delegate) is kept alive while the view exists.
  IGraphicsVST3View(IGEditorDelegate& delegate, Steinberg::FUnknown* owner, ComponentHandlerFunc componentHandler);
  ~IGraphicsVST3View() override;

  tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  // Refuses a host that offers no run loop through its frame.
  tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  tresult PLUGIN_API removed() override;
  tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
  tresult PLUGIN_API canResize() override { return Steinberg::kResultFalse; }
  tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;
  tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) override;

  void ResizeView(int width, int height) override;
  void PopupHostContextMenu(int paramIdx, float x, float y) override;

  OBJ_METHODS(IGraphicsVST3View, CPluginView)
  DEFINE_INTERFACES
    DEF_INTERFACE(IPlugViewContentScaleSupport)
  END_DEFINE_INTERFACES(CPluginView)
  REFCOUNT_METHODS(CPluginView)

private:
  class RunLoopHandler;

  IGraphicsLinux* Graphics() const;
  void Unregister();

  IGEditorDelegate& mDelegate;
  Steinberg::IPtr<Steinberg::FUnknown> mOwner;
  ComponentHandlerFunc mComponentHandler;
  Steinberg::IPtr<Steinberg::Linux::IRunLoop> mRunLoop;
  Steinberg::IPtr<RunLoopHandler> mRunLoopHandler;
  float mScreenScale = 1.f;
  bool mHostSized = false;
};

} // namespace igraphics
} // namespace iplug
