/*
 * Embeds the X11 editor in the host's window and drives it from the host's run loop. On attaching,
 * the view opens the window through the delegate, then registers a RunLoopHandler for the
 * connection's descriptor and a frame timer; events and frames arrive through that handler until
 * Unregister cuts it off. Editor sizes are in unscaled units and the host's rectangles are in
 * those units times mScreenScale, so sizes are converted wherever the two meet.
 */
#include "IGraphicsVST3View.h"

#include <cmath>
#include <cstring>

#include "IGEditorDelegate.h"
#include "IGraphicsLinux.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"

using namespace Steinberg;

namespace iplug
{
namespace igraphics
{

// Receives the host's callbacks; after the view is removed it does nothing,
// whatever the host still calls.
class IGraphicsVST3View::RunLoopHandler : public FObject, public Linux::IEventHandler, public Linux::ITimerHandler
{
public:
  explicit RunLoopHandler(IGraphicsVST3View* view) : mView(view) {}
  // The handler is reference counted and the host may hold it longer than the view lives, so its
  // plain pointer to the view has to be cleared before the view goes.
  void Detach() { mView = nullptr; }

  void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override
  {
    if (mView)
      if (IGraphicsLinux* g = mView->Graphics())
        g->ProcessEvents();
  }
  // Also drains the connection: some hosts' descriptor callbacks are unreliable.
  void PLUGIN_API onTimer() override
  {
    if (mView)
      if (IGraphicsLinux* g = mView->Graphics())
        g->OnTimer();
  }

  OBJ_METHODS(RunLoopHandler, FObject)
  DEFINE_INTERFACES
    DEF_INTERFACE(Linux::IEventHandler)
    DEF_INTERFACE(Linux::ITimerHandler)
  END_DEFINE_INTERFACES(FObject)
  REFCOUNT_METHODS(FObject)

private:
  IGraphicsVST3View* mView;
};

IGraphicsVST3View::IGraphicsVST3View(IGEditorDelegate& delegate, FUnknown* owner, ComponentHandlerFunc componentHandler)
: mDelegate(delegate), mOwner(owner), mComponentHandler(std::move(componentHandler))
{
}

IGraphicsVST3View::~IGraphicsVST3View()
{
  // Covers a host that releases the view without calling removed first.
  if (isAttached())
    removed();
}

IGraphicsLinux* IGraphicsVST3View::Graphics() const
{
  // Null when no context is open and also when the context is of another kind, so callers test the
  // result.
  return dynamic_cast<IGraphicsLinux*>(mDelegate.GetUI());
}

tresult PLUGIN_API IGraphicsVST3View::isPlatformTypeSupported(FIDString type)
{
  return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IGraphicsVST3View::attached(void* parent, FIDString type)
{
  if (!parent || isPlatformTypeSupported(type) != kResultTrue)
    return kInvalidArgument;
  // A second attach would overwrite the run loop and handler that are still registered.
  if (isAttached())
    return kResultFalse;
  // The run loop is queried from the frame, so the host has to set the frame before attaching.
  FUnknownPtr<Linux::IRunLoop> runLoop(plugFrame);
  if (!runLoop)
    return kResultFalse;
  mRunLoop = runLoop;
  // owned takes over the reference that new created instead of adding another.
  mRunLoopHandler = owned(new RunLoopHandler(this));

  // Width and height stay 0 until onSize has recorded a size from the host.
  IGraphicsLinux::Parent p{reinterpret_cast<unsigned long>(parent), this, mScreenScale,
                           mHostSized ? rect.getWidth() : 0, mHostSized ? rect.getHeight() : 0};
  IGraphicsLinux* g = mDelegate.OpenWindow(&p) ? Graphics() : nullptr;
  if (!g)
  {
    Unregister();
    return kResultFalse;
  }
  // The window must be open by now, since it supplies the descriptor. The interval is in whole
  // milliseconds: 60 frames a second gives 16.
  if (mRunLoop->registerEventHandler(mRunLoopHandler, g->GetConnectionFD()) != kResultTrue ||
      mRunLoop->registerTimer(mRunLoopHandler, 1000 / g->FPS()) != kResultTrue)
  {
    // The event handler may already be registered when the timer fails, so both are withdrawn, and
    // before the connection closes.
    Unregister();
    mDelegate.CloseWindow();
    return kResultFalse;
  }
  // The base class marks the view attached only here, so after an earlier failure isAttached stays
  // false and the destructor does not call removed.
  const tresult result = CPluginView::attached(parent, type);
  // A context that reopened at the scale of the last close, or laid itself out at another scale, asks for its size.
  const ViewRect wanted(0, 0, static_cast<int32>(std::lround(g->WindowWidth() * mScreenScale)),
                        static_cast<int32>(std::lround(g->WindowHeight() * mScreenScale)));
  // Compared in scaled pixels: a width of 600 at scale 1.5 wants 900, so a rect still 600 wide
  // leads to a resize request.
  if (rect.getWidth() != wanted.getWidth() || rect.getHeight() != wanted.getHeight())
    ResizeView(g->WindowWidth(), g->WindowHeight());
  return result;
}

void IGraphicsVST3View::Unregister()
{
  // After one call both pointers are null, so a repeated call does nothing.
  if (mRunLoop && mRunLoopHandler)
  {
    // Either may fail when the host already dropped them; that is fine.
    mRunLoop->unregisterEventHandler(mRunLoopHandler);
    mRunLoop->unregisterTimer(mRunLoopHandler);
  }
  if (mRunLoopHandler)
    mRunLoopHandler->Detach();
  mRunLoopHandler = nullptr;
  mRunLoop = nullptr;
}

tresult PLUGIN_API IGraphicsVST3View::removed()
{
  // Callbacks are stopped first, so none reaches a context that is being closed.
  Unregister();
  mDelegate.CloseWindow();
  return CPluginView::removed();
}

tresult PLUGIN_API IGraphicsVST3View::getSize(ViewRect* size)
{
  if (!size)
    return kInvalidArgument;
  // The delegate's stored size serves while no context is open.
  int w = mDelegate.GetEditorWidth(), h = mDelegate.GetEditorHeight();
  if (IGraphics* g = mDelegate.GetUI())
  {
    w = g->WindowWidth();
    h = g->WindowHeight();
  }
  *size = ViewRect(0, 0, static_cast<int32>(std::lround(w * mScreenScale)),
                   static_cast<int32>(std::lround(h * mScreenScale)));
  return kResultTrue;
}

tresult PLUGIN_API IGraphicsVST3View::onSize(ViewRect* newSize)
{
  if (!newSize)
    return kInvalidArgument;
  rect = *newSize;
  // Makes a later attach open the window at this size.
  mHostSized = true;
  if (IGraphicsLinux* g = Graphics())
    g->SetWindowSize(rect.getWidth(), rect.getHeight());
  return kResultTrue;
}

tresult PLUGIN_API IGraphicsVST3View::checkSizeConstraint(ViewRect* r)
{
  if (!r)
    return kInvalidArgument;
  // The limits are scaled to pixels: a minimum of 400 at scale 1.5 becomes 600. Only right and
  // bottom move; the origin stays.
  auto clamp = [this](int32 v, int lo, int hi)
  { return std::clamp(v, static_cast<int32>(lo * mScreenScale), static_cast<int32>(hi * mScreenScale)); };
  r->right = r->left + clamp(r->getWidth(), mDelegate.GetMinWidth(), mDelegate.GetMaxWidth());
  r->bottom = r->top + clamp(r->getHeight(), mDelegate.GetMinHeight(), mDelegate.GetMaxHeight());
  return kResultTrue;
}

tresult PLUGIN_API IGraphicsVST3View::setContentScaleFactor(ScaleFactor factor)
{
  // Written as a negation so that NaN is refused along with zero and negative factors.
  if (!(factor > 0.f))
    return kInvalidArgument;
  // Set before ResizeView, which multiplies by it. With no context open, the factor is kept for
  // the next attach.
  mScreenScale = factor;
  if (IGraphics* g = mDelegate.GetUI())
  {
    g->SetScreenScale(factor);
    ResizeView(g->WindowWidth(), g->WindowHeight());
  }
  return kResultTrue;
}

void IGraphicsVST3View::ResizeView(int width, int height)
{
  if (!plugFrame)
    return;
  ViewRect r(0, 0, static_cast<int32>(std::lround(width * mScreenScale)),
             static_cast<int32>(std::lround(height * mScreenScale)));
  // Only a request: rect is left alone here and changes when the host calls onSize.
  plugFrame->resizeView(this, &r);
}

void IGraphicsVST3View::PopupHostContextMenu(int paramIdx, float x, float y)
{
  // Ends up null if there is no handler function, no handler, or a host without this interface; no
  // menu appears then.
  FUnknownPtr<Vst::IComponentHandler3> handler(mComponentHandler ? mComponentHandler() : nullptr);
  if (!handler)
    return;
  const Vst::ParamID id = static_cast<Vst::ParamID>(paramIdx);
  if (Vst::IContextMenu* menu = handler->createContextMenu(this, &id))
  {
    menu->popup(static_cast<UCoord>(x * mScreenScale), static_cast<UCoord>(y * mScreenScale));
    // createContextMenu hands its caller a reference, which has to be given back once the popup
    // call returns.
    menu->release();
  }
}

} // namespace igraphics
} // namespace iplug
