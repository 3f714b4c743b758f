// The display line, the synced/free pairs after layout, and the open and close hooks.
#include <gtest/gtest.h>

#include "OffscreenEditor.h"
#include "public.sdk/source/common/memorystream.h"

using namespace editortest;

namespace
{

// Which knob of each pair is visible: 's' synced, 'f' free, in kPairs order.
std::string Shown(const OffscreenEditor& plug)
{
  std::string shown;
  for (const Pair& pair : kPairs)
  {
    const bool synced = !plug.Bound(pair.synced).IsHidden(), free = !plug.Bound(pair.free).IsHidden();
    // A question mark means that both knobs of a pair are visible or both hidden, so a result of s
    // and f alone also proves that exactly one knob per pair shows.
    shown += synced == free ? '?' : synced ? 's' : 'f';
  }
  return shown;
}

// Gives a test its own settings folder, named after the test, and an editor that is not open yet.
// The folder is chosen first, so it is in place whenever the new instance looks for its file.
class DisplayLine : public ::testing::Test
{
protected:
  void SetUp() override
  {
    settingsFile = UseSettingsFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    plug = MakeEditor();
  }
  // Takes the path of a host's change: it moves the parameter and its control but, unlike a mouse
  // edit, writes no text and swaps no knobs.
  void SetPlain(int paramIdx, double plain)
  {
    plug->setParamNormalized(paramIdx, plug->GetParam(paramIdx)->ToNormalized(plain));
  }
  // Presses the left button at the centre of the control's rectangle. The editor must be open,
  // since the rectangle comes from the attached control.
  void Press(int paramIdx)
  {
    const IRECT& r = plug->Bound(paramIdx).GetRECT();
    plug->UI().OnMouseDown(r.MW(), r.MH(), IMouseMod(true));
  }
  void Release(int paramIdx)
  {
    const IRECT& r = plug->Bound(paramIdx).GetRECT();
    plug->UI().OnMouseUp(r.MW(), r.MH(), IMouseMod(true));
  }
  std::string Text() const { return plug->DisplayLine().GetStr(); }

  std::string settingsFile;
  Steinberg::IPtr<OffscreenEditor> plug;
};
} // namespace

TEST_F(DisplayLine, APressShowsNameValueAndLabelBeforeTheControlReacts)
{
  struct Case
  {
    int param;
    double plain;
    const char* text;
  };
  // The text is name, colon, value, space and label, so a parameter without a label ends in a
  // space. Negative zero must print without its minus sign.
  const Case cases[] = {
    {kInputGain, -3.0, "Input Gain: -3.00 dB"},
    {kLfoRate, 28.0, "LFO Rate: 28.00 "},
    {kDelayLeftTime, 707.0, "Delay Left Time: 707.00 ms"},
    {kLfoPhaseOffset, 90.0, "LFO Phase Offset: 90 deg"},
    {kDryWet, -0.0, "Dry / Wet: 0.00 "},
    {kDelayRightTimeSynced, 18.0, "Delay Right Time: 3/8 "},
  };
  // Both right delay knobs share one rectangle. Turning the switch on before the opening makes the
  // synced one visible, so the last case's press reaches it.
  SetPlain(kDelayRightSync, 1.0);
  plug->Open();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    SetPlain(c.param, c.plain);
    Press(c.param);
    EXPECT_EQ(Text(), c.text);
    Release(c.param);
    EXPECT_EQ(Text(), c.text) << "the release changes nothing";
  }
}

TEST_F(DisplayLine, AToggleClickShowsTheOldValueAtThePressAndTheNewOneAfterIt)
{
  plug->Open();
  plug->Click(kSoftClip);
  // The line already holds the new value once the click is over, so the earlier text is checked
  // from the copy recorded at the press.
  EXPECT_EQ(plug->textsAtPress, (std::vector<std::string>{"Soft Clip: Off "}));
  EXPECT_EQ(Text(), "Soft Clip: On ");
  EXPECT_EQ(plug->GetParam(kSoftClip)->Value(), 1.0);
}

TEST_F(DisplayLine, KnobDragStepsAndADoubleClickShowEachNewValue)
{
  IGraphicsOffscreen& g = plug->Open();
  Press(kInputGain);
  EXPECT_EQ(Text(), "Input Gain: -12.00 dB");
  // Four control heights run the whole 48 dB: 75 units up is a quarter of it.
  g.OnMouseDrag(119.f, 100.f, 0.f, -75.f, IMouseMod(true));
  EXPECT_EQ(Text(), "Input Gain: 0.00 dB");
  // The full range takes 300 units, so 7.5 units are a fortieth of it: 48 / 40 = 1.2 dB above the
  // 0 dB reached before.
  g.OnMouseDrag(119.f, 100.f, 0.f, -7.5f, IMouseMod(true));
  EXPECT_EQ(Text(), "Input Gain: 1.20 dB");
  Release(kInputGain);
  g.OnMouseDblClick(119.f, 147.f, IMouseMod(true));
  EXPECT_EQ(plug->GetParam(kInputGain)->Value(), -12.0);
  EXPECT_EQ(Text(), "Input Gain: -12.00 dB");
}

TEST_F(DisplayLine, EachSyncSwitchEditPicksItsPairsKnob)
{
  plug->Open();
  EXPECT_EQ(Shown(*plug), "ffff");
  // Entry i is the state after switch i is clicked; the switches before it stay on.
  const char* afterOn[] = {"sfff", "ssff", "sssf", "ssss"};
  for (int i = 0; i < 4; ++i)
  {
    plug->Click(kPairs[i].sync);
    EXPECT_EQ(Shown(*plug), afterOn[i]);
  }
  plug->Click(kDelayLeftSync);
  EXPECT_EQ(Shown(*plug), "ssfs");
  EXPECT_EQ(Text(), "Delay Left Sync: Off ");
}

TEST_F(DisplayLine, HostChangesMoveTheControlsButLeaveTheLineAndThePairs)
{
  plug->Open();
  // A press and release give the line a known text, so a host change that wrote to it would be
  // noticed.
  Press(kFeedback);
  Release(kFeedback);
  const std::string before = Text();
  ASSERT_EQ(before, "Feedback: 80.00 ");

  SetPlain(kDelayLeftSync, 1.0);
  SetPlain(kInputGain, 6.0);
  EXPECT_EQ(plug->Bound(kDelayLeftSync).GetValue(), 1.0) << "the switch shows the host's value";
  // Input Gain runs from -24 to 24 dB, so 6 dB is (6 + 24) / 48 = 0.625.
  EXPECT_EQ(plug->Bound(kInputGain).GetValue(), 0.625);
  EXPECT_EQ(Shown(*plug), "ffff");
  EXPECT_EQ(Text(), before);

  // A state load reaches the controls the same way.
  Steinberg::MemoryStream state;
  // The controller interface has a getState and a setState too; this pointer settles that the
  // component's are meant.
  Steinberg::Vst::IComponent* component = plug;
  ASSERT_EQ(component->getState(&state), Steinberg::kResultOk);
  // Both switches are moved away from the saved state, one on and one off, so the load has to
  // change both back.
  SetPlain(kLfoRateSync, 1.0);
  SetPlain(kDelayLeftSync, 0.0);
  // Saving leaves the stream at its end; without the rewind the load would find nothing to read.
  state.seek(0, Steinberg::IBStream::kIBSeekSet, nullptr);
  ASSERT_EQ(component->setState(&state), Steinberg::kResultOk);
  EXPECT_EQ(plug->Bound(kDelayLeftSync).GetValue(), 1.0);
  EXPECT_EQ(plug->Bound(kLfoRateSync).GetValue(), 0.0);
  EXPECT_EQ(Shown(*plug), "ffff");
  EXPECT_EQ(Text(), before);

  // The next opening matches the switches again, with an empty line.
  plug->CloseWindow();
  plug->Open();
  EXPECT_EQ(Shown(*plug), "ffsf");
  EXPECT_EQ(Text(), "");
}

// A list parameter takes the nearest step of a host value; its control must show that step, not the raw value.
TEST_F(DisplayLine, AHostValueBetweenStepsMovesTheControlToTheParametersStep)
{
  struct Case
  {
    int param;
    double host, step;
  };
  // Four entries lie a third apart: 0.4 * 3 = 1.2 rounds to step 1, which is 1/3. A toggle has two
  // steps, so 0.6 rounds to 1.
  const Case cases[] = {
    {kSampleRate, 0.4, 1.0 / 3.0},
    {kSoftClip, 0.6, 1.0},
  };
  plug->Open();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(plug->GetParam(c.param)->GetName());
    plug->setParamNormalized(c.param, c.host);
    ASSERT_EQ(plug->GetParam(c.param)->GetNormalized(), c.step);
    EXPECT_EQ(plug->Bound(c.param).GetValue(), c.step);
  }
}

TEST_F(DisplayLine, NothingIsShownWhileTheEditorIsClosed)
{
  plug->updateDisplayText(kInputGain);
  plug->Open();
  EXPECT_EQ(Text(), "") << "the values pushed at opening write nothing";
  // Sample Rate writes no text even in an open editor, because the menu shows that choice itself.
  plug->updateDisplayText(kSampleRate);
  EXPECT_EQ(Text(), "");
  plug->updateDisplayText(kNumParams);
  plug->updateDisplayText(-1);
  EXPECT_EQ(Text(), "");
  plug->CloseWindow();
  // The controls are gone; the routine must not touch them.
  plug->updateDisplayText(kDelayLeftSync);
  plug->setParamNormalized(kDelayLeftSync, 1.0);
}

TEST_F(DisplayLine, TheScaleAtCloseIsStoredAndUsedAtTheNextOpening)
{
  plug->Open().Resize(1280, 234, 1.5f);
  plug->CloseWindow();
  EXPECT_EQ(ReadFile(settingsFile), "{\"ui_scale\":1.5}");
  EXPECT_EQ(plug->Open().GetDrawScale(), 1.5f);
  EXPECT_EQ(plug->UI().WindowWidth(), 1920);
  plug->CloseWindow();
  auto later = MakeEditor();
  EXPECT_EQ(later->Open().GetDrawScale(), 1.5f) << "a new instance reads it from the settings file";
}

TEST_F(DisplayLine, AKnobDragRedrawsOnlyTheKnobAndTheDisplayLine)
{
  IGraphicsOffscreen& g = plug->Open();
  EXPECT_TRUE(g.OnFrame().Empty()) << "nothing changed since the opening";
  Press(kDelayFeedback);
  // This frame uses up what the press made dirty, so the next one measures the drag alone.
  g.OnFrame();
  g.OnMouseDrag(982.f, 100.f, 0.f, -10.f, IMouseMod(true));
  const IRECT knob = plug->Bound(kDelayFeedback).GetRECT();
  const IRECT line = plug->DisplayLine().GetRECT();
  EXPECT_TRUE(g.OnFrame() == knob.Union(line));
  g.OnMouseDrag(982.f, 100.f, 0.f, -10.f, IMouseMod(true));
  EXPECT_TRUE(g.OnFrame() == knob.Union(line));
  Release(kDelayFeedback);
  EXPECT_TRUE(g.OnFrame() == knob) << "the release redraws the knob only";
  EXPECT_TRUE(g.OnFrame().Empty());
}
