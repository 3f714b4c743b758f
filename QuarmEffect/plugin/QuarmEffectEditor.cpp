// The plug-in's editor: its controls, their layout, the display line and the open and close hooks.
#include <string>

#include "CustomControls.h"
#include "IGraphicsLinux.h"
#include "QuarmEffect.h"
#include "config.h"

using namespace iplug::igraphics;
namespace layout = editor_layout;

namespace
{
constexpr int kFramesPerSecond = 60;

// The round "i" button: a white-ish disc without frame or shadow, its label in the text font.
IVStyle InfoButtonStyle()
{
  // Label drawing uses the font loaded in LayoutUI under the name "TextFont", so the two names
  // must stay equal. IColor takes alpha first: the resting white at 100 of 255 is about 39%
  // opaque, the highlight at 150 about 59%.
  IVStyle style;
  style.hideCursor = true;
  style.showLabel = true;
  style.showValue = true;
  style.drawFrame = false;
  style.drawShadows = false;
  style.emboss = false;
  style.roundness = 0.f;
  style.frameThickness = 1.f;
  style.shadowOffset = 3.f;
  style.widgetFrac = 1.f;
  style.angle = 0.f;
  style.colorSpec = DEFAULT_COLOR_SPEC;
  style.colorSpec.mColors[kFG] = IColor(100, 255, 255, 255);
  style.colorSpec.mColors[kHL] = IColor(150, 255, 255, 255);
  style.labelText = IText(22.f, COLOR_BLACK, "TextFont", EAlign::Center, EVAlign::Middle, 0.f);
  style.valueText = DEFAULT_VALUE_TEXT;
  return style;
}

// "Roboto-Regular" is the name LayoutUI gives a font it loads, not a file name; changing it in one
// place only leaves this text without its font.
IText DisplayLineText()
{
  return IText(16.f, EditorColor(editor_colors::kAccent), "Roboto-Regular", EAlign::Center, EVAlign::Middle, 0.f);
}

// The same cut as ProcessBlock makes for the sync switches, so the visible knob of a pair is the
// one the engine follows. Exactly 0.5 counts as off.
bool IsOn(double normalized)
{
  return normalized > 0.5;
}
} // namespace

// Makes the three controls that other methods reach through members, then the graphics context.
// Nothing is attached yet: LayoutUI runs later and hands the controls to the context, which owns
// them from then on.
IGraphics* QuarmEffect::CreateGraphics()
{
  // The click handler captures this and reads mInfoView at the click, so it may be written here
  // although LayoutUI creates that panel later.
  mInfoButton = new IVButtonControl(
    LayoutRect(layout::kInfoButton),
    [this](IControl* button)
    {
      DefaultClickActionFunc(button);
      // The panel shows at the press, not when the button's pressed look ends.
      mInfoView->setVisible(true);
    },
    "i", InfoButtonStyle(), true, true, EVShape::Ellipse);
  mDisplayText = new ITextControl(LayoutRect(layout::kDisplayLine), "", DisplayLineText(), DEFAULT_BGCOLOR);
  mSampleRateMenu = new Dropdown(LayoutRect(layout::kChipRateMenu), kSampleRate);

  // Resources come from the bundle this module was loaded from, then from ~/Music/Vantorel/Resources.
  auto* graphics = new IGraphicsLinux(*this, layout::kWidth, layout::kHeight, kFramesPerSecond, 1.f);
  graphics->SetSharedResourcesSubPath("Vantorel");
  return graphics;
}

// Builds the editor from back to front: a control attached later is drawn over the earlier ones
// and gets the mouse before them. Fonts and bitmaps are loaded ahead of the controls that use
// them.
void QuarmEffect::LayoutUI(IGraphics* g)
{
  g->EnableMouseOver(true);
  // Width and height stay in unscaled units and only the draw scale changes. A stored scale of 0,
  // which a settings file holding false also yields, opens the editor at 1.
  g->Resize(g->Width(), g->Height(), mUIScale == 0.f ? 1.f : mUIScale, true);
  // Dragging the corner changes the draw scale and not the layout; OnUIClose reads that scale back
  // and stores it.
  g->AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_TRANSLUCENT, COLOR_BLACK, COLOR_BLACK, 20.f);
  g->AttachPanelBackground(IPattern(COLOR_BLACK));
  g->LoadFont("Roboto-Regular", "EHSMB.ttf");
  g->LoadFont("TextFont", "TextFont.ttf");
  const IRECT bounds = g->GetBounds();

  // The second argument is the number of frames in the image: 63 for the turning knob, 2 for the
  // off and on pictures. It must match the artwork or the frames are cut in the wrong places.
  const IBitmap knob = g->LoadBitmap("knob.png", 63, false, 0);
  const IBitmap switchBitmap = g->LoadBitmap("switch.png", 2, false, 0);
  const IBitmap toggle = g->LoadBitmap("toggle.png", 2, false, 0);
  g->AttachTextEntryControl();
  const IBitmap background = g->LoadBitmap("bg.png", 1, false, 0);
  const IBitmap smallBackground = g->LoadBitmap("bg_50.png", 1, false, 0);

  g->AttachControl(new BackgroundImage(bounds, {background, smallBackground}));
  g->AttachControl(mDisplayText);
  g->AttachControl(new KnobControl(LayoutRect(layout::kState), switchBitmap, kState, true));
  g->AttachControl(new KnobControl(LayoutRect(layout::kLfoPhase), switchBitmap, kLfoPhase, true));
  g->AttachControl(new KnobControl(LayoutRect(layout::kLfoShSync), toggle, kLfoShSync, true));
  g->AttachControl(new KnobControl(LayoutRect(layout::kLfoRateSync), toggle, kLfoRateSync, true));
  g->AttachControl(new TextSliderControl(LayoutRect(layout::kLfoShPhaseOffset), kLfoShPhaseOffset));
  g->AttachControl(new TextSliderControl(LayoutRect(layout::kLfoPhaseOffset), kLfoPhaseOffset));
  g->AttachControl(new KnobControl(LayoutRect(layout::kDelayLeftSync), toggle, kDelayLeftSync, true));
  g->AttachControl(new KnobControl(LayoutRect(layout::kDelayRightSync), toggle, kDelayRightSync, true));
  g->AttachControl(new KnobControl(LayoutRect(layout::kSoftClip), toggle, kSoftClip, true));

  // Knobs differ only in the left position given here; layout::knobAt supplies the rest of the
  // rectangle.
  const auto knobAt = [](float left) { return LayoutRect(layout::knobAt(left)); };
  const auto attachKnob = [&](float left, int paramIdx)
  { g->AttachControl(new KnobControl(knobAt(left), knob, paramIdx, false)); };
  attachKnob(layout::kInputGainKnob, kInputGain);
  // The argument order is switch, synced parameter, free parameter, then the synced and free
  // pointers. showPair relies on those pointers matching, so swapping one of these orders shows
  // the wrong knob.
  attachKnobPair(g, knobAt(layout::kLfoShRateKnob), knob, kLfoShSync, kLfoShRateSynced, kLfoShRate,
                 mLfoShRateSyncedKnob, mLfoShRateKnob);
  attachKnobPair(g, knobAt(layout::kLfoRateKnob), knob, kLfoRateSync, kLfoRateSynced, kLfoRate, mLfoRateSyncedKnob,
                 mLfoRateKnob);
  attachKnob(layout::kLfoWidthKnob, kLfoWidth);
  attachKnob(layout::kLfoCenterKnob, kLfoCenter);
  attachKnob(layout::kFeedbackKnob, kFeedback);
  attachKnob(layout::kNotchDepthKnob, kNotchDepth);
  attachKnobPair(g, knobAt(layout::kDelayLeftTimeKnob), knob, kDelayLeftSync, kDelayLeftTimeSynced, kDelayLeftTime,
                 mDelayLeftTimeSyncedKnob, mDelayLeftTimeKnob);
  attachKnobPair(g, knobAt(layout::kDelayRightTimeKnob), knob, kDelayRightSync, kDelayRightTimeSynced, kDelayRightTime,
                 mDelayRightTimeSyncedKnob, mDelayRightTimeKnob);
  attachKnob(layout::kDelayFeedbackKnob, kDelayFeedback);
  attachKnob(layout::kDryWetKnob, kDryWet);
  attachKnob(layout::kOutputGainKnob, kOutputGain);

  g->AttachControl(mSampleRateMenu);
  g->AttachControl(mInfoButton);
  // Attached last, so that the panel covers the whole editor, the menu and its own button
  // included.
  mInfoView = new InfoView(bounds);
  g->AttachControl(mInfoView);
}

// Both knobs are always created and share one rectangle, with exactly one hidden. The switch's
// present value decides the first view; the pointers go back through the reference parameters for
// showPair to use on later edits.
void QuarmEffect::attachKnobPair(IGraphics* g, const IRECT& bounds, const IBitmap& bitmap, int switchIdx, int syncedIdx,
                                 int freeIdx, IControl*& syncedKnob, IControl*& freeKnob)
{
  const bool synced = IsOn(GetParam(switchIdx)->GetNormalized());
  syncedKnob = g->AttachControl(new KnobControl(bounds, bitmap, syncedIdx, false));
  syncedKnob->Hide(!synced);
  freeKnob = g->AttachControl(new KnobControl(bounds, bitmap, freeIdx, false));
  freeKnob->Hide(synced);
}

// Takes any parameter index and ignores those that are not one of the four sync switches, so the
// caller need not sort them. The knob pointers are used unchecked: call it only once LayoutUI has
// filled them, which updateDisplayText ensures by testing mUIOpen.
void QuarmEffect::showPair(int switchIdx, double switchValue)
{
  IControl* synced = nullptr;
  IControl* freeKnob = nullptr;
  switch (switchIdx)
  {
    case kDelayLeftSync:
      synced = mDelayLeftTimeSyncedKnob, freeKnob = mDelayLeftTimeKnob;
      break;
    case kDelayRightSync:
      synced = mDelayRightTimeSyncedKnob, freeKnob = mDelayRightTimeKnob;
      break;
    case kLfoShSync:
      synced = mLfoShRateSyncedKnob, freeKnob = mLfoShRateKnob;
      break;
    case kLfoRateSync:
      synced = mLfoRateSyncedKnob, freeKnob = mLfoRateKnob;
      break;
    default:
      return;
  }
  synced->Hide(!IsOn(switchValue));
  freeKnob->Hide(IsOn(switchValue));
}

void QuarmEffect::updateDisplayText(int paramIdx)
{
  // The control pointers are only valid while the editor is open.
  if (!mUIOpen)
    return;
  // Indices outside the parameters name nothing to show.
  if (paramIdx < 0 || paramIdx >= kNumParams)
    return;
  const iplug::IParam* param = GetParam(paramIdx);
  // A sample rate edit leaves the line as it was, but still goes on to showPair, which ignores it.
  if (mDisplayText && paramIdx != kSampleRate)
  {
    std::string value;
    // The false says that the value is in the parameter's own units, the true asks for display
    // texts, so an enum shows its label and not its number. Input Gain at -12 reads as name,
    // colon, value and "dB"; a parameter without a unit leaves a trailing space.
    param->GetDisplay(param->Value(), false, value, true);
    std::string text = std::string(param->GetName()) + ": " + value + " " + param->GetLabel();
    mDisplayText->SetStr(text.c_str());
  }
  // Runs for each edited parameter, not just the switches, and passes the normalised value because
  // IsOn expects 0 to 1.
  showPair(paramIdx, param->GetNormalized());
}

void QuarmEffect::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  // The host hears of the gesture first. The line is then updated at the start of the gesture, so
  // touching a control shows its value before it has moved.
  iplug::IPlugVST3::BeginInformHostOfParamChangeFromUI(paramIdx);
  updateDisplayText(paramIdx);
}

void QuarmEffect::OnParamChangeUI(int paramIdx, iplug::EParamSource source)
{
  // Host, preset and delegate changes move the controls but leave the display line and the pairs.
  if (source == iplug::kUI)
    updateDisplayText(paramIdx);
}

// Brings the controls up to the current parameter values, sent normalised as the true states. The
// flag is raised last, so updateDisplayText does nothing until all of them have been sent.
void QuarmEffect::OnUIOpen()
{
  for (int i = 0; i < kNumParams; ++i)
    SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
  mUIOpen = true;
}

// The flag drops first, so that no later edit notice reaches controls that are going away.
void QuarmEffect::OnUIClose()
{
  mUIOpen = false;
  // Without a graphics context the last known scale is kept and written. The member also serves
  // the next opening of this instance, while the file serves instances constructed later, as it is
  // read in the constructor.
  if (IGraphics* g = GetUI())
    mUIScale = g->GetDrawScale();
  conf::Config config;
  config.ui_scale = mUIScale;
  conf::set(config);
}
