#pragma once

#include "IPlugVST3.h"
#include "QuarmProcessor.h"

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

  void OnParamChange(int paramIdx) override;
  void OnReset() override;
  void ProcessBlock(double** inputs, double** outputs, int nFrames) IPLUG_NONBLOCKING override;

private:
  float mUIScale;
  CQuarm mEngine;
};
