// The VST3 view and the X11 back end on a real X server: an Xvfb the test starts itself.
#include <chrono>
#include <memory>
#include <thread>

#include "CustomControls.h"
#include "GraphicsFixture.h"
#include "IGraphicsLinux.h"
#include "IGraphicsVST3View.h"
#include "PopupMenuView.h"
#include "XvfbWindowTest.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"

// Last: X11's macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace gfxtest;
using namespace Steinberg;

namespace
{
// A frame without a run loop.
class BareFrame : public FObject, public IPlugFrame
{
public:
  tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override { return kResultFalse; }
  // The map below offers only IPlugFrame, so a query for a run loop on this frame fails. The
  // refusal test depends on that.
  OBJ_METHODS(BareFrame, FObject)
  DEFINE_INTERFACES
    DEF_INTERFACE(IPlugFrame)
  END_DEFINE_INTERFACES(FObject)
  REFCOUNT_METHODS(FObject)
};

// Accepts the edit calls without keeping them and notes which parameter a context menu was asked
// for.
class FakeComponentHandler : public FObject, public Vst::IComponentHandler, public Vst::IComponentHandler3
{
public:
  tresult PLUGIN_API beginEdit(Vst::ParamID) override { return kResultTrue; }
  tresult PLUGIN_API performEdit(Vst::ParamID, Vst::ParamValue) override { return kResultTrue; }
  tresult PLUGIN_API endEdit(Vst::ParamID) override { return kResultTrue; }
  tresult PLUGIN_API restartComponent(int32) override { return kResultTrue; }
  // Needs a parameter id, since it reads through the pointer. Returning null means that no host
  // menu follows, so the test can go on at once.
  Vst::IContextMenu* PLUGIN_API createContextMenu(IPlugView*, const Vst::ParamID* id) override
  {
    menus.push_back(*id);
    return nullptr;
  }
  OBJ_METHODS(FakeComponentHandler, FObject)
  DEFINE_INTERFACES
    DEF_INTERFACE(Vst::IComponentHandler)
    DEF_INTERFACE(Vst::IComponentHandler3)
  END_DEFINE_INTERFACES(FObject)
  REFCOUNT_METHODS(FObject)
  std::vector<Vst::ParamID> menus;
};

// The test delegate, with the X11 context in place of the off-screen one.
class X11Delegate : public TestDelegate
{
public:
  X11Delegate() : TestDelegate(2)
  {
    SetEditorSize(1280, 234);
    GetParam(0)->InitEnum("Soft Clip", 0, {"Off", "On"});
    GetParam(1)->InitEnum("Sample Rate", 2, {"Host", "44.1 kHz (ASR-10)", "35.7 kHz (DP/4)", "29.7 kHz (ASR-10)"});
    // The strip has to be on disk before the layout runs, because the layout loads it by name. Its
    // frames are 28 by 40, the size of the knob's rectangle.
    WriteStrip(ResourceDir() + "/toggle.png", 28, 40, 2);
    layout = [](IGraphics* g)
    {
      g->AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_TRANSLUCENT, COLOR_BLACK, COLOR_BLACK, 20.f);
      g->AttachControl(new KnobControl(IRECT(74, 20, 102, 60), g->LoadBitmap("toggle.png", 2), 0, true));
      g->AttachControl(new Dropdown(IRECT(1075, 24, 1211, 50), 1));
    };
  }
  // Hands a new object to the caller. The resource path lets the layout name the bitmap without
  // its folder.
  IGraphics* CreateGraphics() override
  {
    auto* g = new IGraphicsLinux(*this, 1280, 234, 60, 1.f);
    g->SetResourcePaths({ResourceDir()});
    return g;
  }
};

class X11ViewTest : public x11test::XvfbWindowTest
{
protected:
  void SetUp() override
  {
    XvfbWindowTest::SetUp();
    // When the base set-up has stopped, the window may not be there, so nothing below may touch
    // it.
    if (SetUpStopped())
      return;
    parent = window->window();
    // The callback reads the handler member when it is called, not now, so it needs the fixture to
    // outlive the view.
    view =
      owned(new IGraphicsVST3View(delegate, nullptr, [this] { return static_cast<Vst::IComponentHandler*>(handler); }));
  }
  void TearDown() override
  {
    // Drops the view before the base class takes down what the view's window stands on.
    view = nullptr;
    XvfbWindowTest::TearDown();
  }

  // Sends a real pointer move, press and release through the X server, with a turn after press and
  // release so that the view handles them one by one. The coordinates are those of the screen, and
  // the tests pass the view's own, which works only with the window at the screen's origin.
  void Click(int x, int y, unsigned int button = 1)
  {
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, button, True, CurrentTime);
    Turn();
    XTestFakeButtonEvent(d, button, False, CurrentTime);
    Turn();
    // Far enough apart that two clicks are never one double click.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
  }

  Window parent = 0;
  X11Delegate delegate;
  IPtr<FakeComponentHandler> handler = owned(new FakeComponentHandler);
  // Declared after the delegate and the handler, so it is destroyed before them; it uses both.
  IPtr<IGraphicsVST3View> view;
};
} // namespace

TEST_F(X11ViewTest, RefusesAHostWithoutARunLoop)
{
  IPtr<BareFrame> bare = owned(new BareFrame);
  view->setFrame(bare);
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(delegate.GetUI(), nullptr);
  // A refused attach must leave nothing behind, neither an editor in the delegate nor a child
  // window.
  EXPECT_EQ(Child(), 0u);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
}

TEST_F(X11ViewTest, EmbedsAnXEmbedChildDrivenByTheHostsRunLoop)
{
  ViewRect size;
  view->getSize(&size);
  EXPECT_EQ(size.getWidth(), 1280);
  EXPECT_EQ(size.getHeight(), 234);
  EXPECT_EQ(view->canResize(), kResultFalse);
  ViewRect proposal(0, 0, 5000, 10);
  view->checkSizeConstraint(&proposal);
  // The proposal is clamped on each axis by itself: 5000 comes down to 2560, twice the width of
  // 1280, and 10 goes up to 117, half the height of 234.
  EXPECT_EQ(proposal.getWidth(), 2560);
  EXPECT_EQ(proposal.getHeight(), 117);

  view->setFrame(frame);
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultTrue);
  EXPECT_TRUE(frame->hasEventHandler());
  EXPECT_TRUE(frame->hasTimer());
  // The editor is made for 60 frames a second, and 1000 / 60 cut to whole milliseconds is 16.
  EXPECT_EQ(frame->interval(), 16u);
  Turn();
  const Window child = Child();
  ASSERT_NE(child, 0u);
  XWindowAttributes attrs;
  XGetWindowAttributes(d, child, &attrs);
  EXPECT_EQ(attrs.width, 1280);
  EXPECT_EQ(attrs.map_state, IsViewable);
  const Atom info = XInternAtom(d, "_XEMBED_INFO", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(d, child, info, 0, 2, False, info, &type, &format, &n, &after, &data), Success);
  ASSERT_EQ(n, 2u);
  // Xlib hands out 32-bit property items as an array of long, whatever the size of a long, so the
  // cast must be to long. The second item holds the flags, and its lowest bit says that the window
  // wants to be mapped.
  EXPECT_EQ(reinterpret_cast<long*>(data)[1] & 1, 1) << "the mapped flag";
  XFree(data);

  // A click on the toggle goes through the X server, the run loop and the control.
  Click(88, 40);
  EXPECT_EQ(delegate.GetParam(0)->Value(), 1.0);
  // One click is exactly one gesture. A second begin without its end would leave the host's
  // automation in a touched state.
  EXPECT_EQ(delegate.gestures, (std::vector<std::string>{"begin 0", "end 0"}));
  XImage* image = XGetImage(d, child, 88, 40, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  // The colour is packed with red on top and eight bits a channel, so the comparison needs a
  // screen with that pixel layout.
  const IColor on = FrameColor(2);
  EXPECT_EQ(XGetPixel(image, 0, 0), static_cast<unsigned long>(on.R << 16 | on.G << 8 | on.B))
    << "the window shows frame 2";
  XDestroyImage(image);
  // The right button on it asks the host for its context menu instead.
  view->setFrame(frame);
  Click(88, 40, 3);
  // The menu request names parameter 0, and the value stays at 1.0, so the right button did not
  // also work the toggle.
  EXPECT_EQ(handler->menus, (std::vector<Vst::ParamID>{0}));
  EXPECT_EQ(delegate.GetParam(0)->Value(), 1.0);

  // The menu opens as a window of its own; Escape closes it and ends the edit.
  Click(1140, 37);
  ASSERT_NE(delegate.GetUI()->GetPopupMenuView(), nullptr);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), True, CurrentTime);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Escape), False, CurrentTime);
  Turn();
  EXPECT_EQ(delegate.GetUI()->GetPopupMenuView(), nullptr);
  EXPECT_EQ(delegate.gestures.back(), "end 1");
  // A click on an item chooses it: the menu stands 4 points below the control's bottom-left corner.
  Click(1140, 37);
  ASSERT_NE(delegate.GetUI()->GetPopupMenuView(), nullptr);
  // The control ends at y 50, so the menu starts at 54. One and a half item heights further down
  // is the middle of the second item, which has the value 1.
  Click(1080, 54 + static_cast<int>(PopupMenuView::kItemHeight * 1.5f));
  EXPECT_EQ(delegate.GetUI()->GetPopupMenuView(), nullptr);
  EXPECT_EQ(delegate.GetParam(1)->Value(), 1.0);
  EXPECT_EQ(delegate.gestures.back(), "end 1");

  // Dragging the corner handle asks the host for the scaled size.
  XTestFakeMotionEvent(d, -1, 1275, 229, CurrentTime);
  // The press lands 5 points inside the corner of the 1280 by 234 editor. The move to 1530 gives
  // 1530 / 1275 = 1.2, the scale expected below.
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  Turn();
  XTestFakeMotionEvent(d, -1, 1530, 275, CurrentTime);
  Turn();
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  Turn();
  ASSERT_FALSE(frame->resizes.empty());
  EXPECT_NEAR(delegate.GetUI()->GetDrawScale(), 1.2f, 0.001f);
  EXPECT_EQ(frame->resizes.back().getWidth(), delegate.GetUI()->WindowWidth());
  XGetWindowAttributes(d, child, &attrs);
  EXPECT_EQ(attrs.width, frame->resizes.back().getWidth()) << "the window follows the host's onSize";

  // Removing must undo what attaching did: event handler, timer, editor and child window all go.
  EXPECT_EQ(view->removed(), kResultTrue);
  EXPECT_FALSE(frame->hasEventHandler());
  EXPECT_FALSE(frame->hasTimer());
  EXPECT_EQ(delegate.GetUI(), nullptr);
  XSync(d, False);
  EXPECT_EQ(Child(), 0u);

  // A new view opens at the scale of the close and asks the host for that size.
  view = owned(new IGraphicsVST3View(delegate, nullptr, nullptr));
  view->setFrame(frame);
  // The frame keeps its earlier requests, so only a longer list proves that the new view asked for
  // a size too.
  const size_t before = frame->resizes.size();
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultTrue);
  // The view is new but the delegate is the same, so the scale outlives the view that set it. At
  // 1.2 the width is 1280 * 1.2 = 1536.
  EXPECT_NEAR(delegate.GetUI()->GetDrawScale(), 1.2f, 0.001f);
  ASSERT_GT(frame->resizes.size(), before);
  EXPECT_EQ(frame->resizes.back().getWidth(), 1536);
  Turn();
  XGetWindowAttributes(d, Child(), &attrs);
  EXPECT_EQ(attrs.width, 1536);
  view->removed();
}

TEST_F(X11ViewTest, CopesWithOnSizeBeforeAttachAndAHostThatDroppedItsHandlers)
{
  view->setFrame(frame);
  // With the request refused, the 1000 by 200 given before the attach has to stand, although the
  // editor's own size is 1280 by 234.
  frame->refuseResize = true;
  ViewRect r(0, 0, 1000, 200);
  view->onSize(&r);
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultTrue);
  Turn();
  XWindowAttributes attrs;
  XGetWindowAttributes(d, Child(), &attrs);
  EXPECT_EQ(attrs.width, 1000) << "the window keeps the host's size until the host changes it";
  ASSERT_EQ(frame->resizes.size(), 1u) << "and the view asks for its own";
  EXPECT_EQ(frame->resizes[0].getWidth(), 1280);
  EXPECT_EQ(frame->resizes[0].getHeight(), 234);
  // The host forgets the handlers and destroys its window before it removes the view; removing still works.
  frame->forgetHandlers();
  // Destroying the parent destroys the child inside it too, so removed() meets a window id that
  // the server no longer knows.
  XDestroyWindow(d, parent);
  XSync(d, False);
  EXPECT_EQ(view->removed(), kResultTrue);
  EXPECT_EQ(delegate.GetUI(), nullptr);
}

TEST_F(X11ViewTest, AParentWindowThatDoesNotExistIsRefusedWithoutEndingTheHost)
{
  view->setFrame(frame);
  // A request on an unknown window raises an X error, and Xlib's default handler ends the process
  // on it. The view has to catch this and answer with a plain failure.
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(parent + 0x100000), kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(delegate.GetUI(), nullptr);
  EXPECT_FALSE(frame->hasEventHandler());
  // The same view attaches to a real parent afterwards, so the failed try left no state in the
  // way.
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID), kResultTrue);
  EXPECT_EQ(view->removed(), kResultTrue);
}
