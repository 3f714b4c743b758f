// The editor's own controls, driven and drawn off-screen.
#include <cstring>

#include "CustomControls.h"
#include "GraphicsFixture.h"
#include "PopupMenuView.h"

using namespace gfxtest;

namespace
{
// The enumerator values are the parameter indices the controls are bound to, and the recorded
// gestures spell them as digits: "begin 4" is an edit of kChipRate. Reordering the entries breaks
// those expected strings.
enum Param
{
  kRate,     // continuous 0..99, default 28
  kClip,     // list Off/On, default Off
  kPhase,    // list Out of Phase/In Phase, default In Phase
  kOffset,   // 0..360 in whole degrees
  kChipRate, // the four chip rates, default 2
  // Stays last, so that its value, 5, is the count handed to the TestDelegate constructor.
  kNumTestParams
};

// GoogleTest builds a new fixture for each test, so parameter values and the recorded edits start
// afresh, and a test may change a parameter before it calls Open.
class ControlsTest : public ::testing::Test
{
protected:
  // Parameters and image files are set up here because the layouts, which run later inside Open,
  // bind controls to the first and load the second.
  ControlsTest() : d(kNumTestParams)
  {
    d.GetParam(kRate)->InitDouble("LFO Rate", 28.0, 0.0, 99.0, 0.01, "");
    d.GetParam(kClip)->InitEnum("Soft Clip", 0, {"Off", "On"});
    d.GetParam(kPhase)->InitEnum("LFO Phase", 1, {"Out of Phase", "In Phase"});
    d.GetParam(kOffset)->InitDouble("LFO Phase Offset", 0.0, 0.0, 360.0, 1.0, "deg");
    d.GetParam(kChipRate)->InitEnum("Sample Rate", 2,
                                    {"Host", "44.1 kHz (ASR-10)", "35.7 kHz (DP/4)", "29.7 kHz (ASR-10)"});
    // The frame counts, 63 and 2, must match those given to LoadBitmap in the layouts, and the
    // checks below tell frames apart by their FrameColor.
    WriteStrip(ResourceDir() + "/knob.png", 60, 60, 63);
    WriteStrip(ResourceDir() + "/toggle.png", 28, 40, 2);
  }

  // Opens the editor with the given layout and pushes every value in, as opening does.
  IGraphicsOffscreen& Open(TestDelegate::Layout layout)
  {
    // The layout has to be in place before the delegate opens, as it creates the controls. The
    // values are pushed once those exist, and the frame comes last so that pixels and labels
    // already show the values when the test gets the graphics back.
    d.layout = std::move(layout);
    IGraphicsOffscreen& g = d.Open();
    for (int i = 0; i < d.NParams(); ++i)
      d.SendParameterValueFromDelegate(i, d.GetParam(i)->GetNormalized(), true);
    g.OnFrame();
    return g;
  }

  void DragUp(IGraphics& g, float x, float y, float distance, const IMouseMod& mod)
  {
    g.OnMouseDown(x, y, mod);
    for (int i = 0; i < 10; ++i)
      g.OnMouseDrag(x, y, 0.f, -distance / 10.f, mod);
    g.OnMouseUp(x, y, mod);
  }

  // Its lists of sent values and gestures grow through a whole test, so later checks count
  // everything since the start unless they look at the last entry.
  TestDelegate d;
};

// Draws a given text the way the value field is expected to.
class ReferenceText : public IControl
{
public:
  ReferenceText(const IRECT& r, const char* str) : IControl(r), mStr(str) {}
  void Draw(IGraphics& g) override
  {
    // Size, colour, font and rectangle must all equal what the value field uses, since the two
    // pictures are compared byte for byte. The text rectangle runs 6 units past the control's
    // right edge.
    g.DrawText(IText(14.f, IColor(255, 168, 239, 175), "Roboto-Regular"), mStr.c_str(),
               IRECT(mRECT.L, mRECT.T, mRECT.R + 6.f, mRECT.B));
  }

private:
  std::string mStr;
};

// Compares the raw bytes of two image surfaces, row padding included. The size test comes first
// and short-circuits, so memcmp does not read past the end of a smaller buffer.
bool SamePixels(cairo_surface_t* a, cairo_surface_t* b)
{
  const int size = cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a);
  return size == cairo_image_surface_get_stride(b) * cairo_image_surface_get_height(b) &&
         std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), size) == 0;
}
} // namespace

// The expected frames follow 1 + int(0.5 + value * (frames - 1)). With 63 frames, 0.49 gives
// int(30.88) = 30, so frame 31, and 0.5 gives int(31.5) = 31, so frame 32. With two frames the
// change falls exactly at 0.5.
TEST_F(ControlsTest, KnobAndToggleShowTheFrameOfTheirValue)
{
  // The layout fills these pointers while Open runs, so they may be used only after it returns.
  // The attached controls belong to the graphics and are not deleted here.
  KnobControl *knob = nullptr, *small = nullptr, *toggle = nullptr;
  IGraphicsOffscreen& g = Open(
    [&](IGraphics* g)
    {
      knob = static_cast<KnobControl*>(
        g->AttachControl(new KnobControl(IRECT(89, 110, 149, 185), g->LoadBitmap("knob.png", 63), kRate, false)));
      // Same height as the first knob but 30 wide instead of 60, so the frame shrinks to 30 x 30
      // and covers y 110 to 140 of a control that reaches down to 185.
      small = static_cast<KnobControl*>(
        g->AttachControl(new KnobControl(IRECT(300, 110, 330, 185), g->LoadBitmap("knob.png", 63), kRate, false)));
      toggle = static_cast<KnobControl*>(
        g->AttachControl(new KnobControl(IRECT(400, 20, 428, 80), g->LoadBitmap("toggle.png", 2), kClip, true)));
    });
  struct Case
  {
    double value;
    int knobFrame, toggleFrame;
  };
  for (const Case& c : {Case{0.0, 1, 1}, Case{0.49, 31, 1}, Case{0.5, 32, 2}, Case{1.0, 63, 2}})
  {
    // Sets the controls directly and leaves the parameters alone. The new value becomes visible in
    // the pixels with the OnFrame that follows.
    knob->SetValueFromDelegate(c.value);
    small->SetValueFromDelegate(c.value);
    toggle->SetValueFromDelegate(c.value);
    g.OnFrame();
    EXPECT_EQ(PixelAt(g, 119, 140), FrameColor(c.knobFrame)) << c.value;
    EXPECT_EQ(PixelAt(g, 414, 50), FrameColor(c.toggleFrame)) << c.value;
    // A half-width knob draws the frame at half size from its top-left corner.
    EXPECT_EQ(PixelAt(g, 325, 135), FrameColor(c.knobFrame)) << c.value;
    // At y 145 this point is 5 below the shrunken frame, while still inside the control.
    EXPECT_EQ(PixelAt(g, 315, 145).A, 0) << "the control's height does not stretch the frame";
  }
  // The full-size frame ends at 110 + 60 = 170, so y 175 lies in the empty strip above the
  // control's bottom edge at 185.
  EXPECT_EQ(PixelAt(g, 119, 175).A, 0) << "a 60 x 60 frame leaves the rest of the 75 high knob empty";
  EXPECT_TRUE(g.WritePNG(RenderPath("knob_and_toggle")));
}

TEST_F(ControlsTest, KnobDrawsTheReloadedVariantAtTheSameSize)
{
  // The double-size strip has to exist before the screen scale changes, because that is when the
  // bitmap is loaded again. It has the same 63 frames, so the frame numbers do not change.
  WriteStrip(ResourceDir() + "/knob@2x.png", 120, 120, 63);
  KnobControl* knob = nullptr;
  IGraphicsOffscreen& g = Open(
    [&](IGraphics* g)
    {
      knob = static_cast<KnobControl*>(
        g->AttachControl(new KnobControl(IRECT(0, 0, 60, 75), g->LoadBitmap("knob.png", 63), kRate, false)));
    });
  g.SetScreenScale(2.f);
  knob->SetValueFromDelegate(1.0);
  g.OnFrame();
  // These coordinates are pixels of the back buffer, two per unit. Pixel 119 is the last one of
  // the 120 pixel frame, which shows that it fills exactly 60 x 60 units; row 125, checked next,
  // is already below it.
  EXPECT_EQ(g.GetPixel(119, 119), FrameColor(63));
  EXPECT_EQ(g.GetPixel(100, 125).A, 0);
  // Left behind, the file could be picked up by another test that loads knob.png from the same
  // folder and raises the scale.
  std::remove((ResourceDir() + "/knob@2x.png").c_str());
}

TEST_F(ControlsTest, ToggleClickFlipsZeroToOnAndAnythingElseToOff)
{
  // 0.5 out of 99 is about 0.005 normalized: it draws as off, yet is not exactly 0. The click must
  // therefore send it to 0, where a switch at the half-way point would turn it on. It is set
  // before Open so that the control receives it.
  d.GetParam(kRate)->Set(0.5);
  KnobControl* toggles[3] = {};
  IGraphicsOffscreen& g = Open(
    [&](IGraphics* g)
    {
      const int params[] = {kClip, kPhase, kRate};
      // The toggles start at x 0, 100 and 200, so the presses at 10, 110 and 210 hit kClip, kPhase
      // and kRate in that order.
      for (int i = 0; i < 3; ++i)
        toggles[i] = static_cast<KnobControl*>(g->AttachControl(
          new KnobControl(IRECT(i * 100.f, 0, i * 100.f + 28, 40), g->LoadBitmap("toggle.png", 2), params[i], true)));
    });
  g.OnMouseDown(10, 10, IMouseMod(true));
  EXPECT_FALSE(g.IsCursorHidden()) << "a toggle keeps the pointer";
  g.OnMouseDrag(10, 10, 0, -50, IMouseMod(true));
  g.OnMouseUp(10, 10, IMouseMod(true));
  EXPECT_EQ(d.GetParam(kClip)->Value(), 1.0) << "Off (exactly 0) goes to On, dragging changes nothing";
  g.OnMouseDown(110, 10, IMouseMod(true));
  g.OnMouseUp(110, 10, IMouseMod(true));
  EXPECT_EQ(d.GetParam(kPhase)->Value(), 0.0);
  g.OnMouseDown(210, 10, IMouseMod(true));
  g.OnMouseUp(210, 10, IMouseMod(true));
  EXPECT_EQ(d.GetParam(kRate)->Value(), 0.0) << "any value but 0 goes to the minimum";
  // Sent values are normalized and in click order. The single entry for kClip also proves that the
  // drag in the middle of its click sent nothing.
  EXPECT_EQ(d.sent, (std::vector<std::pair<int, double>>{{kClip, 1.0}, {kPhase, 0.0}, {kRate, 0.0}}));
  EXPECT_EQ(d.gestures, (std::vector<std::string>{"begin 1", "end 1", "begin 2", "end 2", "begin 0", "end 0"}));

  // The wheel moves a toggle one step, and not past its ends.
  g.OnMouseWheel(10, 10, IMouseMod(), 1.f);
  EXPECT_EQ(d.GetParam(kClip)->Value(), 1.0);
  g.OnMouseWheel(10, 10, IMouseMod(), -1.f);
  EXPECT_EQ(d.GetParam(kClip)->Value(), 0.0);
  g.OnMouseWheel(10, 10, IMouseMod(), -1.f);
  EXPECT_EQ(d.GetParam(kClip)->Value(), 0.0);
}

// Each case drags by fractions of the distance that should cover the whole range. For the knob
// that is 300, four times its height of 75, and for the value field 88, four times its height of
// 22. Shift or Ctrl makes the distance ten times longer.
TEST_F(ControlsTest, DragGearingRunsTheWholeRange)
{
  struct Case
  {
    bool valueField;
    IMouseMod mod;
    float fullRange;
  };
  const Case cases[] = {{false, IMouseMod(true), 300.f},
                        {false, IMouseMod(true, false, true), 3000.f},
                        {false, IMouseMod(true, false, false, true), 3000.f},
                        {true, IMouseMod(true), 88.f}};
  for (const Case& c : cases)
  {
    // A delegate of its own gives each case a parameter that starts at 0 and an empty gesture
    // list. The layout holds the case by reference, which is fine because Open runs it within the
    // same loop pass.
    TestDelegate fresh(kNumTestParams);
    fresh.GetParam(kRate)->InitDouble("LFO Rate", 0.0, 0.0, 99.0, 0.01, "");
    fresh.layout = [&](IGraphics* g)
    {
      if (c.valueField)
        g->AttachControl(new TextSliderControl(IRECT(200, 196, 241, 218), kRate));
      else
        g->AttachControl(new KnobControl(IRECT(89, 110, 149, 185), g->LoadBitmap("knob.png", 63), kRate, false));
    };
    IGraphicsOffscreen& g = fresh.Open();
    const float x = c.valueField ? 210.f : 100.f, y = c.valueField ? 200.f : 120.f;
    g.OnMouseDown(x, y, c.mod);
    EXPECT_TRUE(g.IsCursorHidden());
    g.OnMouseDrag(x, y, 0.f, -c.fullRange / 2.f, c.mod);
    EXPECT_NEAR(fresh.GetParam(kRate)->GetNormalized(), 0.5, 1e-4) << c.fullRange;
    g.OnMouseDrag(x, y, 0.f, -c.fullRange / 2.f, c.mod);
    EXPECT_NEAR(fresh.GetParam(kRate)->GetNormalized(), 1.0, 1e-9) << c.fullRange;
    // The parameter is already at the top, so this half range must be thrown away. If the drag
    // kept an unclamped sum it would stand at 1.5, and going down a quarter would leave 1.25,
    // still shown as 1.0 instead of the 0.75 expected below.
    g.OnMouseDrag(x, y, 0.f, -c.fullRange / 2.f, c.mod);
    g.OnMouseDrag(x, y, 0.f, c.fullRange / 4.f, c.mod);
    EXPECT_NEAR(fresh.GetParam(kRate)->GetNormalized(), 0.75, 1e-4) << "clamped at the top, then down again";
    g.OnMouseUp(x, y, c.mod);
    EXPECT_FALSE(g.IsCursorHidden());
    // Four drags between press and release make one edit, so the host sees a single begin and end.
    EXPECT_EQ(fresh.gestures, (std::vector<std::string>{"begin 0", "end 0"}));
  }
}

TEST_F(ControlsTest, WheelStepsAndDoubleClickResets)
{
  // 49.5 of 99 is exactly 0.5 normalized, so one wheel notch of 0.01 must give 0.51.
  d.GetParam(kRate)->Set(49.5);
  IGraphicsOffscreen& g = Open(
    [&](IGraphics* g)
    {
      g->AttachControl(new KnobControl(IRECT(0, 0, 60, 75), g->LoadBitmap("knob.png", 63), kRate, false));
      g->AttachControl(new KnobControl(IRECT(100, 0, 160, 75), g->LoadBitmap("knob.png", 63), kChipRate, false));
      g->AttachControl(new TextSliderControl(IRECT(200, 0, 241, 22), kOffset));
    });
  g.OnMouseWheel(10, 10, IMouseMod(), 1.f);
  EXPECT_NEAR(d.GetParam(kRate)->GetNormalized(), 0.51, 1e-9);
  g.OnMouseWheel(10, 10, IMouseMod(false, false, true), -2.f);
  // Two fine notches of 0.001 down from 0.51. In the parameter's units this is 50.292, which is no
  // multiple of its 0.01 step, so the tight tolerance also shows that the wheel does not round to
  // the step.
  EXPECT_NEAR(d.GetParam(kRate)->GetNormalized(), 0.508, 1e-9) << "Shift gives finer steps";
  g.OnMouseWheel(110, 10, IMouseMod(), 1.f);
  EXPECT_EQ(d.GetParam(kChipRate)->Value(), 3.0) << "a list moves one entry";
  g.OnMouseWheel(110, 10, IMouseMod(), 1.f);
  EXPECT_EQ(d.GetParam(kChipRate)->Value(), 3.0);
  EXPECT_TRUE(d.gestures.empty()) << "the wheel sends no begin or end";

  // Moves the offset away from its default of 0, as otherwise the double click on its field would
  // have nothing to reset. The other two were already moved by the wheel.
  d.GetParam(kOffset)->Set(90.0);
  g.OnMouseDblClick(10, 10, IMouseMod(true));
  g.OnMouseDblClick(110, 10, IMouseMod(true));
  g.OnMouseDblClick(210, 10, IMouseMod(true));
  EXPECT_EQ(d.GetParam(kRate)->Value(), 28.0);
  EXPECT_EQ(d.GetParam(kChipRate)->Value(), 2.0);
  EXPECT_EQ(d.GetParam(kOffset)->Value(), 0.0);
}

TEST_F(ControlsTest, ValueFieldShowsTheParameterValueWithAnApostrophe)
{
  // Draws one control alone in a separate editor, which takes the control over, and returns the
  // picture. The extra reference on the back buffer must be taken before the window closes, so
  // that the surface outlives it; the caller has to release it.
  auto render = [&](IControl* control)
  {
    TestDelegate other(kNumTestParams);
    other.GetParam(kOffset)->InitDouble("LFO Phase Offset", 90.0, 0.0, 360.0, 1.0, "deg");
    other.layout = [&](IGraphics* g) { g->AttachControl(control); };
    other.Open();
    cairo_surface_t* copy = cairo_surface_reference(other.GetUI()->GetBackBuffer());
    other.CloseWindow();
    return copy;
  };
  const IRECT r(200, 196, 241, 218);
  cairo_surface_t* field = render(new TextSliderControl(r, kOffset));
  cairo_surface_t* expected = render(new ReferenceText(r, "90'"));
  cairo_surface_t* wrong = render(new ReferenceText(r, "90"));
  EXPECT_TRUE(SamePixels(field, expected));
  // Guards the comparison itself: if the text were not drawn at all, or the pictures could not be
  // told apart, the match above would prove nothing.
  EXPECT_FALSE(SamePixels(field, wrong));
  cairo_surface_write_to_png(field, RenderPath("value_field").c_str());
  for (cairo_surface_t* s : {field, expected, wrong})
    cairo_surface_destroy(s);
}

// The need is the drawn area, width times height times the scale squared, and a candidate must be
// strictly larger. At scale 1 the need is 1280 x 234 = 299520, just what the small image has, so
// the large one wins. At 0.99 it drops to about 293560 and the small image is enough.
TEST_F(ControlsTest, BackgroundPicksTheSmallestCandidateLargerThanTheDrawnArea)
{
  WriteSolid(ResourceDir() + "/bg.png", 2560, 468, COLOR_RED);
  WriteSolid(ResourceDir() + "/bg_50.png", 1280, 234, COLOR_BLUE);
  BackgroundImage* bg = nullptr;
  BackgroundImage* single = nullptr;
  IGraphicsOffscreen& g = Open(
    [&](IGraphics* g)
    {
      bg = static_cast<BackgroundImage*>(g->AttachControl(
        new BackgroundImage(IRECT(0, 0, 1280, 234), {g->LoadBitmap("bg.png"), g->LoadBitmap("bg_50.png")})));
      // Not attached to the graphics, so the test owns it and deletes it at the end. With a single
      // candidate the choice is the same whether that image exceeds the need or not.
      single = new BackgroundImage(IRECT(0, 0, 1280, 234), {g->LoadBitmap("bg_50.png")});
    });
  EXPECT_EQ(PixelAt(g, 640, 117), COLOR_RED) << "at scale 1 the half-size image's area only equals the need";
  g.Resize(1280, 234, 0.99f);
  g.OnFrame();
  EXPECT_EQ(PixelAt(g, 640, 117), COLOR_BLUE);
  EXPECT_EQ(PixelAt(g, 1279, 233), COLOR_BLUE) << "fitted to the whole rectangle";
  EXPECT_TRUE(g.WritePNG(RenderPath("background_small")));
  g.Resize(1280, 234, 2.f);
  // At scale 2 the need is 2560 x 468, which even the large image merely equals. The fallback is
  // the first in the list, so the order given to the constructor matters.
  EXPECT_EQ(bg->Choose(g.GetDrawScale())->W(), 2560) << "none exceeds: the first";
  g.Resize(1280, 234, 1.f);
  g.SetScreenScale(2.f);
  EXPECT_EQ(bg->Choose(g.GetDrawScale())->W(), 2560) << "the screen's scale plays no part";
  EXPECT_EQ(single->Choose(0.5f)->W(), 1280);
  EXPECT_EQ(single->Choose(2.f)->W(), 1280);
  delete single;
}

TEST_F(ControlsTest, DropdownListsTheTextsAndLabelsTheChoice)
{
  Dropdown* menu = nullptr;
  IGraphicsOffscreen& g =
    Open([&](IGraphics* g)
         { menu = static_cast<Dropdown*>(g->AttachControl(new Dropdown(IRECT(1075, 24, 1211, 50), kChipRate))); });
  ASSERT_EQ(g.NControls(), 2) << "the label is attached right above the menu";
  EXPECT_EQ(g.GetControl(1), menu->getLabel());
  IPopupMenu& items = menu->getMenu();
  EXPECT_STREQ(items.GetTitle(), "Menu");
  ASSERT_EQ(items.NItems(), 4);
  // The label is the item's text cut before the opening bracket. The space in front of the bracket
  // stays, and "Host", having no bracket, is shown whole.
  const char* labels[] = {"Host", "44.1 kHz ", "35.7 kHz ", "29.7 kHz "};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_STREQ(items.GetItem(i)->GetText(), d.GetParam(kChipRate)->GetDisplayText(i));
    EXPECT_EQ(items.GetItem(i)->GetTag(), i);
    EXPECT_EQ(items.GetItem(i)->GetFlags(), IPopupMenu::Item::kNoFlags);
    // Set changes the parameter alone; the send after it is what tells the controls. Open left the
    // label at the default, entry 2, so in every pass the old label differs from the new one and
    // the check for a late update is meaningful.
    d.GetParam(kChipRate)->Set(i);
    d.SendParameterValueFromDelegate(kChipRate, d.GetParam(kChipRate)->GetNormalized(), true);
    EXPECT_STRNE(menu->getLabel()->GetStr(), labels[i]) << "the label follows at the next redraw";
    g.OnFrame();
    EXPECT_STREQ(menu->getLabel()->GetStr(), labels[i]);
  }
  EXPECT_TRUE(g.WritePNG(RenderPath("dropdown")));
}

TEST_F(ControlsTest, ChoosingAnItemSetsTheParameterInsideOneEdit)
{
  IGraphicsOffscreen& g =
    Open([&](IGraphics* g) { g->AttachControl(new Dropdown(IRECT(1075, 24, 1211, 50), kChipRate)); });
  // A press on the label's text reaches the menu below it.
  g.OnMouseDown(1140, 37, IMouseMod(true));
  ASSERT_NE(g.GetPopupMenuView(), nullptr);
  // The menu opens 4 units under the dropdown, whose bottom edge is at 50.
  EXPECT_FLOAT_EQ(g.GetPopupMenuView()->GetBounds().T, 54.f);
  // One and a half item heights down lies in the second row, entry 1. With four entries its
  // normalized value is 1 / (4 - 1), the third that is expected as sent.
  g.GetPopupMenuView()->OnMouseDown(5, PopupMenuView::kItemHeight * 1.5f);
  g.OnMouseUp(1140, 37, IMouseMod(true));
  EXPECT_EQ(d.GetParam(kChipRate)->Value(), 1.0);
  EXPECT_EQ(d.sent, (std::vector<std::pair<int, double>>{{kChipRate, 1.0 / 3.0}}));
  EXPECT_EQ(d.gestures, (std::vector<std::string>{"begin 4", "end 4"}));
  g.OnFrame();
  EXPECT_STREQ(static_cast<ITextControl*>(g.GetControl(1))->GetStr(), "44.1 kHz ");

  // The current entry again: no value is sent, the edit still opens and closes.
  g.OnMouseDown(1140, 37, IMouseMod(true));
  g.GetPopupMenuView()->OnMouseDown(5, PopupMenuView::kItemHeight * 1.5f);
  // Still the one value from the first choice, while the gestures have grown from two to four.
  // Closing by Escape then adds the last two.
  EXPECT_EQ(d.sent.size(), 1u);
  EXPECT_EQ(d.gestures.size(), 4u);
  // Closing without a choice changes nothing, and still ends the edit.
  g.OnMouseDown(1140, 37, IMouseMod(true));
  g.GetPopupMenuView()->OnKey(EMenuKey::Escape);
  EXPECT_EQ(d.GetParam(kChipRate)->Value(), 1.0);
  EXPECT_EQ(d.gestures.back(), "end 4");
  EXPECT_EQ(d.gestures.size(), 6u);
}

TEST_F(ControlsTest, AboutPanelShowsOnButtonHidesOnAnyClickAndItsLinkOpens)
{
  WriteSolid(ResourceDir() + "/bg.png", 1280, 234, COLOR_RED);
  InfoView* info = nullptr;
  KnobControl* knob = nullptr;
  IGraphicsOffscreen& g = Open(
    [&](IGraphics* g)
    {
      // Needed for the pointer check further down, where moving over the link must show the hand.
      g->EnableMouseOver(true);
      g->AttachControl(new BackgroundImage(IRECT(0, 0, 1280, 234), {g->LoadBitmap("bg.png")}));
      knob = static_cast<KnobControl*>(
        g->AttachControl(new KnobControl(IRECT(89, 110, 149, 185), g->LoadBitmap("knob.png", 63), kRate, false)));
      IVStyle style;
      // The action captures the panel pointer by reference, as the panel is created only after the
      // button. It runs at a press, when the layout has finished and the pointer is set. The panel
      // is attached last so that it lies over the button and the knob.
      g->AttachControl(new IVButtonControl(
        IRECT(800, 23, 822, 45),
        [&](IControl* c)
        {
          DefaultClickActionFunc(c);
          info->setVisible(true);
        },
        "i", style, true, true, EVShape::Ellipse));
      info = static_cast<InfoView*>(g->AttachControl(new InfoView(IRECT(0, 0, 1280, 234))));
    });
  IURLControl* link = info->getLink();
  EXPECT_TRUE(info->IsHidden());
  EXPECT_EQ(g.GetControl(g.NControls() - 1), link) << "the link lies right above the panel";
  EXPECT_EQ(PixelAt(g, 10, 10), COLOR_RED) << "hidden: nothing darkened";

  g.OnMouseDown(811, 34, IMouseMod(true));
  EXPECT_FALSE(info->IsHidden()) << "shown at the press";
  g.OnMouseUp(811, 34, IMouseMod(true));
  g.OnFrame();
  EXPECT_EQ(link->GetRECT(), IRECT(240, 60, 1040, 84));
  // Black at alpha 220 leaves 35 of 255 parts of what is beneath, so full red becomes 35.
  EXPECT_EQ(PixelAt(g, 10, 10), IColor(255, 35, 0, 0)) << "red under black at alpha 220";
  EXPECT_TRUE(g.WritePNG(RenderPath("about_panel")));

  // The link opens its address and the panel stays; it looks the same after the click.
  const IColor before = link->CurrentColor();
  g.OnMouseDown(250, 70, IMouseMod(true));
  g.OnMouseUp(250, 70, IMouseMod(true));
  ASSERT_EQ(d.opened.size(), 1u);
  EXPECT_EQ(d.opened[0], link->GetURL());
  EXPECT_FALSE(info->IsHidden());
  EXPECT_EQ(link->CurrentColor(), before);
  g.OnMouseOver(250, 70, IMouseMod());
  EXPECT_EQ(g.GetCursor(), ECursor::HAND);

  // Neither the wheel nor the covered button get through; any click elsewhere hides both.
  g.OnMouseWheel(100, 120, IMouseMod(), 1.f);
  EXPECT_EQ(d.GetParam(kRate)->Value(), 28.0);
  // A right click, placed over the covered button on purpose: if the press went through, the
  // button's action would show the panel again.
  g.OnMouseDown(811, 34, IMouseMod(false, true));
  EXPECT_TRUE(info->IsHidden());
  EXPECT_TRUE(link->IsHidden());
  EXPECT_TRUE(d.sent.empty());
  g.OnMouseUp(811, 34, IMouseMod(false, true));
  g.OnFrame();
  EXPECT_EQ(PixelAt(g, 10, 10), COLOR_RED);

  // The second press of a double click reaches the control now under the pointer.
  info->setVisible(true);
  // Changes the control but not the parameter, which stays at 28. The reset by the double click is
  // recognised by the value it sends, 28 / 99.
  knob->SetValueFromDelegate(0.9);
  g.OnMouseDown(100, 120, IMouseMod(true));
  g.OnMouseUp(100, 120, IMouseMod(true));
  g.OnMouseDblClick(100, 120, IMouseMod(true));
  EXPECT_TRUE(info->IsHidden());
  // One entry in the list means that the first press just closed the panel and did not touch the
  // knob, and that the double click then reset it.
  EXPECT_EQ(d.sent, (std::vector<std::pair<int, double>>{{kRate, 28.0 / 99.0}}));
}

TEST_F(ControlsTest, TestLayoutDrawsTheSameAtEveryDrawScale)
{
  WriteSolid(ResourceDir() + "/bg.png", 1280, 234, IColor(255, 40, 44, 52));
  d.GetParam(kOffset)->Set(90.0);
  IGraphicsOffscreen& g = Open(
    [&](IGraphics* g)
    {
      g->AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_TRANSLUCENT, COLOR_BLACK, COLOR_BLACK, 20.f);
      g->AttachPanelBackground(IPattern(COLOR_BLACK));
      g->AttachControl(new BackgroundImage(g->GetBounds(), {g->LoadBitmap("bg.png")}));
      g->AttachControl(new ITextControl(IRECT(495, 24, 785, 50), "LFO Rate: 28.00 ",
                                        IText(16.f, IColor::FromHSLA(0.35f, 0.7f, 0.8f, 1.f), "Roboto-Regular")));
      g->AttachControl(new KnobControl(IRECT(74, 20, 102, 80), g->LoadBitmap("toggle.png", 2), kClip, true));
      g->AttachControl(new KnobControl(IRECT(89, 110, 149, 185), g->LoadBitmap("knob.png", 63), kRate, false));
      g->AttachControl(new TextSliderControl(IRECT(200, 196, 241, 218), kOffset));
      g->AttachControl(new Dropdown(IRECT(1075, 24, 1211, 50), kChipRate));
      IVStyle style;
      style.drawFrame = style.drawShadows = false;
      style.colorSpec.mColors[kFG] = IColor(100, 255, 255, 255);
      style.labelText = IText(22.f, COLOR_BLACK, "TextFont");
      g->AttachControl(
        new IVButtonControl(IRECT(800, 23, 822, 45), DefaultClickActionFunc, "i", style, true, true, EVShape::Ellipse));
    });
  // Taken at scale 1 and kept for comparison with the same points at scale 2. PixelAt takes layout
  // coordinates, so the points need no conversion after the resize.
  const IColor knobAtOne = PixelAt(g, 119, 140), toggleAtOne = PixelAt(g, 88, 40);
  // The rate's default of 28 gives 28 / 99 * 62 = 17.54, plus 0.5 is 18.04, cut to 18, so frame
  // 19.
  EXPECT_EQ(knobAtOne, FrameColor(1 + static_cast<int>(0.5 + 28.0 / 99.0 * 62)));
  EXPECT_EQ(toggleAtOne, FrameColor(1));
  EXPECT_TRUE(g.WritePNG(RenderPath("test_layout")));
  // The layout size stays 1280 x 234 and the scale alone doubles, which makes the back buffer 2560
  // pixels wide.
  g.Resize(1280, 234, 2.f);
  g.OnFrame();
  EXPECT_EQ(cairo_image_surface_get_width(g.GetBackBuffer()), 2560);
  EXPECT_EQ(PixelAt(g, 119, 140), knobAtOne);
  EXPECT_EQ(PixelAt(g, 88, 40), toggleAtOne);
  EXPECT_TRUE(g.WritePNG(RenderPath("test_layout_2x")));
}
