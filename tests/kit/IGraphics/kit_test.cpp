// The graphics layer on its own: dispatch, scale, resources, timer, menu, links.
#include <cmath>

#include "GraphicsFixture.h"
#include "IControls.h"
#include "OpenURL.h"
#include "PopupMenuView.h"

using namespace gfxtest;

namespace
{
// Fills its bounds with a colour and records the mouse events it gets.
class Probe : public IControl
{
public:
  // Without a paramIdx the probe is bound to no parameter, which decides whether presses open
  // gestures and where right clicks go.
  Probe(const IRECT& r, const IColor& color, int paramIdx = kNoParameter) : IControl(r, paramIdx), mColor(color) {}
  void Draw(IGraphics& g) override { g.FillRect(mColor, mRECT); }
  void OnMouseDown(float, float, const IMouseMod&) override { events.push_back("down"); }
  void OnMouseUp(float, float, const IMouseMod&) override { events.push_back("up"); }
  void OnMouseDrag(float, float, float dX, float dY, const IMouseMod&) override
  {
    // The casts drop the fraction, so a movement of 3.9 would be recorded as 3.
    events.push_back("drag " + std::to_string(int(dX)) + "," + std::to_string(int(dY)));
  }
  void OnMouseWheel(float, float, const IMouseMod&, float) override { events.push_back("wheel"); }
  void OnMouseOver(float x, float y, const IMouseMod& mod) override
  {
    // The flag is read before the base class handles the move, so only the first move onto the
    // control is recorded and later ones inside it are not.
    if (!GetMouseIsOver())
      events.push_back("over");
    IControl::OnMouseOver(x, y, mod);
  }
  void OnMouseOut() override
  {
    events.push_back("out");
    IControl::OnMouseOut();
  }
  std::vector<std::string> events;

private:
  IColor mColor;
};

// Stands in for the window that holds the editor: it keeps the requested sizes and menu calls for
// the test to compare, and resizes nothing.
class RecordingViewHost : public IEditorViewHost
{
public:
  void ResizeView(int w, int h) override { sizes.emplace_back(w, h); }
  void PopupHostContextMenu(int paramIdx, float x, float y) override
  {
    menus.push_back(paramIdx);
    lastX = x;
    lastY = y;
  }
  std::vector<std::pair<int, int>> sizes;
  std::vector<int> menus;
  float lastX = 0.f, lastY = 0.f;
};

// Gives each parameter the range 0 to 100, so a plain value of 50 is 0.5 normalized.
void InitParams(TestDelegate& d)
{
  for (int i = 0; i < d.NParams(); ++i)
    d.GetParam(i)->InitDouble("P", 0.0, 0.0, 100.0, 0.01);
}
} // namespace

// For hue 0.35, saturation 0.7 and lightness 0.8 the chroma is 0.4 * 0.7 = 0.28, so the channels
// run from 0.66 to 0.94. Times 255 that is 168.3 for red and 239.7 for green, and the expected 239
// shows that the fraction is cut, not rounded. With no saturation each channel is the lightness:
// 0.8 * 255 = 204.
TEST(IColor, FromHSLAGivesTheAccentAndGreys)
{
  EXPECT_EQ(IColor::FromHSLA(0.35f, 0.7f, 0.8f, 1.f), IColor(255, 168, 239, 175));
  EXPECT_EQ(IColor::FromHSLA(0.f, 0.f, 0.8f, 1.f), IColor(255, 204, 204, 204));
  EXPECT_EQ(IColor::FromHSLA(0.f, 0.f, 1.f, 1.f), IColor(255, 255, 255, 255));
}

// The probes overlap between x = 50 and 100, and the label, attached last, lies over both. A press
// at x = 75 therefore has three candidates, while x = 125 is covered by the upper probe and the
// label only.
TEST(MouseDispatch, TopmostVisibleControlThatTakesTheMouseGetsThePress)
{
  TestDelegate d(1);
  Probe *bottom = nullptr, *top = nullptr;
  ITextControl* label = nullptr;
  d.layout = [&](IGraphics* g)
  {
    bottom = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(0, 0, 100, 100), COLOR_RED)));
    top = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(50, 0, 150, 100), COLOR_BLUE)));
    label = static_cast<ITextControl*>(g->AttachControl(new ITextControl(IRECT(0, 0, 150, 100), "label")));
  };
  IGraphicsOffscreen& g = d.Open();
  g.OnMouseDown(75, 50, IMouseMod(true));
  g.OnMouseUp(75, 50, IMouseMod(true));
  EXPECT_EQ(top->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(bottom->events.empty()) << "the label above takes no mouse and the lower control is covered";

  top->Hide(true);
  // Hiding changes the picture only with the next frame, so the pixels are read after it.
  g.OnFrame();
  EXPECT_EQ(PixelAt(g, 75, 50), COLOR_RED) << "a hidden control is not drawn";
  EXPECT_EQ(PixelAt(g, 125, 50).A, 0) << "nothing but the hidden control lay there";
  g.OnMouseDown(75, 50, IMouseMod(true));
  EXPECT_EQ(bottom->events, (std::vector<std::string>{"down"})) << "a hidden control is not hit";
  g.OnMouseUp(75, 50, IMouseMod(true));
  g.OnMouseDown(125, 50, IMouseMod(true));
  // The count is still the two events of the first press: neither press made after hiding reached
  // this probe.
  EXPECT_EQ(top->events.size(), 2u);
}

// The parameter indices run against the order of attachment, so "begin 1" proves that the gesture
// names the control's parameter and not its place in the list.
TEST(MouseDispatch, CaptureRunsFromPressToReleaseInsideOneGesture)
{
  TestDelegate d(2);
  InitParams(d);
  Probe *a = nullptr, *b = nullptr;
  d.layout = [&](IGraphics* g)
  {
    a = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(0, 0, 50, 50), COLOR_RED, 1)));
    b = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(50, 0, 100, 50), COLOR_BLUE, 0)));
  };
  IGraphicsOffscreen& g = d.Open();
  g.OnMouseDown(10, 10, IMouseMod(true));
  EXPECT_EQ(d.gestures, (std::vector<std::string>{"begin 1"}));
  // x = 60 lies over the other probe, yet the drags and the release go to the one that was
  // pressed. Once it is released, the wheel at the same point goes to the probe under the pointer.
  g.OnMouseDrag(60, 10, 50, 0, IMouseMod(true));
  g.OnMouseDrag(60, 13, 0, 3, IMouseMod(true));
  g.OnMouseUp(60, 13, IMouseMod(true));
  EXPECT_EQ(a->events, (std::vector<std::string>{"down", "drag 50,0", "drag 0,3", "up"}));
  EXPECT_TRUE(b->events.empty());
  EXPECT_EQ(d.gestures, (std::vector<std::string>{"begin 1", "end 1"}));
  g.OnMouseWheel(60, 10, IMouseMod(), 1.f);
  EXPECT_EQ(b->events, (std::vector<std::string>{"wheel"}));
  EXPECT_EQ(d.gestures.size(), 2u) << "the wheel is no gesture";
}

TEST(MouseDispatch, RightClickOnAParameterOpensTheHostMenuInstead)
{
  TestDelegate d(1);
  InitParams(d);
  RecordingViewHost host;
  Probe *bound = nullptr, *free = nullptr;
  d.layout = [&](IGraphics* g)
  {
    g->SetViewHost(&host);
    bound = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(0, 0, 50, 50), COLOR_RED, 0)));
    free = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(50, 0, 100, 50), COLOR_BLUE)));
  };
  IGraphicsOffscreen& g = d.Open();
  // A draw scale of 2 tells the two coordinate systems apart: the press at (10, 20) in units has
  // to reach the host as (20, 40).
  g.Resize(1280, 234, 2.f);
  // The second flag of IMouseMod is the right button.
  g.OnMouseDown(10, 20, IMouseMod(false, true));
  EXPECT_TRUE(bound->events.empty());
  EXPECT_TRUE(d.gestures.empty());
  EXPECT_EQ(host.menus, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(host.lastX, 20.f) << "view coordinates in screen points";
  EXPECT_FLOAT_EQ(host.lastY, 40.f);
  g.OnMouseDown(60, 20, IMouseMod(false, true));
  EXPECT_EQ(free->events, (std::vector<std::string>{"down"})) << "a control without a parameter gets right clicks";
}

// The second move stays inside the first probe and must add nothing. Crossing to x = 60 ends the
// first hover and starts the next, which ends only when the pointer leaves the whole view.
TEST(MouseDispatch, MouseOverAndOutFollowThePointer)
{
  TestDelegate d(1);
  Probe *a = nullptr, *b = nullptr;
  d.layout = [&](IGraphics* g)
  {
    g->EnableMouseOver(true);
    a = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(0, 0, 50, 50), COLOR_RED)));
    b = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(50, 0, 100, 50), COLOR_BLUE)));
  };
  IGraphicsOffscreen& g = d.Open();
  g.OnMouseOver(10, 10, IMouseMod());
  g.OnMouseOver(20, 10, IMouseMod());
  g.OnMouseOver(60, 10, IMouseMod());
  g.OnMouseOut();
  EXPECT_EQ(a->events, (std::vector<std::string>{"over", "out"}));
  EXPECT_EQ(b->events, (std::vector<std::string>{"over", "out"}));
}

// The resizer works from the ratio of the pointer to the pressed point, both in screen points.
// Mouse positions are passed in units, so the test divides by the scale in force at each step.
TEST(CornerResizer, DragScalesTheDrawScaleWithinLimitsAndDoubleClickResets)
{
  TestDelegate d(1);
  RecordingViewHost host;
  d.layout = [&](IGraphics* g)
  {
    g->SetViewHost(&host);
    g->AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_TRANSLUCENT, COLOR_BLACK, COLOR_BLACK, 20.f);
    g->AttachControl(new Probe(IRECT(0, 0, 1280, 234), COLOR_RED));
  };
  IGraphicsOffscreen& g = d.Open();
  // The handle is tested before the control list.
  EXPECT_EQ(g.GetMouseControl(1275, 229), static_cast<IControl*>(g.GetCornerResizer()));
  // The handle covers the last 20 units of each side, from (1260, 214) to (1280, 234), so this
  // point is inside it.
  g.OnMouseDown(1270, 224, IMouseMod(true));
  // Pointer at 1.5 times the pressed point, in screen points, hence in units at the current scale.
  g.OnMouseDrag(1270 * 1.5f, 224 * 1.5f, 0, 0, IMouseMod(true));
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 1.5f);
  // The scale is 1.5 by now, so three times the pressed point has to be divided by 1.5 to be given
  // in units.
  g.OnMouseDrag(1270 * 3.f / 1.5f, 224 * 3.f / 1.5f, 0, 0, IMouseMod(true));
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 2.f) << "clamped to twice the initial scale";
  g.OnMouseUp(0, 0, IMouseMod(true));
  // 1280 x 234 times 1.5 is 1920 x 351, and times 2 is 2560 x 468. The release at (0, 0) asks for
  // no further size.
  EXPECT_EQ(host.sizes, (std::vector<std::pair<int, int>>{{1920, 351}, {2560, 468}}));
  EXPECT_EQ(cairo_image_surface_get_width(g.GetBackBuffer()), 2560);
  // The handle stays 20 screen points: 10 units at scale 2.
  EXPECT_FLOAT_EQ(g.GetCornerResizer()->GetRECT().L, 1270.f);
  g.OnMouseDblClick(1275, 229, IMouseMod(true));
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 1.f);
  // The lower limit is half the initial scale, so 0.1 becomes 0.5.
  g.Resize(1280, 234, 0.1f);
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 0.5f);
  // Width and height have limits of their own, from half to twice the initial size: 5000 is cut to
  // 2 * 1280 = 2560 and 10 is raised to 234 / 2 = 117.
  g.Resize(5000, 10, 0.5f);
  EXPECT_EQ(g.Width(), 2560);
  EXPECT_EQ(g.Height(), 117);
}

// The strips hold frames stacked downwards: three of 10 x 8 pixels make 10 x 24. The 2x file is 20
// x 48 pixels, which divided by its scale gives the same 10 x 24 units, so layout code need not
// know which variant was loaded.
TEST(Bitmaps, VariantFollowsTheScreenScaleAndSizesStayInUnits)
{
  WriteStrip(ResourceDir() + "/strip.png", 10, 8, 3);
  WriteStrip(ResourceDir() + "/strip@2x.png", 20, 16, 3);
  WriteStrip(ResourceDir() + "/only1x.png", 10, 8, 1);
  TestDelegate d(1);
  IGraphicsOffscreen& g = d.Open();
  IBitmap one = g.LoadBitmap("strip.png", 3);
  EXPECT_EQ(one.GetScale(), 1);
  EXPECT_EQ(one.W(), 10);
  EXPECT_EQ(one.H(), 24);
  EXPECT_EQ(one.FrameHeight(), 8);
  g.SetScreenScale(2.f);
  // A bitmap loaded earlier keeps its variant when the screen scale changes; this call fetches the
  // one that fits the new scale.
  IBitmap two = g.GetScaledBitmap(one);
  EXPECT_EQ(two.GetScale(), 2);
  EXPECT_EQ(two.W(), 10) << "sizes in units do not change with the variant";
  EXPECT_EQ(two.H(), 24);
  EXPECT_EQ(g.LoadBitmap("only1x.png").GetScale(), 1) << "a missing 2x variant falls back to 1x";
  EXPECT_FALSE(g.LoadBitmap("missing.png").IsValid());
  // Comparing the underlying bitmap pointers shows that the 2x file was not decoded a second time.
  EXPECT_EQ(g.LoadBitmap("strip.png", 3).GetAPIBitmap(), two.GetAPIBitmap()) << "taken from the cache";
}

TEST(FrameTimer, ButtonLooksPressedForItsAnimationAndOnlyDirtyRegionsRedraw)
{
  TestDelegate d(1);
  IVButtonControl* button = nullptr;
  int clicks = 0;
  d.layout = [&](IGraphics* g)
  {
    IVStyle style;
    // The two colours make the state readable from one pixel: blue is the resting button, red the
    // pressed one.
    style.colorSpec.mColors[kFG] = COLOR_BLUE;
    style.colorSpec.mColors[kPR] = COLOR_RED;
    style.showLabel = false;
    auto action = [&](IControl* c)
    {
      // The test's own action replaces the default one, so it calls that first to keep the press
      // animation.
      DefaultClickActionFunc(c);
      ++clicks;
    };
    button = static_cast<IVButtonControl*>(
      g->AttachControl(new IVButtonControl(IRECT(0, 0, 20, 20), action, "", style, true, true, EVShape::Rectangle)));
    g->AttachControl(new Probe(IRECT(100, 0, 120, 20), COLOR_GREEN));
  };
  IGraphicsOffscreen& g = d.Open();
  EXPECT_TRUE(g.OnFrame().Empty()) << "nothing changed since the first draw";
  // The delegate's clock is set by hand, in milliseconds, so the animation is tested without
  // waiting: pressed at 1000, still running at 1099, over at 1101.
  d.now = 1000.0;
  g.OnMouseDown(10, 10, IMouseMod(true));
  EXPECT_EQ(clicks, 1);
  const IRECT redrawn = g.OnFrame();
  // Only the button's rectangle comes back; the probe at x = 100 did not change and stays out of
  // the redraw.
  EXPECT_EQ(redrawn, IRECT(0, 0, 20, 20));
  EXPECT_EQ(PixelAt(g, 10, 10), COLOR_RED);
  d.now = 1099.0;
  g.OnFrame();
  EXPECT_EQ(PixelAt(g, 10, 10), COLOR_RED) << "still inside the 100 ms";
  d.now = 1101.0;
  g.OnFrame();
  EXPECT_EQ(PixelAt(g, 10, 10), COLOR_BLUE) << "released once the progress passes 1, mouse still down";
  EXPECT_EQ(button->GetValue(), 0.0);
}

// Both probes share parameter 1, so one update shows both cases: the held probe keeps its value
// and the free one follows. The last argument tells whether the value is normalized.
TEST(Delegate, ValuesFromThePlugInMoveBoundControlsButNotOneHeldByTheMouse)
{
  TestDelegate d(2);
  InitParams(d);
  Probe *a = nullptr, *b = nullptr;
  d.layout = [&](IGraphics* g)
  {
    a = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(0, 0, 50, 50), COLOR_RED, 1)));
    b = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(50, 0, 100, 50), COLOR_BLUE, 1)));
  };
  IGraphicsOffscreen& g = d.Open();
  g.OnMouseDown(10, 10, IMouseMod(true));
  d.SendParameterValueFromDelegate(1, 0.25, true);
  EXPECT_EQ(a->GetValue(), 0.0);
  EXPECT_EQ(b->GetValue(), 0.25);
  g.OnMouseUp(10, 10, IMouseMod(true));
  // A plain 50 in the range 0 to 100 arrives as 0.5. The first probe takes it, as the release made
  // it follow the parameter again.
  d.SendParameterValueFromDelegate(1, 50.0, false);
  EXPECT_EQ(a->GetValue(), 0.5);
}

TEST(OpenURL, OnlyWebAddressesReachTheOpener)
{
  struct Case
  {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case and has to stand at the very start, so a leading
  // dash is refused. An address with nothing after the scheme or with a line break inside is
  // refused as well.
  const Case cases[] = {{"https://kelderan.example/", true}, {"http://a.example/x?y=1", true},
                        {"HTTPS://A.EXAMPLE", true},         {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},      {"https://", false},
                        {"https://a.example/\n--x", false},  {"-https://a.example", false}};
  TestDelegate d(1);
  IGraphicsOffscreen& g = d.Open();
  for (const Case& c : cases)
  {
    // Cleared for each case, so the count shows whether this address alone reached the opener,
    // next to what the call returned.
    d.opened.clear();
    EXPECT_EQ(g.OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(d.opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST(PopupMenu, OpensBelowTheControlAndKeysChooseOrCancel)
{
  TestDelegate d(1);
  InitParams(d);
  Probe* owner = nullptr;
  // The callback captures owner by reference, as the pointer is still null here and is set only
  // when Open runs the layout.
  IPopupMenu menu("Menu",
                  [&](IPopupMenu* m) { owner->events.push_back("chose " + std::to_string(m->GetChosenItemIdx())); });
  for (const char* t : {"one", "two", "three"})
    menu.AddItem(new IPopupMenu::Item(t));
  d.layout = [&](IGraphics* g)
  { owner = static_cast<Probe*>(g->AttachControl(new Probe(IRECT(10.3f, 5, 60, 20.2f), COLOR_RED, 0))); };
  // The fractional edges of the owner and the scale of 1.5 set below make the rounding of the
  // menu's position visible.
  IGraphicsOffscreen& g = d.Open();
  g.Resize(1280, 234, 1.5f);
  g.OnMouseDown(20, 10, IMouseMod(true));
  g.CreatePopupMenu(*owner, menu, owner->GetRECT());
  EXPECT_EQ(g.GetCapturedControl(), nullptr) << "the press gets no release";
  ASSERT_NE(g.GetPopupMenuView(), nullptr);
  EXPECT_FLOAT_EQ(g.GetPopupMenuView()->GetBounds().L, 15.f); // floor(10.3 * 1.5)
  EXPECT_FLOAT_EQ(g.GetPopupMenuView()->GetBounds().T, 35.f); // ceil(20.2 * 1.5) + 4
  // Nothing is highlighted at first: Down gives 0, Down 1, Up 0, and the next Up wraps to the last
  // item, 2.
  g.GetPopupMenuView()->OnKey(EMenuKey::Down);
  g.GetPopupMenuView()->OnKey(EMenuKey::Down);
  g.GetPopupMenuView()->OnKey(EMenuKey::Up);
  g.GetPopupMenuView()->OnKey(EMenuKey::Up);
  EXPECT_EQ(g.GetPopupMenuView()->GetHighlighted(), 2) << "Up wraps round";
  EXPECT_TRUE(g.WritePopupMenuPNG(RenderPath("popup_menu")));
  g.GetPopupMenuView()->OnKey(EMenuKey::Enter);
  EXPECT_EQ(g.GetPopupMenuView(), nullptr);
  EXPECT_EQ(owner->events, (std::vector<std::string>{"down", "chose 2"}));
  // The press began this edit and the menu ended it, since the control itself never saw a release.
  EXPECT_EQ(d.gestures, (std::vector<std::string>{"begin 0", "end 0"}));

  g.CreatePopupMenu(*owner, menu, owner->GetRECT());
  g.GetPopupMenuView()->OnKey(EMenuKey::Escape);
  g.CreatePopupMenu(*owner, menu, owner->GetRECT());
  // A negative x lies left of the menu, in the menu's own coordinates.
  g.GetPopupMenuView()->OnMouseDown(-5, 3);
  EXPECT_EQ(owner->events.size(), 2u) << "Escape and a click outside choose nothing";
  EXPECT_EQ(d.gestures.size(), 4u) << "but still end the edit";
  g.CreatePopupMenu(*owner, menu, owner->GetRECT());
  // One and a half item heights is the middle of the second row, index 1. The press alone chooses;
  // no release is needed.
  g.GetPopupMenuView()->OnMouseMove(5, PopupMenuView::kItemHeight * 1.5f);
  EXPECT_EQ(g.GetPopupMenuView()->GetHighlighted(), 1);
  g.GetPopupMenuView()->OnMouseDown(5, PopupMenuView::kItemHeight * 1.5f);
  EXPECT_EQ(owner->events.back(), "chose 1");
}

namespace
{
// Draws one text, or one blended fill, with what the test gives it.
class Painter : public IControl
{
public:
  using Paint = std::function<void(IGraphics&, const IRECT&)>;
  // The function runs at every draw, so whatever it captures by reference has to outlive the
  // graphics object's last draw.
  Painter(const IRECT& r, Paint paint) : IControl(r), mPaint(std::move(paint)) {}
  void Draw(IGraphics& g) override { mPaint(g, mRECT); }

private:
  Paint mPaint;
};

// The bounding box of every pixel with some ink in the rectangle, in back-buffer pixels.
IRECT InkBounds(IGraphicsOffscreen& g, const IRECT& r)
{
  // Starts empty and grows by one pixel square at a time; without any ink it stays empty, which
  // callers test for. Each square ends at x + 1 and y + 1, so a single pixel has width and height
  // 1.
  IRECT ink;
  for (int y = static_cast<int>(r.T); y < r.B; ++y)
    for (int x = static_cast<int>(r.L); x < r.R; ++x)
      if (g.GetPixel(x, y).A > 0)
        ink = ink.Union(IRECT(x, y, x + 1, y + 1));
  return ink;
}
} // namespace

TEST(Text, AlignmentPlacesTheTextWhereMeasuringSays)
{
  struct Case
  {
    EAlign align;
    EVAlign valign;
  };
  const Case cases[] = {
    {EAlign::Near, EVAlign::Top}, {EAlign::Center, EVAlign::Middle}, {EAlign::Far, EVAlign::Bottom}};
  // The three pairs cover each horizontal and each vertical alignment once, every time with a
  // fresh delegate so that no earlier drawing is left in the buffer.
  for (const Case& c : cases)
  {
    TestDelegate d(1);
    const IRECT box(100, 20, 400, 120);
    const IText text(30.f, COLOR_WHITE, "Roboto-Regular", c.align, c.valign);
    d.layout = [&](IGraphics* g)
    { g->AttachControl(new Painter(box, [&](IGraphics& gr, const IRECT& r) { gr.DrawText(text, "Hxg", r); })); };
    IGraphicsOffscreen& g = d.Open();
    // The measured rectangle is already placed inside the box, so its edges can be compared with
    // the box directly.
    const IRECT m = g.MeasureText(text, "Hxg", box);
    if (c.align == EAlign::Near)
    {
      EXPECT_FLOAT_EQ(m.L, box.L);
    }
    if (c.align == EAlign::Center)
    {
      EXPECT_NEAR(m.MW(), box.MW(), 0.01);
    }
    if (c.align == EAlign::Far)
    {
      EXPECT_FLOAT_EQ(m.R, box.R);
    }
    if (c.valign == EVAlign::Top)
    {
      EXPECT_FLOAT_EQ(m.T, box.T);
    }
    if (c.valign == EVAlign::Middle)
    {
      EXPECT_NEAR(m.MH(), box.MH(), 0.01);
    }
    if (c.valign == EVAlign::Bottom)
    {
      EXPECT_FLOAT_EQ(m.B, box.B);
    }
    const IRECT ink = InkBounds(g, box);
    ASSERT_FALSE(ink.Empty());
    // One pixel of slack on each side allows for antialiased edges that spill over the measured
    // size.
    const IRECT loose(m.L - 1.f, m.T - 1.f, m.R + 1.f, m.B + 1.f);
    EXPECT_TRUE(loose.Intersect(ink) == ink) << "no ink outside the measured rectangle";
    // Containment alone would also hold for a stray dot, so the ink must fill most of the measured
    // width too.
    EXPECT_GT(ink.W(), m.W() * 0.8f);
  }
}

TEST(Drawing, BlendWeightScalesOpacityAndFontsWithoutAFileFallBack)
{
  TestDelegate d(1);
  const IBlend half(EBlend::Default, 0.5f);
  d.layout = [&](IGraphics* g)
  {
    g->AttachControl(
      new Painter(IRECT(0, 0, 10, 10), [&](IGraphics& gr, const IRECT& r) { gr.FillRect(COLOR_WHITE, r, &half); }));
    g->AttachControl(new Painter(IRECT(20, 0, 120, 40), [&](IGraphics& gr, const IRECT& r)
                                 { gr.DrawText(IText(20.f, COLOR_WHITE, "NotLoaded"), "text", r); }));
  };
  IGraphicsOffscreen& g = d.Open();
  // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(g.GetPixel(5, 5).A, 128, 1);
  EXPECT_FALSE(InkBounds(g, IRECT(20, 0, 120, 40)).Empty()) << "an unknown font id draws with the system's sans-serif";
  // A font file that cannot be found makes the load return false.
  EXPECT_FALSE(g.LoadFont("Missing", "no-such-font.ttf"));
}
