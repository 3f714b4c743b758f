/*
 * Plays the host's part for a plug-in editor on Linux: starts an Xvfb, opens a parent window on
 * it, embeds the view and drives its events and timer by hand. The XServer has to exist before a
 * HostWindow, which connects to the display named in DISPLAY. Nothing runs in the background: the
 * view's handlers are called only when a turn is made.
 */
#include "EditorHost.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <X11/Xlib.h>

extern char** environ;

namespace host
{

XServer::XServer()
{
  int fds[2];
  if (pipe(fds) != 0)
    return;
  // Xvfb writes the display number it took to the descriptor once it accepts clients.
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp", nullptr};
  if (posix_spawnp(&mPid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    mPid = 0;
  // With the parent's write end closed, the read below returns 0 if Xvfb exits without reporting a
  // display. Left open, it would wait forever.
  close(fds[1]);
  char number[16] = {};
  const ssize_t n = mPid ? read(fds[0], number, sizeof number - 1) : 0;
  close(fds[0]);
  // The process may still exist at this point, so spawned() can be true while display() is empty;
  // the destructor ends it in either case.
  if (n <= 0)
    return;
  mDisplay = ":" + std::string(number, strcspn(number, "\n"));
  setenv("DISPLAY", mDisplay.c_str(), 1);
}

XServer::~XServer()
{
  if (!mPid)
    return;
  kill(mPid, SIGTERM);
  // Collects the exit status, so that no zombie process remains.
  waitpid(mPid, nullptr, 0);
}

tresult PLUGIN_API EditorFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  // Recorded before the answer, so refused requests are listed too.
  resizes.push_back(*newSize);
  return refuseResize ? kResultFalse : view->onSize(newSize);
}

tresult PLUGIN_API EditorFrame::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
  // There is room for one handler; a second is refused until the first is unregistered.
  if (mHandler)
    return kResultFalse;
  mHandler = handler;
  mFd = fd;
  return kResultTrue;
}

tresult PLUGIN_API EditorFrame::unregisterEventHandler(Linux::IEventHandler* handler)
{
  if (handler != mHandler)
    return kResultFalse;
  mHandler = nullptr;
  mFd = -1;
  return kResultTrue;
}

tresult PLUGIN_API EditorFrame::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
  if (mTimer)
    return kResultFalse;
  mTimer = handler;
  mInterval = milliseconds;
  return kResultTrue;
}

tresult PLUGIN_API EditorFrame::unregisterTimer(Linux::ITimerHandler* handler)
{
  if (handler != mTimer)
    return kResultFalse;
  // The interval stays, so interval() still gives the last one asked for.
  mTimer = nullptr;
  return kResultTrue;
}

void EditorFrame::forgetHandlers()
{
  mHandler = nullptr;
  mFd = -1;
  mTimer = nullptr;
}

void EditorFrame::turn()
{
  if (mHandler)
  {
    // A timeout of 0 only looks for waiting data and never blocks the turn.
    pollfd p{mFd, POLLIN, 0};
    if (poll(&p, 1, 0) > 0)
      mHandler->onFDIsSet(mFd);
  }
  // Fires on every turn, whatever interval was asked for. It is tested after the event handler
  // ran, which may have unregistered it.
  if (mTimer)
    mTimer->onTimer();
}

HostWindow::HostWindow(int width, int height)
{
  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay)
    throw std::runtime_error("no X display");
  mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, width, height, 0, 0, 0);
  XMapWindow(mDisplay, mWindow);
  // The window must exist on the server before its id is used over another connection.
  XSync(mDisplay, False);
}

HostWindow::~HostWindow()
{
  // Closing the connection also destroys the window made through it.
  XCloseDisplay(mDisplay);
}

unsigned long HostWindow::child() const
{
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  XQueryTree(mDisplay, mWindow, &root, &parent, &children, &n);
  const Window w = n ? children[0] : 0;
  if (children)
    XFree(children);
  return w;
}

IPlugView* HostWindow::openEditor(Vst::IEditController& controller, EditorFrame& frame)
{
  IPlugView* view = controller.createView(Vst::ViewType::kEditor);
  if (!view)
    return nullptr;
  // The frame is set before attaching, so the view can already reach the run loop while it
  // attaches. On success the caller holds the reference and gives it back through closeEditor.
  view->setFrame(&frame);
  if (view->attached(reinterpret_cast<void*>(mWindow), kPlatformTypeX11EmbedWindowID) != kResultTrue)
  {
    view->release();
    return nullptr;
  }
  turn(frame);
  return view;
}

void HostWindow::closeEditor(IPlugView* view)
{
  // Removed while the frame is still set, so the view can unregister its handlers; the reference
  // goes last.
  view->removed();
  view->setFrame(nullptr);
  view->release();
  XSync(mDisplay, False);
}

void HostWindow::turn(EditorFrame& frame, int times)
{
  for (int i = 0; i < times; ++i)
  {
    XSync(mDisplay, False);
    // Gives the view's own connection time to receive its events; the default four turns take at
    // least 16 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    frame.turn();
  }
}

} // namespace host
