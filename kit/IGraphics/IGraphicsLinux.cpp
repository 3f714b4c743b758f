/*
 * Shows the editor in an X11 child window of the host's window, over a display connection of its
 * own. OnTimer drives everything: it empties the event queue, turning pixels into editor units for
 * the base class, and then runs a frame, whose redrawn region PresentRegion copies from the back
 * buffer to the window. Pop-up menus get a separate top-level window that grabs pointer and
 * keyboard while open. A null display means closed, and the handlers check it again after events
 * because an event may close the editor.
 */
#include "IGraphicsLinux.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "PopupMenuView.h"

namespace iplug
{
namespace igraphics
{

namespace
{
constexpr long kXEmbedVersion = 0;
constexpr long kXEmbedMapped = 1 << 0;
constexpr unsigned long kDoubleClickMs = 400;
constexpr int kDoubleClickPixels = 4;

// X errors (a parent window the host already destroyed, say) must not end
// the host: Xlib's default handler exits the process. The trap is process
// wide, so it is held only around calls that may fail, and synchronously.
bool sXError = false;
int RecordXError(Display*, XErrorEvent*)
{
  // Only noted here; returning lets Xlib carry on after the failed request.
  sXError = true;
  return 0;
}

// Call Failed before the trap goes out of scope: errors arrive asynchronously, and one that comes
// after the destructor goes to the previous handler. Traps must not be nested, as the inner one
// clears the shared flag.
class XErrorTrap
{
public:
  explicit XErrorTrap(Display* d) : mDisplay(d)
  {
    // Errors from earlier requests are delivered now, to the handler they belong to.
    XSync(d, False);
    sXError = false;
    mPrevious = XSetErrorHandler(RecordXError);
  }
  ~XErrorTrap() { XSetErrorHandler(mPrevious); }
  // Waits for the server's answers; true if any call failed.
  bool Failed()
  {
    XSync(mDisplay, False);
    return sXError;
  }

private:
  Display* mDisplay;
  int (*mPrevious)(Display*, XErrorEvent*);
};

// X reports the button state from just before an event, so a press does not include its own
// button; it is passed separately. Motion events pass 0.
IMouseMod ModFor(unsigned int state, unsigned int button)
{
  return IMouseMod(button == Button1 || (state & Button1Mask), button == Button3 || (state & Button3Mask),
                   state & ShiftMask, state & ControlMask, state & Mod1Mask);
}
} // namespace

// Everything tied to one opening of the window, in pixels where it is a position or size. Closing
// assigns a fresh value, which puts all fields back to these defaults.
struct IGraphicsLinux::X11
{
  Display* display = nullptr;
  Window window = 0;
  cairo_surface_t* surface = nullptr;
  Window popup = 0;
  cairo_surface_t* popupSurface = nullptr;
  Cursor blankCursor = 0;
  Cursor handCursor = 0;
  ECursor cursor = ECursor::ARROW;
  bool cursorHidden = false;
  bool locked = false;
  // Where the pointer is held during a locked drag; lastX and lastY hold the latest position
  // otherwise.
  int lockX = 0, lockY = 0;
  int lastX = 0, lastY = 0;
  bool buttonDown = false;
  Time lastClickTime = 0;
  // Farther than the double-click distance from every point of the window, so the first press
  // cannot pair with it.
  int lastClickX = -100, lastClickY = -100;
  // May be set by SetWindowSize before the window opens; OpenWindow then uses them if the parent
  // gives no size.
  int width = 0, height = 0;
};

IGraphicsLinux::IGraphicsLinux(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
: IGraphics(dlg, w, h, fps, scale), mX(std::make_unique<X11>())
{
}

IGraphicsLinux::~IGraphicsLinux()
{
  // Must happen here: once the base destructor runs, virtual calls no longer reach this class, and
  // a menu window still open would not be taken down.
  CloseWindow();
}

int IGraphicsLinux::GetConnectionFD() const
{
  return mX->display ? ConnectionNumber(mX->display) : -1;
}

// Returns the window id as a pointer, or null if there is no parent, a window is already open, or
// the display or window cannot be had.
void* IGraphicsLinux::OpenWindow(void* parent)
{
  const Parent* p = static_cast<const Parent*>(parent);
  if (!p || mX->display)
    return nullptr;
  mX->display = XOpenDisplay(nullptr);
  if (!mX->display)
    return nullptr;
  Display* d = mX->display;
  SetViewHost(p->host);
  // Before the size is worked out, because the fallback below multiplies by it: 600 units at draw
  // scale 1 and screen scale 2 give 1200 pixels.
  SetScreenScale(p->screenScale);
  if (p->width > 0 && p->height > 0)
  {
    mX->width = p->width;
    mX->height = p->height;
  }
  if (mX->width <= 0 || mX->height <= 0)
  {
    mX->width = static_cast<int>(std::lround(WindowWidth() * GetScreenScale()));
    mX->height = static_cast<int>(std::lround(WindowHeight() * GetScreenScale()));
  }

  if (!CreateChildWindow(static_cast<unsigned long>(p->window)))
  {
    XCloseDisplay(d);
    *mX = X11();
    // The state was reset, so a later call can try again.
    return nullptr;
  }

  Pixmap empty = XCreatePixmap(d, mX->window, 1, 1, 1);
  XColor black{};
  mX->blankCursor = XCreatePixmapCursor(d, empty, empty, &black, &black, 0, 0);
  // The cursor no longer needs the pixmap once it is made.
  XFreePixmap(d, empty);
  mX->handCursor = XCreateFontCursor(d, XC_hand2);
  mX->surface = cairo_xlib_surface_create(d, mX->window, DefaultVisual(d, DefaultScreen(d)), mX->width, mX->height);

  OnViewInitialized();
  // The back buffer is filled before the window is mapped, so the first Expose event already has a
  // picture to copy.
  DrawAll();
  XMapWindow(d, mX->window);
  XFlush(d);
  return reinterpret_cast<void*>(mX->window);
}

bool IGraphicsLinux::CreateChildWindow(unsigned long parent)
{
  Display* d = mX->display;
  XErrorTrap trap(d);
  XSetWindowAttributes attrs{};
  attrs.background_pixel = BlackPixel(d, DefaultScreen(d));
  // Key presses are not selected, so X passes them up to the host's window.
  attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                     LeaveWindowMask | StructureNotifyMask;
  mX->window = XCreateWindow(d, static_cast<Window>(parent), 0, 0, mX->width, mX->height, 0, CopyFromParent,
                             InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attrs);
  // Xlib takes 32-bit property data as an array of long, even where long has 64 bits.
  const long info[2] = {kXEmbedVersion, kXEmbedMapped};
  const Atom xembedInfo = XInternAtom(d, "_XEMBED_INFO", False);
  XChangeProperty(d, mX->window, xembedInfo, xembedInfo, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(info), 2);
  // Creating the window only queues a request, so success is known only after this round trip.
  return !trap.Failed();
}

void IGraphicsLinux::CloseWindow()
{
  if (!mX->display)
    return;
  // Done while the display is still open, since it takes down the menu window and reports the end
  // of the edit.
  ClosePopupMenu(-1);
  Display* d = mX->display;
  if (mX->surface)
    cairo_surface_destroy(mX->surface);
  {
    // The host may have destroyed its window already, and this child with it; the calls below
    // would then raise errors.
    XErrorTrap trap(d);
    if (mX->blankCursor)
      XFreeCursor(d, mX->blankCursor);
    if (mX->handCursor)
      XFreeCursor(d, mX->handCursor);
    XDestroyWindow(d, mX->window);
    // Called for its wait: the errors must come in while the trap is still set.
    trap.Failed();
  }
  XCloseDisplay(d);
  *mX = X11();
}

// Takes pixels and touches only the window and its cairo surface; the back buffer follows the base
// class's Resize and SetScreenScale.
void IGraphicsLinux::SetWindowSize(int width, int height)
{
  if (width <= 0 || height <= 0)
    return;
  mX->width = width;
  mX->height = height;
  if (!mX->display)
    return;
  XResizeWindow(mX->display, mX->window, width, height);
  // Cairo does not notice that a window changed size and has to be told.
  cairo_xlib_surface_set_size(mX->surface, width, height);
  PresentRegion(GetBounds());
}

void IGraphicsLinux::PresentRegion(const IRECT& region)
{
  if (!mX->surface)
    return;
  const double k = GetDrawScale() * GetScreenScale();
  cairo_t* cr = cairo_create(mX->surface);
  // The extra pixel makes up for rounding the left edge down. At a scale of 1.5, units 10.5 to
  // 20.5 are pixels 15.75 to 30.75; starting at 15 with a width of 15 would stop at 30, and 16
  // reaches 31.
  cairo_rectangle(cr, std::floor(region.L * k), std::floor(region.T * k), std::ceil(region.W() * k) + 1.0,
                  std::ceil(region.H() * k) + 1.0);
  // Copies pixels as they are, alpha included, instead of blending them over the old picture.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, GetBackBuffer(), 0.0, 0.0);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(mX->surface);
  XFlush(mX->display);
}

void IGraphicsLinux::HideMouseCursor(bool hide, bool lock)
{
  if (!mX->display)
    return;
  mX->cursorHidden = hide;
  // Showing the pointer also unlocks it, whatever lock says.
  mX->locked = hide && lock;
  if (mX->locked)
  {
    mX->lockX = mX->lastX;
    mX->lockY = mX->lastY;
  }
  if (hide)
    XDefineCursor(mX->display, mX->window, mX->blankCursor);
  else
    SetMouseCursor(mX->cursor);
  XFlush(mX->display);
}

void IGraphicsLinux::SetMouseCursor(ECursor cursor)
{
  mX->cursor = cursor;
  if (!mX->display || mX->cursorHidden)
    return;
  if (cursor == ECursor::HAND)
    XDefineCursor(mX->display, mX->window, mX->handCursor);
  else
    XUndefineCursor(mX->display, mX->window);
}

void IGraphicsLinux::OnTimer()
{
  ProcessEvents();
  if (mX->display)
    OnFrame();
}

void IGraphicsLinux::ProcessEvents()
{
  // XPending keeps this from blocking, as XNextEvent would on an empty queue. The display is
  // tested each time round because a handler may have closed the window.
  while (mX->display && XPending(mX->display))
  {
    XEvent ev;
    XNextEvent(mX->display, &ev);
    if (mX->popup && ev.xany.window == mX->popup)
      HandlePopupEvent(ev);
    else if (ev.xany.window == mX->window)
      HandleWindowEvent(ev);
  }
}

// Menu coordinates are screen points, so only the screen scale is divided out, not the draw scale.
// Branches that may close the menu return at once, since the view and the popup surface may then
// be gone.
void IGraphicsLinux::HandlePopupEvent(const XEvent& ev)
{
  PopupMenuView* menu = GetPopupMenuView();
  const float s = GetScreenScale();
  switch (ev.type)
  {
    case Expose:
      break;
    case MotionNotify:
      menu->OnMouseMove(ev.xmotion.x / s, ev.xmotion.y / s);
      break;
    case ButtonPress:
      // A press outside closes; one on an item waits for its release.
      if (menu->ItemAt(ev.xbutton.x / s, ev.xbutton.y / s) < 0)
      {
        menu->OnMouseDown(ev.xbutton.x / s, ev.xbutton.y / s);
        return;
      }
      break;
    case ButtonRelease:
      // A release off the items is ignored, so letting go of the press that opened the menu leaves
      // it open, while dragging onto an item and letting go picks it.
      if (menu->ItemAt(ev.xbutton.x / s, ev.xbutton.y / s) >= 0)
      {
        menu->OnMouseDown(ev.xbutton.x / s, ev.xbutton.y / s);
        return;
      }
      break;
    case KeyPress:
    {
      // XLookupKeysym wants a non-const event, hence the copy.
      XKeyEvent key = ev.xkey;
      const KeySym sym = XLookupKeysym(&key, 0);
      if (sym == XK_Up)
        menu->OnKey(EMenuKey::Up);
      if (sym == XK_Down)
        menu->OnKey(EMenuKey::Down);
      if (sym == XK_Escape || sym == XK_Return || sym == XK_KP_Enter)
      {
        menu->OnKey(sym == XK_Escape ? EMenuKey::Escape : EMenuKey::Enter);
        return;
      }
      break;
    }
    default:
      return;
  }
  // The menu is still open: show its new state.
  cairo_t* cr = cairo_create(mX->popupSurface);
  cairo_scale(cr, s, s);
  menu->Draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(mX->popupSurface);
}

void IGraphicsLinux::HandleWindowEvent(const XEvent& ev)
{
  // Worked out anew for each event, because dragging the corner handle changes the draw scale
  // between events.
  const float k = GetDrawScale() * GetScreenScale();
  switch (ev.type)
  {
    case Expose:
      PresentRegion(IRECT(ev.xexpose.x / k, ev.xexpose.y / k, (ev.xexpose.x + ev.xexpose.width) / k,
                          (ev.xexpose.y + ev.xexpose.height) / k));
      break;
    case ButtonPress:
    {
      const XButtonEvent& b = ev.xbutton;
      mX->lastX = b.x;
      mX->lastY = b.y;
      const IMouseMod mod = ModFor(b.state, b.button);
      // X reports wheel steps as presses of buttons 4 and 5; their releases are dropped further
      // down.
      if (b.button == Button4 || b.button == Button5)
      {
        OnMouseWheel(b.x / k, b.y / k, mod, b.button == Button4 ? 1.f : -1.f);
        break;
      }
      if (b.button != Button1 && b.button != Button3)
        break;
      // Presses at 1000 and 1300 ms, at most 4 pixels apart on each axis, make a double click; at
      // 1000 and 1400 they do not, as the gap must be under 400.
      const bool dbl = b.button == Button1 && b.time - mX->lastClickTime < kDoubleClickMs &&
                       std::abs(b.x - mX->lastClickX) <= kDoubleClickPixels &&
                       std::abs(b.y - mX->lastClickY) <= kDoubleClickPixels;
      mX->buttonDown = true;
      if (dbl)
      {
        // Forgets the pair, so a quick third press counts as a single click.
        mX->lastClickTime = 0;
        OnMouseDblClick(b.x / k, b.y / k, mod);
      }
      else
      {
        if (b.button == Button1)
        {
          mX->lastClickTime = b.time;
          mX->lastClickX = b.x;
          mX->lastClickY = b.y;
        }
        OnMouseDown(b.x / k, b.y / k, mod);
      }
      break;
    }
    case ButtonRelease:
    {
      const XButtonEvent& b = ev.xbutton;
      if (b.button != Button1 && b.button != Button3)
        break;
      mX->buttonDown = false;
      // Under a lock the release is reported where the pointer was held, not where it had strayed.
      const int x = mX->locked ? mX->lockX : b.x, y = mX->locked ? mX->lockY : b.y;
      OnMouseUp(x / k, y / k, ModFor(b.state, b.button));
      break;
    }
    case MotionNotify:
    {
      const XMotionEvent& m = ev.xmotion;
      if (!mX->buttonDown)
      {
        mX->lastX = m.x;
        mX->lastY = m.y;
        OnMouseOver(m.x / k, m.y / k, ModFor(m.state, 0));
        break;
      }
      const int fromX = mX->locked ? mX->lockX : mX->lastX, fromY = mX->locked ? mX->lockY : mX->lastY;
      const int dx = m.x - fromX, dy = m.y - fromY;
      // Warping the pointer back raises a motion event of its own, which lands on the held point
      // with no distance and is dropped here.
      if (dx == 0 && dy == 0)
        break;
      if (mX->locked)
        // Held in place: the pointer goes back to where the drag began.
        XWarpPointer(mX->display, None, mX->window, 0, 0, 0, 0, mX->lockX, mX->lockY);
      else
      {
        mX->lastX = m.x;
        mX->lastY = m.y;
      }
      const int x = mX->locked ? mX->lockX : m.x, y = mX->locked ? mX->lockY : m.y;
      // Under a lock the position stays put and only the deltas carry movement: held at 100 with
      // the pointer at 103, a scale of 1.5 reports 2 units.
      OnMouseDrag(x / k, y / k, dx / k, dy / k, ModFor(m.state, 0));
      break;
    }
    case LeaveNotify:
      // With a button held, X keeps sending motion from outside the window, so the drag goes on.
      if (!mX->buttonDown)
        OnMouseOut();
      break;
    default:
      break;
  }
}

void IGraphicsLinux::ShowPopupMenuWindow()
{
  PopupMenuView* menu = GetPopupMenuView();
  if (!mX->display || !menu)
    return;
  Display* d = mX->display;
  const float s = GetScreenScale();
  int rootX = 0, rootY = 0;
  Window child;
  // Finds the view's corner on the root window, where the popup is placed: with the corner at 300,
  // a menu at 15 points and screen scale 2 opens at 330.
  XTranslateCoordinates(d, mX->window, DefaultRootWindow(d), 0, 0, &rootX, &rootY, &child);
  const IRECT& r = menu->GetBounds();
  const int w = std::max(1, static_cast<int>(std::ceil(r.W() * s)));
  const int h = std::max(1, static_cast<int>(std::ceil(r.H() * s)));
  XSetWindowAttributes attrs{};
  // Keeps the window manager from decorating or moving the menu.
  attrs.override_redirect = True;
  attrs.background_pixel = WhitePixel(d, DefaultScreen(d));
  attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
  mX->popup = XCreateWindow(d, DefaultRootWindow(d), rootX + static_cast<int>(r.L * s),
                            rootY + static_cast<int>(r.T * s), w, h, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel | CWEventMask, &attrs);
  mX->popupSurface = cairo_xlib_surface_create(d, mX->popup, DefaultVisual(d, DefaultScreen(d)), w, h);
  XMapRaised(d, mX->popup);
  // The grab below fails on a window that is not yet viewable, so the mapping has to be through
  // first.
  XSync(d, False);
  // Every click and key reaches the menu, so a click outside it closes it.
  XGrabPointer(d, mX->popup, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
               GrabModeAsync, None, None, CurrentTime);
  XGrabKeyboard(d, mX->popup, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  // The release of the opening press now goes to the popup. Left true, this would turn the next
  // plain motion over the editor into a drag.
  mX->buttonDown = false;
  XFlush(d);
}

void IGraphicsLinux::HidePopupMenuWindow()
{
  if (!mX->display || !mX->popup)
    return;
  XUngrabPointer(mX->display, CurrentTime);
  XUngrabKeyboard(mX->display, CurrentTime);
  cairo_surface_destroy(mX->popupSurface);
  XDestroyWindow(mX->display, mX->popup);
  // Events still queued for the destroyed window now match neither window and are skipped by
  // ProcessEvents.
  mX->popup = 0;
  mX->popupSurface = nullptr;
  XFlush(mX->display);
}

} // namespace igraphics
} // namespace iplug
