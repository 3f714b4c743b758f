#pragma once

#include <memory>

#include "IGraphics.h"

union _XEvent;

namespace iplug
{
namespace igraphics
{

// The X11 back end: a child window embedded (XEmbed) in the host's window, on
// a display connection of its own. It never runs anything by itself: the host
// side calls ProcessEvents when the connection has data and OnTimer at the
// frame rate, both on the host's main thread.
class IGraphicsLinux : public IGraphics
{
public:
  // What OpenWindow takes as its parent.
  struct Parent
  {
    unsigned long window;  // the host's X window
    IEditorViewHost* host; // resize requests and the host's context menu
    float screenScale;     // pixels per screen point
    int width, height;     // the size the host gave the view, pixels; 0 for the editor's own
  };

  IGraphicsLinux(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  ~IGraphicsLinux() override;

  // Opens the display and the child window, lays out, draws and maps it. Null on failure.
  void* OpenWindow(void* parent) override;
  void CloseWindow() override;
  void HideMouseCursor(bool hide, bool lock) override;
  void SetMouseCursor(ECursor cursor) override;

  // The display connection's file descriptor, -1 while no window is open.
  int GetConnectionFD() const;
  // Handles every X event waiting on the connection.
  void ProcessEvents();
  // One frame: pending events, animations, redraw of what changed.
  void OnTimer();
  // The host's new size for the window, in pixels; kept for later when no window is open yet.
  void SetWindowSize(int width, int height);

protected:
  void PresentRegion(const IRECT& region) override;
  void ShowPopupMenuWindow() override;
  void HidePopupMenuWindow() override;

private:
  // The child window with its XEmbed information; false when the server refused.
  bool CreateChildWindow(unsigned long parent);
  void HandlePopupEvent(const _XEvent& ev);
  void HandleWindowEvent(const _XEvent& ev);

  struct X11;
  std::unique_ptr<X11> mX;
};

} // namespace igraphics
} // namespace iplug
