// The editor's controls as the layout makes them, its renders, the info button and the menu.
#include <cairo.h>

#include <typeinfo>

#include <gtest/gtest.h>

#include "OffscreenEditor.h"

using namespace editortest;

namespace
{
// Reads a bitmap control's strip: a pointer to the base's member may be formed from a derived class.
struct BitmapOf : IBitmapBase
{
  static const IBitmap& Of(const IControl* control)
  {
    // The member pointer belongs to IBitmapBase, so it also works on controls that are no
    // BitmapOf. The cast to a reference throws for a control without that base, so this may be
    // called only for rows that name a bitmap.
    return dynamic_cast<const IBitmapBase&>(*control).*(&BitmapOf::mBitmap);
  }
};

// What one attached control must look like. Its place in kLayout is the control's index in the
// editor.
struct Row
{
  const std::type_info& type;
  IRECT rect;
  int param;
  const char* bitmap; // "" for none
};

// The knobs differ only in their left edge: 60 units wide and 75 high, from 110 to 185. Knob(89)
// therefore has its centre at x = 119 and y = 147.5, where several tests press Input Gain.
IRECT Knob(float left)
{
  return IRECT(left, 110.f, left + 60.f, 185.f);
}

const IRECT kWhole(0.f, 0.f, 1280.f, 234.f);
const IRECT kMenu(1075.f, 24.f, 1211.f, 50.f);
// The index GetParamIdx() gives for a control that is bound to no parameter.
constexpr int kNone = -1;

// The order is part of the contract: later rows are drawn above earlier ones, and a test fetches
// the info button as control 30. A synced knob and its free partner share one rectangle, which
// works because one of them is hidden.
const Row kLayout[] = {
  {typeid(IPanelControl), kWhole, kNone, ""},
  {typeid(BackgroundImage), kWhole, kNone, ""},
  {typeid(ITextControl), IRECT(495.f, 24.f, 785.f, 50.f), kNone, ""},
  {typeid(KnobControl), IRECT(74.f, 20.f, 90.f, 80.f), kState, "switch.png"},
  {typeid(KnobControl), IRECT(196.f, 114.f, 220.f, 174.f), kLfoPhase, "switch.png"},
  {typeid(KnobControl), IRECT(264.f, 195.f, 292.f, 235.f), kLfoShSync, "toggle.png"},
  {typeid(KnobControl), IRECT(349.f, 195.f, 377.f, 235.f), kLfoRateSync, "toggle.png"},
  {typeid(TextSliderControl), IRECT(200.f, 196.f, 241.f, 218.f), kLfoShPhaseOffset, ""},
  {typeid(TextSliderControl), IRECT(400.f, 196.f, 441.f, 218.f), kLfoPhaseOffset, ""},
  {typeid(KnobControl), IRECT(794.f, 195.f, 822.f, 235.f), kDelayLeftSync, "toggle.png"},
  {typeid(KnobControl), IRECT(879.f, 195.f, 907.f, 235.f), kDelayRightSync, "toggle.png"},
  {typeid(KnobControl), IRECT(1151.f, 194.f, 1179.f, 234.f), kSoftClip, "toggle.png"},
  {typeid(KnobControl), Knob(89.f), kInputGain, "knob.png"},
  {typeid(KnobControl), Knob(252.f), kLfoShRateSynced, "knob.png"},
  {typeid(KnobControl), Knob(252.f), kLfoShRate, "knob.png"},
  {typeid(KnobControl), Knob(337.f), kLfoRateSynced, "knob.png"},
  {typeid(KnobControl), Knob(337.f), kLfoRate, "knob.png"},
  {typeid(KnobControl), Knob(422.f), kLfoWidth, "knob.png"},
  {typeid(KnobControl), Knob(507.f), kLfoCenter, "knob.png"},
  {typeid(KnobControl), Knob(592.f), kFeedback, "knob.png"},
  {typeid(KnobControl), Knob(677.f), kNotchDepth, "knob.png"},
  {typeid(KnobControl), Knob(782.f), kDelayLeftTimeSynced, "knob.png"},
  {typeid(KnobControl), Knob(782.f), kDelayLeftTime, "knob.png"},
  {typeid(KnobControl), Knob(867.f), kDelayRightTimeSynced, "knob.png"},
  {typeid(KnobControl), Knob(867.f), kDelayRightTime, "knob.png"},
  {typeid(KnobControl), Knob(952.f), kDelayFeedback, "knob.png"},
  {typeid(KnobControl), Knob(1058.f), kDryWet, "knob.png"},
  {typeid(KnobControl), Knob(1143.f), kOutputGain, "knob.png"},
  {typeid(Dropdown), kMenu, kSampleRate, ""},
  {typeid(ITextControl), kMenu, kNone, ""},
  {typeid(IVButtonControl), IRECT(800.f, 23.f, 822.f, 45.f), kNone, ""},
  {typeid(InfoView), kWhole, kNone, ""},
  {typeid(IURLControl), IRECT(), kNone, ""},
};

// Prepares only the settings folder. The tests make their editors themselves, since some must
// write the settings file first and some need a new editor per case.
class EditorLayout : public ::testing::Test
{
protected:
  void SetUp() override
  {
    settingsFile = UseSettingsFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  std::string settingsFile;
};
} // namespace

TEST_F(EditorLayout, AttachesEveryRowInDrawingOrderWithItsRectangleParameterAndBitmap)
{
  auto plug = MakeEditor();
  IGraphicsOffscreen& g = plug->Open();
  EXPECT_EQ(plug->platformFPS, 60);
  EXPECT_EQ(g.Width(), 1280);
  EXPECT_EQ(g.Height(), 234);
  // Stops the test on a different count, because the loop below uses the control's index to read
  // kLayout and could run past its end.
  ASSERT_EQ(g.NControls(), static_cast<int>(std::size(kLayout)));
  for (int i = 0; i < g.NControls(); ++i)
  {
    SCOPED_TRACE("row " + std::to_string(i));
    const IControl* c = g.GetControl(i);
    const Row& row = kLayout[i];
    // Dereferencing gives the object's own class, so a class derived from the expected one does
    // not match.
    EXPECT_EQ(typeid(*c), row.type);
    EXPECT_TRUE(c->GetRECT() == row.rect);
    EXPECT_EQ(c->GetParamIdx(), row.param);
    // Rows without a bitmap must be skipped: their controls need not have a bitmap base, and the
    // cast in Of() would throw.
    if (*row.bitmap)
    {
      const IBitmap& bitmap = BitmapOf::Of(c);
      EXPECT_EQ(bitmap.GetResourceName(), row.bitmap);
      EXPECT_TRUE(bitmap.IsValid()) << "found in the resource folder";
      // N() is the number of frames in the strip: 63 positions for a knob, off and on for a switch
      // or toggle.
      EXPECT_EQ(bitmap.N(), std::string(row.bitmap) == "knob.png" ? 63 : 2);
    }
  }
  EXPECT_EQ(g.GetFontFace("Roboto-Regular") != nullptr, true);
  EXPECT_EQ(g.GetFontFace("TextFont") != nullptr, true);
  // The resize handle is kept apart from the numbered controls, which is why kLayout has no row
  // for it.
  ASSERT_NE(g.GetCornerResizer(), nullptr);

  EXPECT_STREQ(plug->DisplayLine().GetStr(), "");
  EXPECT_TRUE(plug->About().IsHidden());
}

TEST_F(EditorLayout, RendersTheFullEditorAtHalfSingleAndDoubleScale)
{
  for (float scale : {0.5f, 1.f, 2.f})
  {
    SCOPED_TRACE(scale);
    // The scale is read from the file, so it has to be there before the editor opens.
    WriteFile(settingsFile, "{\"ui_scale\":" + std::to_string(scale) + "}");
    auto plug = MakeEditor();
    IGraphicsOffscreen& g = plug->Open();
    EXPECT_EQ(g.GetDrawScale(), scale);
    EXPECT_EQ(cairo_image_surface_get_width(g.GetBackBuffer()), static_cast<int>(1280 * scale));
    // Three characters of the number are enough for the name: 0.500000 gives editor_scale_0.5.png.
    const std::string path = RenderPath("editor_scale_" + std::to_string(scale).substr(0, 3) + ".png");
    EXPECT_TRUE(g.WritePNG(path)) << path;
    // The panel art covers the black backdrop, and the knob row shows its bitmaps.
    const float k = g.GetDrawScale();
    // GetPixel takes positions in the back buffer, so editor units are multiplied by the scale: x
    // = 640 is pixel 320 at half scale and 1280 at double.
    EXPECT_NE(g.GetPixel(static_cast<int>(640 * k), static_cast<int>(100 * k)), COLOR_BLACK);
    EXPECT_NE(g.GetPixel(static_cast<int>(119 * k), static_cast<int>(140 * k)),
              g.GetPixel(static_cast<int>(119 * k), static_cast<int>(100 * k)));
    plug->CloseWindow();
  }
}

TEST_F(EditorLayout, TheStoredScaleIsAppliedWithinHalfToTwice)
{
  // A stored 0 or a value that is no number counts as no scale and gives 1. Other numbers are held
  // to the range, so 3.0 becomes 2 and even -1.0 becomes 0.5.
  const std::pair<const char*, float> cases[] = {{"0", 1.f},     {"1.5", 1.5f},  {"3.0", 2.f},
                                                 {"0.25", 0.5f}, {"-1.0", 0.5f}, {"false", 1.f}};
  for (const auto& [stored, expected] : cases)
  {
    SCOPED_TRACE(stored);
    WriteFile(settingsFile, std::string("{\"ui_scale\":") + stored + "}");
    auto plug = MakeEditor();
    EXPECT_EQ(plug->Open().GetDrawScale(), expected);
  }
}

TEST_F(EditorLayout, EachPairShowsTheKnobItsSwitchSelectsAtLayout)
{
  for (const Pair& pair : kPairs)
    for (double on : {0.0, 1.0})
    {
      SCOPED_TRACE(std::to_string(pair.sync) + (on ? " on" : " off"));
      auto plug = MakeEditor();
      // The switch is set before the opening because a host change to an open editor leaves the
      // pairs as they are.
      plug->setParamNormalized(pair.sync, on);
      plug->Open();
      EXPECT_EQ(plug->Bound(pair.synced).IsHidden(), on == 0.0);
      EXPECT_EQ(plug->Bound(pair.free).IsHidden(), on != 0.0);
    }
}

TEST_F(EditorLayout, TheInfoButtonShowsTheAboutPanelAtThePressAndLooksPressedFor100ms)
{
  auto plug = MakeEditor();
  IGraphicsOffscreen& g = plug->Open();
  IControl& button = *g.GetControl(30);
  // The test sets the editor's clock by hand, in milliseconds. The press falls at 1000, so 1099 is
  // still inside the 100 ms and 1101 is past them; the button is released by the frame that
  // notices this.
  plug->now = 1000.0;
  g.OnMouseDown(811.f, 34.f, IMouseMod(true));
  EXPECT_FALSE(plug->About().IsHidden());
  EXPECT_FALSE(plug->About().getLink()->IsHidden());
  EXPECT_EQ(button.GetValue(), 1.0);
  plug->now = 1099.0;
  g.OnFrame();
  EXPECT_EQ(button.GetValue(), 1.0);
  plug->now = 1101.0;
  g.OnFrame();
  EXPECT_EQ(button.GetValue(), 0.0) << "released whether or not the mouse is still down";
  g.OnMouseUp(811.f, 34.f, IMouseMod(true));
  EXPECT_FALSE(plug->About().IsHidden());
  const std::string path = RenderPath("editor_about.png");
  g.DrawAll();
  EXPECT_TRUE(g.WritePNG(path));

  // A click elsewhere hides it; the next opening starts without it.
  g.OnMouseDown(119.f, 147.f, IMouseMod(true));
  g.OnMouseUp(119.f, 147.f, IMouseMod(true));
  EXPECT_TRUE(plug->About().IsHidden());
  // Leaves the panel showing when the window closes, so the check after the next opening proves
  // that its visibility is not carried over.
  g.OnMouseDown(811.f, 34.f, IMouseMod(true));
  plug->CloseWindow();
  plug->Open();
  EXPECT_TRUE(plug->About().IsHidden());
}

TEST_F(EditorLayout, AClickOnTheMenuTextOpensTheMenuAndLeavesTheDisplayLine)
{
  auto plug = MakeEditor();
  IGraphicsOffscreen& g = plug->Open();
  // Gives the line a text to compare with; an empty line could not show that the menu had cleared
  // it.
  plug->Click(kInputGain);
  const std::string before = plug->DisplayLine().GetStr();
  // This is the centre of kMenu, where a text control lies over the Dropdown with the same
  // rectangle. The press has to reach the Dropdown beneath it.
  g.OnMouseDown(1143.f, 37.f, IMouseMod(true));
  ASSERT_NE(g.GetPopupMenuView(), nullptr);
  EXPECT_EQ(plug->DisplayLine().GetStr(), before);
  g.ClosePopupMenu(1);
  EXPECT_EQ(plug->GetParam(kSampleRate)->Value(), 1.0);
  EXPECT_EQ(plug->DisplayLine().GetStr(), before) << "the menu shows its own choice";
}

namespace
{
// Whether a pixel of exactly this colour lies in the rectangle (editor units) of the back buffer.
bool HasPixel(IGraphicsOffscreen& g, const IRECT& r, const IColor& color)
{
  // Editor units times the scale give buffer pixels. The right and bottom edges are left out: at
  // scale 2 a rectangle from 495 to 785 covers columns 990 to 1569.
  const float k = g.GetDrawScale();
  for (int y = static_cast<int>(r.T * k); y < static_cast<int>(r.B * k); ++y)
    for (int x = static_cast<int>(r.L * k); x < static_cast<int>(r.R * k); ++x)
      if (g.GetPixel(x, y) == color)
        return true;
  return false;
}
} // namespace

TEST_F(EditorLayout, TheDisplayLineIsInTheAccentColourAndTheInfoLabelBlack)
{
  // The search wants an exact colour, and smoothed glyph edges are blended with the background. At
  // double scale the strokes are wide enough to have unblended pixels inside.
  WriteFile(settingsFile, "{\"ui_scale\":2.0}");
  auto plug = MakeEditor();
  IGraphicsOffscreen& g = plug->Open();
  const IRECT line(495.f, 24.f, 785.f, 50.f), button(800.f, 23.f, 822.f, 45.f);
  // Shows that the panel art has no such pixel here, so finding one later proves that text was
  // drawn.
  EXPECT_FALSE(HasPixel(g, line, IColor(255, 168, 239, 175)));
  plug->Click(kFeedback);
  g.OnFrame();
  EXPECT_TRUE(HasPixel(g, line, IColor(255, 168, 239, 175)));
  EXPECT_TRUE(HasPixel(g, button, COLOR_BLACK)) << "the \"i\"";
}

TEST_F(EditorLayout, TheCornerHandleScalesTheSameControlsAndADoubleClickReturnsToOne)
{
  auto plug = MakeEditor();
  IGraphicsOffscreen& g = plug->Open();
  ASSERT_EQ(g.GetCornerResizer()->GetRECT().W(), 20.f) << "20 screen points at scale 1";
  std::vector<IControl*> before;
  for (int i = 0; i < g.NControls(); ++i)
    before.push_back(g.GetControl(i));
  // The pressed point follows the pointer: from 1270 units to 2540 points is scale 2; the rest is clamped.
  g.OnMouseDown(1270.f, 224.f, IMouseMod(true));
  // The new position is the pressed point times 1.5: 1270 becomes 1905 and 224 becomes 336.
  g.OnMouseDrag(1905.f, 336.f, 635.f, 112.f, IMouseMod(true));
  EXPECT_EQ(g.GetDrawScale(), 1.5f);
  g.OnMouseDrag(5000.f, 5000.f, 0.f, 0.f, IMouseMod(true));
  EXPECT_EQ(g.GetDrawScale(), 2.f);
  g.OnMouseUp(5000.f, 5000.f, IMouseMod(true));
  EXPECT_EQ(g.Width(), 1280) << "the layout keeps its units";
  ASSERT_EQ(g.NControls(), static_cast<int>(before.size()));
  for (int i = 0; i < g.NControls(); ++i)
    EXPECT_EQ(g.GetControl(i), before[i]) << "no new layout";
  // At scale 2 the handle's 20 screen points are only 10 units, so (1275, 229) is its centre.
  g.OnMouseDblClick(1275.f, 229.f, IMouseMod(true));
  EXPECT_EQ(g.GetDrawScale(), 1.f);
}
