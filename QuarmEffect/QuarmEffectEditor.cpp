// The plug-in's editor: its controls, their layout, the display line and the open and close hooks.
#include <string>

#include "CustomControls.h"
#include "IGraphicsLinux.h"
#include "QuarmEffect.h"
#include "config.h"

using namespace iplug::igraphics;

namespace
{
constexpr int kEditorWidth = 1280;
constexpr int kEditorHeight = 234;
constexpr int kFramesPerSecond = 60;

// The round "i" button: a white-ish disc without frame or shadow, its label in the text font.
IVStyle InfoButtonStyle()
{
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

IText DisplayLineText()
{
  return IText(16.f, IColor::FromHSLA(0.35f, 0.7f, 0.8f, 1.f), "Roboto-Regular", EAlign::Center, EVAlign::Middle, 0.f);
}

// A switch parameter counts as on strictly above the middle, so 0.5 itself is off.
bool IsOn(double normalized) { return normalized > 0.5; }
} // namespace

// Creates three controls ahead of the layout and keeps them in members. LayoutUI attaches them, so
// it has to run after this method.
IGraphics* QuarmEffect::CreateGraphics()
{
  mInfoButton = new IVButtonControl(
    IRECT(800.f, 23.f, 822.f, 45.f),
    [this](IControl* button) {
      // The lambda captures this, not the panel: mInfoView is assigned later, in LayoutUI, and is
      // read only when the button is pressed.
      DefaultClickActionFunc(button);
      // The panel shows at the press, not when the button's pressed look ends.
      mInfoView->setVisible(true);
    },
    "i", InfoButtonStyle(), true, true, EVShape::Ellipse);
  mDisplayText = new ITextControl(IRECT(495.f, 24.f, 785.f, 50.f), "", DisplayLineText(), DEFAULT_BGCOLOR);
  mSampleRateMenu = new Dropdown(IRECT(1075.f, 24.f, 1211.f, 50.f), kSampleRate);

  // Resources come from the bundle this module was loaded from, then from ~/Music/Vantorel/Resources.
  auto* graphics = new IGraphicsLinux(*this, kEditorWidth, kEditorHeight, kFramesPerSecond, 1.f);
  graphics->SetSharedResourcesSubPath("Vantorel");
  return graphics;
}

// Attaches the controls from back to front, since a later control is drawn over an earlier one.
// The background therefore comes first and the info panel last.
void QuarmEffect::LayoutUI(IGraphics* g)
{
  g->EnableMouseOver(true);
  // A stored scale of 0 cannot size the window and is replaced by 1. Any other value, such as the
  // 1.5 that OnUIClose may have kept, is applied as it is.
  g->Resize(g->Width(), g->Height(), mUIScale == 0.f ? 1.f : mUIScale, true);
  g->AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_TRANSLUCENT, COLOR_BLACK, COLOR_BLACK, 20.f);
  g->AttachPanelBackground(IPattern(COLOR_BLACK));
  // The names given here are the ones the text styles above refer to, so a font renamed in one
  // place must be renamed in the other.
  g->LoadFont("Roboto-Regular", "EHSMB.ttf");
  g->LoadFont("TextFont", "TextFont.ttf");
  const IRECT bounds = g->GetBounds();

  // The number after the file name is the count of frames in the image: 63 positions for a knob,
  // two for a switch or toggle.
  const IBitmap knob = g->LoadBitmap("knob.png", 63, false, 0);
  const IBitmap switchBitmap = g->LoadBitmap("switch.png", 2, false, 0);
  const IBitmap toggle = g->LoadBitmap("toggle.png", 2, false, 0);
  g->AttachTextEntryControl();
  const IBitmap background = g->LoadBitmap("bg.png", 1, false, 0);
  const IBitmap smallBackground = g->LoadBitmap("bg_50.png", 1, false, 0);

  g->AttachControl(new BackgroundImage(bounds, {background, smallBackground}));
  g->AttachControl(mDisplayText);
  g->AttachControl(new KnobControl(IRECT(74.f, 20.f, 90.f, 80.f), switchBitmap, kState, true));
  g->AttachControl(new KnobControl(IRECT(196.f, 114.f, 220.f, 174.f), switchBitmap, kLfoPhase, true));
  g->AttachControl(new KnobControl(IRECT(264.f, 195.f, 292.f, 235.f), toggle, kLfoShSync, true));
  g->AttachControl(new KnobControl(IRECT(349.f, 195.f, 377.f, 235.f), toggle, kLfoRateSync, true));
  g->AttachControl(new TextSliderControl(IRECT(200.f, 196.f, 241.f, 218.f), kLfoShPhaseOffset));
  g->AttachControl(new TextSliderControl(IRECT(400.f, 196.f, 441.f, 218.f), kLfoPhaseOffset));
  g->AttachControl(new KnobControl(IRECT(794.f, 195.f, 822.f, 235.f), toggle, kDelayLeftSync, true));
  g->AttachControl(new KnobControl(IRECT(879.f, 195.f, 907.f, 235.f), toggle, kDelayRightSync, true));
  g->AttachControl(new KnobControl(IRECT(1151.f, 194.f, 1179.f, 234.f), toggle, kSoftClip, true));

  // Knobs share one row and size, so only the left edge varies: 89 gives a rectangle from 89 to
  // 149 across and 110 to 185 down.
  const auto knobAt = [](float left) { return IRECT(left, 110.f, left + 60.f, 185.f); };
  const auto attachKnob = [&](float left, int paramIdx) {
    g->AttachControl(new KnobControl(knobAt(left), knob, paramIdx, false));
  };
  attachKnob(89.f, kInputGain);
  // The synced index and pointer go before the free ones. Swapping either pair would show the
  // wrong knob for the switch position.
  attachKnobPair(g, knobAt(252.f), knob, kLfoShSync, kLfoShRateSynced, kLfoShRate, mLfoShRateSyncedKnob, mLfoShRateKnob);
  attachKnobPair(g, knobAt(337.f), knob, kLfoRateSync, kLfoRateSynced, kLfoRate, mLfoRateSyncedKnob, mLfoRateKnob);
  attachKnob(422.f, kLfoWidth);
  attachKnob(507.f, kLfoCenter);
  attachKnob(592.f, kFeedback);
  attachKnob(677.f, kNotchDepth);
  attachKnobPair(g, knobAt(782.f), knob, kDelayLeftSync, kDelayLeftTimeSynced, kDelayLeftTime, mDelayLeftTimeSyncedKnob,
                 mDelayLeftTimeKnob);
  attachKnobPair(g, knobAt(867.f), knob, kDelayRightSync, kDelayRightTimeSynced, kDelayRightTime,
                 mDelayRightTimeSyncedKnob, mDelayRightTimeKnob);
  attachKnob(952.f, kDelayFeedback);
  attachKnob(1058.f, kDryWet);
  attachKnob(1143.f, kOutputGain);

  g->AttachControl(mSampleRateMenu);
  g->AttachControl(mInfoButton);
  // The panel takes the full editor bounds, so it has to be attached after everything it is meant
  // to cover.
  mInfoView = new InfoView(bounds);
  g->AttachControl(mInfoView);
}

// Stacks two knobs in the same rectangle and hides one of them, so that only the knob matching the
// switch can be seen. The pointers are handed back through the reference arguments because
// showPair needs them to swap the knobs later.
void QuarmEffect::attachKnobPair(IGraphics* g, const IRECT& bounds, const IBitmap& bitmap, int switchIdx, int syncedIdx,
                                 int freeIdx, IControl*& syncedKnob, IControl*& freeKnob)
{
  // The starting choice comes from the parameter itself, so an editor opened with sync already on
  // shows the synced knob at once.
  const bool synced = IsOn(GetParam(switchIdx)->GetNormalized());
  syncedKnob = g->AttachControl(new KnobControl(bounds, bitmap, syncedIdx, false));
  syncedKnob->Hide(!synced);
  freeKnob = g->AttachControl(new KnobControl(bounds, bitmap, freeIdx, false));
  freeKnob->Hide(synced);
}

// Swaps the visible knob of the pair that belongs to a sync switch; an index that is not one of
// the four switches changes nothing. The knobs are used without a null check, so LayoutUI must
// have filled the pointers first.
void QuarmEffect::showPair(int switchIdx, double switchValue)
{
  IControl* synced = nullptr;
  IControl* freeKnob = nullptr;
  switch (switchIdx)
  {
    case kDelayLeftSync: synced = mDelayLeftTimeSyncedKnob, freeKnob = mDelayLeftTimeKnob; break;
    case kDelayRightSync: synced = mDelayRightTimeSyncedKnob, freeKnob = mDelayRightTimeKnob; break;
    case kLfoShSync: synced = mLfoShRateSyncedKnob, freeKnob = mLfoShRateKnob; break;
    case kLfoRateSync: synced = mLfoRateSyncedKnob, freeKnob = mLfoRateKnob; break;
    default: return;
  }
  // The two calls take opposite conditions, so one knob stays visible: a switch value of 1 shows
  // the synced knob and hides the free one.
  synced->Hide(!IsOn(switchValue));
  freeKnob->Hide(IsOn(switchValue));
}

void QuarmEffect::updateDisplayText(int paramIdx)
{
  // The control pointers are only valid while the editor is open.
  if (!mUIOpen) return;
  // Indices outside the parameters name nothing to show.
  if (paramIdx < 0 || paramIdx >= kNumParams) return;
  const iplug::IParam* param = GetParam(paramIdx);
  // The sample rate has its own menu and leaves the display line as it was.
  if (mDisplayText && paramIdx != kSampleRate)
  {
    std::string value;
    // The value is passed in the parameter's own units, hence false for normalized. A parameter
    // named Mix at 50 with the label % would read "Mix: 50 %".
    param->GetDisplay(param->Value(), false, value, true);
    std::string text = std::string(param->GetName()) + ": " + value + " " + param->GetLabel();
    mDisplayText->SetStr(text.c_str());
  }
  // Runs for every valid index, because showPair itself ignores those that are not sync switches.
  showPair(paramIdx, param->GetNormalized());
}

// Updating the line here as well as on a change means that grabbing a control shows its current
// value before it has moved.
void QuarmEffect::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  iplug::IPlugVST3::BeginInformHostOfParamChangeFromUI(paramIdx);
  updateDisplayText(paramIdx);
}

void QuarmEffect::OnParamChangeUI(int paramIdx, iplug::EParamSource source)
{
  // Host, preset and delegate changes move the controls but leave the display line and the pairs.
  if (source == iplug::kUI) updateDisplayText(paramIdx);
}

void QuarmEffect::OnUIOpen()
{
  // Brings the freshly made controls in line with the parameters; the final true marks the values
  // as normalized.
  for (int i = 0; i < kNumParams; ++i)
    SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
  // Set after the loop, so updateDisplayText returns early until all the values have been sent.
  mUIOpen = true;
}

void QuarmEffect::OnUIClose()
{
  // Cleared first, so that updateDisplayText no longer touches control pointers from here on.
  mUIOpen = false;
  // The scale is read while the graphics object can still be reached. Without one, mUIScale keeps
  // its earlier value, and that is what goes into the configuration. LayoutUI uses the same member
  // when the editor opens again.
  if (IGraphics* g = GetUI()) mUIScale = g->GetDrawScale();
  conf::Config config;
  config.ui_scale = mUIScale;
  conf::set(config);
}
