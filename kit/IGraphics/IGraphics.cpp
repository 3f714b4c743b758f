/*
 * Runs an editor's controls between a platform back end and the plug-in's delegate. Mouse events
 * arrive in editor units, go to the topmost control under the point, and a press holds that
 * control captured until release, with begin-edit and end-edit messages sent around it. OnFrame
 * animates the controls, gathers the dirty ones into one rectangle and redraws that part of the
 * back buffer. An edit that opens a pop-up menu gives up the capture, and ClosePopupMenu then ends
 * it instead of OnMouseUp. Size, draw scale and screen scale together fix the buffer's pixel size,
 * so changing one rebuilds the buffer.
 */
#include "IGraphics.h"

#include <cairo.h>

#include <chrono>
#include <cmath>

#include "IControls.h"
#include "IGEditorDelegate.h"
#include "OpenURL.h"
#include "PopupMenuView.h"

namespace iplug
{
namespace igraphics
{

namespace
{
// Milliseconds on a clock that never jumps back when the system time is set. Its starting point is
// arbitrary, so only differences between two readings mean anything.
double SteadyMs()
{
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
: mDelegate(dlg), mWidth(w), mHeight(h), mFPS(fps), mDrawScale(scale), mMinScale(scale / 2.f), mMaxScale(scale * 2.f),
  mResourcePaths(BundleResourcePaths()), mURLOpener(SpawnURLOpener), mClock(SteadyMs)
{
  ResizeBackBuffer();
}

IGraphics::~IGraphics()
{
  // An edit still under way when the editor goes ends here, so the host never keeps a dangling begin-edit.
  ClosePopupMenu(-1);
  // An open menu and a capture never stand for the same edit, because CreatePopupMenu drops the
  // capture. The edit is therefore ended once, and while the control still exists to give its
  // parameter index.
  if (mMouseCapture && mMouseCapture->GetParam())
    mDelegate.EndInformHostOfParamChangeFromUI(mMouseCapture->GetParamIdx());
  RemoveAllControls();
  for (auto& font : mFonts)
    cairo_font_face_destroy(font.second);
  if (mBackBuffer)
    cairo_surface_destroy(mBackBuffer);
}

void IGraphics::RemoveAllControls()
{
  // These raw pointers refer to objects owned by the list or the handle, so they are cleared
  // before their targets are deleted.
  mMouseCapture = nullptr;
  mMouseOver = nullptr;
  mPopupControl = nullptr;
  mControls.clear();
  mCornerResizer.reset();
}

int IGraphics::GetRoundedScreenScale() const
{
  // Rounds up: a screen scale of 1.25 counts as 2.
  return static_cast<int>(std::ceil(mScreenScale));
}
int IGraphics::WindowWidth() const
{
  return static_cast<int>(std::lround(mWidth * mDrawScale));
}
int IGraphics::WindowHeight() const
{
  return static_cast<int>(std::lround(mHeight * mDrawScale));
}

void IGraphics::ResizeBackBuffer()
{
  if (mBackBuffer)
    cairo_surface_destroy(mBackBuffer);
  const int pw = std::max(1, static_cast<int>(std::lround(WindowWidth() * mScreenScale)));
  const int ph = std::max(1, static_cast<int>(std::lround(WindowHeight() * mScreenScale)));
  mBackBuffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
}

void IGraphics::Resize(int w, int h, float scale, bool needsPlatformResize)
{
  w = std::clamp(w, mDelegate.GetMinWidth(), mDelegate.GetMaxWidth());
  h = std::clamp(h, mDelegate.GetMinHeight(), mDelegate.GetMaxHeight());
  scale = std::clamp(scale, mMinScale, mMaxScale);
  // Compared after clamping, so dragging on past a limit costs nothing.
  if (w == mWidth && h == mHeight && scale == mDrawScale)
    return;
  mWidth = w;
  mHeight = h;
  mDrawScale = scale;
  ResizeBackBuffer();
  if (mCornerResizer)
    mCornerResizer->OnRescale();
  // The new size and buffer are in place before the host is asked, so a host that calls back at
  // once already reads the new values.
  if (needsPlatformResize && mViewHost)
    mViewHost->ResizeView(WindowWidth(), WindowHeight());
  for (auto& control : mControls)
  {
    control->OnRescale();
    control->OnResize();
  }
  SetAllControlsDirty();
}

void IGraphics::SetScreenScale(float scale)
{
  if (scale <= 0.f || scale == mScreenScale)
    return;
  mScreenScale = scale;
  ResizeBackBuffer();
  for (auto& control : mControls)
    control->OnRescale();
  SetAllControlsDirty();
}

IControl* IGraphics::AttachControl(IControl* control)
{
  // The context is set first, so OnAttached and OnRescale can already use it.
  control->SetGraphics(this);
  mControls.emplace_back(control);
  control->OnAttached();
  control->OnRescale();
  return control;
}

void IGraphics::AttachPanelBackground(const IPattern& pattern)
{
  IControl* panel = new IPanelControl(GetBounds(), pattern);
  panel->SetGraphics(this);
  // Goes to the front of the list, so it is drawn beneath every control attached so far and is the
  // last of them to be offered the mouse.
  mControls.emplace(mControls.begin(), panel);
  panel->OnAttached();
}

void IGraphics::AttachCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color,
                                    const IColor& mouseOverColor, const IColor& dragColor, float size)
{
  // The handle only ever scales, and resizing never lays the editor out again.
  (void)mode;
  (void)layoutOnResize;
  mCornerResizer = std::make_unique<ICornerResizerControl>(size, color, mouseOverColor, dragColor);
  mCornerResizer->SetGraphics(this);
  mCornerResizer->OnRescale();
}

void IGraphics::SetAllControlsDirty()
{
  for (auto& control : mControls)
    control->SetDirty(false);
  if (mCornerResizer)
    mCornerResizer->SetDirty(false);
}

void IGraphics::UpdatePeers(IControl* caller)
{
  for (auto& control : mControls)
  {
    if (control.get() != caller && control->GetParamIdx() == caller->GetParamIdx())
    {
      control->SetValue(caller->GetValue());
      control->SetDirty(false);
    }
  }
}

void IGraphics::OnViewInitialized()
{
  // Layout comes first, so the controls exist by the time the plug-in hears that its UI is open.
  mDelegate.LayoutUI(this);
  mDelegate.OnUIOpen();
}

IRECT IGraphics::OnFrame()
{
  // Goes by index because an animation that attaches a control may reallocate the list, which
  // would invalidate an iterator.
  for (size_t i = 0; i < mControls.size(); ++i)
    mControls[i]->Animate();
  IRECT dirty;
  for (auto& control : mControls)
  {
    // Hidden controls count too: one marked dirty as it is hidden gets its area repainted without
    // it. The result is a single rectangle, so two small changes in opposite corners redraw
    // everything between them.
    if (control->IsDirty())
      dirty = dirty.Union(control->GetRECT());
    control->ClearDirty();
  }
  if (mCornerResizer && mCornerResizer->IsDirty())
  {
    dirty = dirty.Union(mCornerResizer->GetRECT());
    mCornerResizer->ClearDirty();
  }
  dirty = dirty.Intersect(GetBounds());
  if (!dirty.Empty())
    DrawRegion(dirty);
  return dirty;
}

void IGraphics::DrawAll()
{
  // The flags are cleared because everything is drawn now; otherwise the next frame would draw it
  // all again.
  for (auto& control : mControls)
    control->ClearDirty();
  if (mCornerResizer)
    mCornerResizer->ClearDirty();
  DrawRegion(GetBounds());
}

IControl* IGraphics::GetMouseControl(float x, float y) const
{
  if (mCornerResizer && mCornerResizer->IsHit(x, y))
    return mCornerResizer.get();
  // Searches backwards, since the control drawn last lies on top.
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
  {
    IControl* c = it->get();
    if (!c->IsHidden() && !c->GetIgnoreMouse() && c->IsHit(x, y))
      return c;
  }
  return nullptr;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  if (mPopupView)
  {
    // The press is used up by closing the menu and does not reach the control beneath.
    ClosePopupMenu(-1);
    return;
  }
  IControl* c = GetMouseControl(x, y);
  if (!c)
    return;
  if (c == mCornerResizer.get())
  {
    mResizingInProcess = true;
    mMouseDownX = x;
    mMouseDownY = y;
    c->SetDirty(false);
    return;
  }
  const int paramIdx = c->GetParam() ? c->GetParamIdx() : kNoParameter;
  if (mod.R && paramIdx != kNoParameter)
  {
    PopupHostContextMenuForParam(paramIdx, x, y);
    return;
  }
  // Capture and begin-edit come before the control's own handler. That handler may open a menu,
  // which drops the capture; setting it afterwards would bring it back, and the release would end
  // the edit a second time.
  mMouseCapture = c;
  if (paramIdx != kNoParameter)
    mDelegate.BeginInformHostOfParamChangeFromUI(paramIdx);
  c->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  if (mResizingInProcess)
  {
    mResizingInProcess = false;
    mCornerResizer->SetDirty(false);
    return;
  }
  IControl* c = mMouseCapture;
  if (!c)
    return;
  // The control handles the release before the end-edit goes out, so a last change of value still
  // falls inside the edit.
  c->OnMouseUp(x, y, mod);
  if (c->GetParam())
    mDelegate.EndInformHostOfParamChangeFromUI(c->GetParamIdx());
  ReleaseMouseCapture();
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (mResizingInProcess)
    OnDragResize(x, y);
  else if (mMouseCapture)
    mMouseCapture->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnDragResize(float x, float y)
{
  // The pressed point follows the pointer: its position in screen points over its position in units.
  const float scaleX = x * mDrawScale / mMouseDownX;
  // With a press at 500 units and scale 1, a pointer at 600 gives 600 * 1 / 500 = 1.2. At scale
  // 1.2 the same pointer reads 500 units, and 500 * 1.2 / 500 is 1.2 again, so the size settles.
  // The smaller of the two axes wins.
  const float scaleY = y * mDrawScale / mMouseDownY;
  Resize(mWidth, mHeight, std::min(scaleX, scaleY));
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  if (mPopupView)
    return;
  IControl* c = GetMouseControl(x, y);
  if (!c)
    return;
  if (c == mCornerResizer.get())
    Resize(mWidth, mHeight, 1.f);
  else
    c->OnMouseDblClick(x, y, mod);
  ReleaseMouseCapture();
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float delta)
{
  if (mPopupView)
    return;
  if (IControl* c = GetMouseControl(x, y))
    c->OnMouseWheel(x, y, mod, delta);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mEnableMouseOver)
    return;
  IControl* c = GetMouseControl(x, y);
  // The old control hears that the mouse left before the new one hears that it came.
  if (mMouseOver && mMouseOver != c)
    mMouseOver->OnMouseOut();
  mMouseOver = c;
  if (c)
    c->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  if (mMouseOver)
    mMouseOver->OnMouseOut();
  mMouseOver = nullptr;
}

// Also shows the pointer again if a control hid it for a drag. No end-edit is sent here; that is
// left to the caller.
void IGraphics::ReleaseMouseCapture()
{
  mMouseCapture = nullptr;
  HideMouseCursor(false);
}

// Keeps plain pointers to the control and the menu, so both must outlive the open menu.
void IGraphics::CreatePopupMenu(IControl& control, IPopupMenu& menu, const IRECT& bounds)
{
  ReleaseMouseCapture();
  if (mPopupView)
    ClosePopupMenu(-1);
  mPopupControl = &control;
  mPopupMenu = &menu;
  // In view coordinates: left edge rounded down, bottom edge rounded up, then 4 points lower.
  const float x = std::floor(bounds.L * mDrawScale);
  // At draw scale 1.5 a bottom edge of 20.5 becomes 30.75, rounds up to 31 and puts the menu at
  // 35.
  const float y = std::ceil(bounds.B * mDrawScale) + 4.f;
  mPopupView = std::make_unique<PopupMenuView>(*this, menu, x, y);
  // Called last, because the back end reads the new view to size and place its window.
  ShowPopupMenuWindow();
}

void IGraphics::ClosePopupMenu(int chosenIdx)
{
  if (!mPopupView)
    return;
  HidePopupMenuWindow();
  mPopupView.reset();
  IControl* control = mPopupControl;
  IPopupMenu* menu = mPopupMenu;
  // Cleared before the callbacks below, so one of them may open another menu without its state
  // being wiped here.
  mPopupControl = nullptr;
  mPopupMenu = nullptr;
  // With 5 items, 4 is a choice, while 5 and -1 both count as dismissal and the control gets null.
  const bool chosen = chosenIdx >= 0 && chosenIdx < menu->NItems();
  if (chosen)
  {
    menu->SetChosenItemIdx(chosenIdx);
    menu->ExecFunction();
  }
  control->OnPopupMenuSelection(chosen ? menu : nullptr);
  if (control->GetParam())
    mDelegate.EndInformHostOfParamChangeFromUI(control->GetParamIdx());
}

void IGraphics::PopupHostContextMenuForParam(int paramIdx, float x, float y)
{
  if (mViewHost)
    mViewHost->PopupHostContextMenu(paramIdx, x * mDrawScale, y * mDrawScale);
}

bool IGraphics::OpenURL(const char* url)
{
  if (!url || !IsWebAddress(url))
    return false;
  // Calling an empty std::function throws, so a missing opener gives false instead.
  return mURLOpener && mURLOpener(url);
}

} // namespace igraphics
} // namespace iplug
