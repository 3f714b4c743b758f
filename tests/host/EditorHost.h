#pragma once

// What a Linux VST3 host gives a plug-in's editor: an X server (an Xvfb of the test's own),
// a parent window, and a frame with the run loop that drives the editor's events and timer.

#include <sys/types.h>

#include <string>
#include <vector>

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

typedef struct _XDisplay Display;

namespace host
{
using namespace Steinberg;

// Xvfb on the first free display, started here and ended with the object; DISPLAY points at it.
class XServer
{
public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  // Whether the Xvfb program could be run at all.
  bool spawned() const { return mPid != 0; }
  // Empty when Xvfb did not start.
  const std::string& display() const { return mDisplay; }

private:
  pid_t mPid = 0;
  std::string mDisplay;
};

// The host's frame: resizes the view as asked and offers one event handler and one timer,
// which run when the host's loop turns.
class EditorFrame : public FObject, public IPlugFrame, public Linux::IRunLoop
{
public:
  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override;
  tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override;
  tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override;
  tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override;
  tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override;

  // One turn of the loop: the connection's handler (when it has data) and the timer.
  void turn();
  bool hasEventHandler() const { return mHandler != nullptr; }
  bool hasTimer() const { return mTimer != nullptr; }
  bool registered() const { return hasEventHandler() || hasTimer(); }
  Linux::TimerInterval interval() const { return mInterval; }
  // As a host that drops the view's handler and timer on its own, before it removes the view.
  void forgetHandlers();

  OBJ_METHODS(EditorFrame, FObject)
  DEFINE_INTERFACES
    DEF_INTERFACE(IPlugFrame)
    DEF_INTERFACE(Linux::IRunLoop)
  END_DEFINE_INTERFACES(FObject)
  REFCOUNT_METHODS(FObject)

  std::vector<ViewRect> resizes;
  // Refuses every resize request: the view keeps the size the host gave it.
  bool refuseResize = false;

private:
  Linux::IEventHandler* mHandler = nullptr;
  Linux::FileDescriptor mFd = -1;
  Linux::ITimerHandler* mTimer = nullptr;
  Linux::TimerInterval mInterval = 0;
};

// The host's own display connection and the window it embeds editors in, at (0, 0) of the screen.
class HostWindow
{
public:
  HostWindow(int width, int height);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  Display* display() const { return mDisplay; }
  unsigned long window() const { return mWindow; }
  // The embedded editor window, 0 when there is none.
  unsigned long child() const;

  // Opens the controller's editor view in the window as a host does; null when it is refused.
  IPlugView* openEditor(Vst::IEditController& controller, EditorFrame& frame);
  // Removes and releases the view.
  void closeEditor(IPlugView* view);
  // Lets the server handle what was sent, then turns the frame's loop.
  void turn(EditorFrame& frame, int times = 4);

private:
  Display* mDisplay = nullptr;
  unsigned long mWindow = 0;
};

} // namespace host
