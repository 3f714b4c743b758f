#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IBitmap.h"
#include "IControl.h"
#include "IGraphicsStructs.h"
#include "IPopupMenu.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace iplug
{
namespace igraphics
{
class IGEditorDelegate;
class ICornerResizerControl;
class PopupMenuView;

// What the host-side editor view does for the context it shows.
class IEditorViewHost
{
public:
  virtual ~IEditorViewHost() = default;
  // Asks the host for a new window size, in screen points.
  virtual void ResizeView(int width, int height) = 0;
  // Opens the host's context menu for a parameter at a point of the view, in screen points.
  virtual void PopupHostContextMenu(int paramIdx, float x, float y) = 0;
};

// The editor's graphics context: the control list, drawing with cairo into a
// back buffer, resources, mouse dispatch and the frame timer. A platform back
// end shows the back buffer and feeds in the events.
class IGraphics
{
public:
  using URLOpener = std::function<bool(const std::string& url)>;
  using Clock = std::function<double()>;

  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.f);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // Platform window. Opening lays the editor out and tells the plug-in it is open.
  virtual void* OpenWindow(void* parent) = 0;
  virtual void CloseWindow() = 0;
  virtual void HideMouseCursor(bool hide = true, bool lock = true) { (void)hide, (void)lock; }
  virtual void SetMouseCursor(ECursor cursor) { (void)cursor; }

  IGEditorDelegate* GetDelegate() const { return &mDelegate; }
  void SetViewHost(IEditorViewHost* host) { mViewHost = host; }

  // Size and scale. Width and height are in editor units; the window measures them times the draw scale.
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  float GetDrawScale() const { return mDrawScale; }
  float GetScreenScale() const { return mScreenScale; }
  int GetRoundedScreenScale() const;
  int WindowWidth() const;
  int WindowHeight() const;
  IRECT GetBounds() const { return IRECT(0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)); }
  int FPS() const { return mFPS; }
  // Clamps to the delegate's size limits and to half to twice the initial scale; no-op when unchanged.
  void Resize(int w, int h, float scale, bool needsPlatformResize = true);
  void SetScreenScale(float scale);

  // The control list: attach order is drawing order; the context owns and deletes every control.
  IControl* AttachControl(IControl* control);
  void AttachPanelBackground(const IPattern& pattern);
  void AttachCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color, const IColor& mouseOverColor,
                           const IColor& dragColor, float size);
  // The in-editor text entry; nothing in this editor opens it.
  void AttachTextEntryControl() {}
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int index) const { return mControls[index].get(); }
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  void SetAllControlsDirty();
  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }
  // Gives every other control bound to the control's parameter the control's value.
  void UpdatePeers(IControl* caller);

  // Resources: file names are looked up in each resource folder in turn; an absolute path is taken as is.
  void SetResourcePaths(std::vector<std::string> paths) { mResourcePaths = std::move(paths); }
  // Adds the user's shared folder: ~/Music/<name>/Resources.
  void SetSharedResourcesSubPath(const char* name);
  // Target scale 0 picks the variant for the screen ("name@2x.png" for scale 2), falling back to others.
  IBitmap LoadBitmap(const char* name, int nStates = 1, bool framesAreHorizontal = false, int targetScale = 0);
  IBitmap GetScaledBitmap(const IBitmap& bitmap);
  bool LoadFont(const char* fontID, const char* fileName);
  cairo_font_face_t* GetFontFace(const std::string& fontID) const;

  // Drawing, valid while controls draw (the frame timer or DrawAll); positions are in editor units.
  void FillRect(const IColor& color, const IRECT& bounds, const IBlend* blend = nullptr);
  void FillEllipse(const IColor& color, const IRECT& bounds, const IBlend* blend = nullptr);
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* blend = nullptr);
  void DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IBlend* blend = nullptr,
                float thickness = 1.f);
  // Draws frame number `frame` (1-based, clamped to 1..N) of a strip at the bounds' top-left corner.
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame, const IBlend* blend = nullptr);
  // Draws the part of the bitmap at (srcX, srcY), the size of the bounds, at the bounds.
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* blend);
  // Draws the whole bitmap stretched to the bounds.
  void DrawFittedBitmap(const IBitmap& bitmap, const IRECT& bounds, const IBlend* blend = nullptr);
  void DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* blend = nullptr);
  // The rectangle the text would cover when drawn in the bounds.
  IRECT MeasureText(const IText& text, const char* str, const IRECT& bounds) const;
  void PathTransformSave();
  void PathTransformRestore();
  void PathTransformTranslate(float x, float y);
  void PathTransformScale(float x, float y);

  // Frame timer: runs animations, draws what changed into the back buffer and shows it.
  // Returns the region redrawn (empty when nothing changed).
  IRECT OnFrame();
  // Draws every control into the back buffer.
  void DrawAll();
  // The back buffer: WindowWidth x WindowHeight screen points times the screen scale.
  cairo_surface_t* GetBackBuffer() const { return mBackBuffer; }
  void SetClock(Clock clock) { mClock = std::move(clock); }
  double GetTimeMs() const { return mClock(); }

  // Mouse events, in editor units (the back end divides by draw and screen scale).
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta);
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseOut();
  void ReleaseMouseCapture();
  IControl* GetCapturedControl() const { return mMouseCapture; }
  bool IsResizing() const { return mResizingInProcess; }
  // The topmost visible control that takes the mouse at the point; the corner handle first.
  IControl* GetMouseControl(float x, float y) const;

  // Pop-up menu of a control: released capture, begin-edit already sent by the press.
  void CreatePopupMenu(IControl& control, IPopupMenu& menu, const IRECT& bounds);
  PopupMenuView* GetPopupMenuView() const { return mPopupView.get(); }
  // Ends the open menu: a chosen item runs the menu function; then the control hears of it and the edit ends.
  void ClosePopupMenu(int chosenIdx);

  void PopupHostContextMenuForParam(int paramIdx, float x, float y);

  // Starts the desktop's opener for http and https addresses only.
  bool OpenURL(const char* url);
  void SetURLOpener(URLOpener opener) { mURLOpener = std::move(opener); }

protected:
  // Shows the back buffer's region on screen.
  virtual void PresentRegion(const IRECT& region) { (void)region; }
  virtual void ShowPopupMenuWindow() {}
  virtual void HidePopupMenuWindow() {}
  // Lays out the new editor and tells the plug-in it is open: the back end calls this once its window exists.
  void OnViewInitialized();
  void RemoveAllControls();

private:
  // The Resources folder of the VST3 bundle this code was loaded from, if any.
  static std::vector<std::string> BundleResourcePaths();
  void ResizeBackBuffer();
  void DrawRegion(const IRECT& region);
  void DrawControl(IControl& control, const IRECT& region);
  void ApplyColor(const IColor& color, const IBlend* blend);
  void OnDragResize(float x, float y);

  IGEditorDelegate& mDelegate;
  IEditorViewHost* mViewHost = nullptr;
  int mWidth, mHeight, mFPS;
  float mDrawScale, mMinScale, mMaxScale;
  float mScreenScale = 1.f;
  bool mEnableMouseOver = false;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  IControl* mMouseCapture = nullptr;
  IControl* mMouseOver = nullptr;
  bool mResizingInProcess = false;
  float mMouseDownX = 0.f, mMouseDownY = 0.f;

  std::vector<std::string> mResourcePaths;
  std::map<std::string, cairo_font_face_t*> mFonts;

  cairo_surface_t* mBackBuffer = nullptr;
  cairo_t* mContext = nullptr;

  std::unique_ptr<PopupMenuView> mPopupView;
  IControl* mPopupControl = nullptr;
  IPopupMenu* mPopupMenu = nullptr;

  URLOpener mURLOpener;
  Clock mClock;
};

} // namespace igraphics
} // namespace iplug
