#pragma once

#include "IPlugBypassDelay.h"
#include "IPlugVST3.h"
#include "QuarmProcessor.h"

namespace iplug
{
namespace igraphics
{
struct IRECT;
class IBitmap;
class IControl;
class IGraphics;
class ITextControl;
class IVButtonControl;
} // namespace igraphics
} // namespace iplug
class Dropdown;
class InfoView;

// The parameters by index; the order is that of the stored host state.
enum EParamIndex
{
  kInputGain = 0,
  kOutputGain,
  kSampleRate,
  kLfoPhase,
  kLfoShRate,
  kLfoRate,
  kLfoWidth,
  kLfoCenter,
  kFeedback,
  kNotchDepth,
  kDelayLeftTime,
  kDelayRightTime,
  kDelayFeedback,
  kDryWet,
  kState,
  kDelayLeftSync,
  kDelayRightSync,
  kLfoShSync,
  kLfoRateSync,
  kSoftClip,
  kDelayLeftTimeSynced,
  kDelayRightTimeSynced,
  kLfoRateSynced,
  kLfoShRateSynced,
  kLfoShPhaseOffset,
  kLfoPhaseOffset,
  kNumParams
};

// The plug-in: one instance's parameters and engine, between host and engine.
class QuarmEffect : public iplug::IPlugVST3
{
public:
  explicit QuarmEffect(const iplug::InstanceInfo& info);
  ~QuarmEffect() override;

  // The kit's block, its own sample conversions and bypass delay too, in the engine's floating-point mode.
  tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) IPLUG_NONBLOCKING override;

  void OnUIOpen() override;
  void OnUIClose() override;
  void OnParamChange(int paramIdx) override;
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override;
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override;
  iplug::igraphics::IGraphics* CreateGraphics() override;
  void LayoutUI(iplug::igraphics::IGraphics* graphics) override;
  void OnReset() override;
  void ProcessBlock(double** inputs, double** outputs, int nFrames) IPLUG_NONBLOCKING override;

  // Shows an editor edit of the parameter on the display line; a sync switch also picks its pair's knob.
  void updateDisplayText(int paramIdx);

private:
  // Attaches a synced/free knob pair in one rectangle; the switch's value picks the visible one.
  void attachKnobPair(iplug::igraphics::IGraphics* g, const iplug::igraphics::IRECT& bounds,
                      const iplug::igraphics::IBitmap& bitmap, int switchIdx, int syncedIdx, int freeIdx,
                      iplug::igraphics::IControl*& syncedKnob, iplug::igraphics::IControl*& freeKnob);
  // Shows the synced knob while the switch is on, the free knob while it is off.
  void showPair(int switchIdx, double switchValue);

  // Editor members: the controls are the graphics context's; these pointers hold only while mUIOpen.
  float mUIScale;
  iplug::igraphics::ITextControl* mDisplayText;
  Dropdown* mSampleRateMenu;
  InfoView* mInfoView = nullptr;
  iplug::igraphics::IVButtonControl* mInfoButton = nullptr;
  iplug::igraphics::IControl* mDelayLeftTimeKnob = nullptr;
  iplug::igraphics::IControl* mDelayLeftTimeSyncedKnob = nullptr;
  iplug::igraphics::IControl* mDelayRightTimeKnob = nullptr;
  iplug::igraphics::IControl* mDelayRightTimeSyncedKnob = nullptr;
  iplug::igraphics::IControl* mLfoRateKnob = nullptr;
  iplug::igraphics::IControl* mLfoRateSyncedKnob = nullptr;
  iplug::igraphics::IControl* mLfoShRateKnob = nullptr;
  iplug::igraphics::IControl* mLfoShRateSyncedKnob = nullptr;
  bool mUIOpen;
  CQuarm mEngine;
  // Where the engine does not run, the input delayed by the reported latency. Fed on every block, so that a
  // switch between the engine and this line keeps the timing.
  iplug::BypassDelay mPassThrough;
};
