#include "QuarmEffect.h"

#include "FloatingPointMode.h"
#include "Version.h"
#include "config.h"

namespace
{
iplug::Config plugin_config()
{
  return {
    kNumParams,              // parameters
    1,                       // presets: none made, no program list
    "1-2 2-2",               // mono or stereo in, stereo out
    "Vantorel",              // plug-in name
    "Vantorel",              // product name
    "Kelderan",              // maker name
    version::kVendorVersion, // version
    0x56616E74,              // 'Vant'
    0x4B656C64,              // 'Keld'
    0,                       // latency, set when the host initialises
    false,
    false,
    false,
    false, // MIDI in, MIDI out, MPE, state chunks
    0,     // effect
    true,  // editor
    1280,
    234, // editor size
    640,
    2560,
    117,
    468,                     // editor size limits
    false,                   // no resizing from the host
    "com.Kelderan.Vantorel", // bundle identifier
    iplug::kTailInfinite,    // tail: with the feedbacks near 99 the echoes never die out
  };
}
} // namespace

QuarmEffect::QuarmEffect(const iplug::InstanceInfo& info)
: iplug::IPlugVST3(info, plugin_config()), mUIScale(1.0f), mDisplayText(nullptr), mSampleRateMenu(nullptr),
  mUIOpen(false), mEngine(), mPassThrough(2)
{
  GetParam(kInputGain)->InitDouble("Input Gain", -12.0, -24.0, 24.0, 0.01, "dB");
  GetParam(kOutputGain)->InitDouble("Output Gain", 12.0, -24.0, 24.0, 0.01, "dB");
  GetParam(kSampleRate)
    ->InitEnum("Sample Rate", kRate35k7, {"Host", "44.1 kHz (ASR-10)", "35.7 kHz (DP/4)", "29.7 kHz (ASR-10)"});
  GetParam(kLfoPhase)->InitEnum("LFO Phase", 1, {"Out of Phase", "In Phase"});
  GetParam(kLfoShRate)->InitDouble("LFO S&H Rate", 0.0, 0.0, 100.0, 0.01);
  GetParam(kLfoRate)->InitDouble("LFO Rate", 28.0, 0.0, 99.0, 0.01);
  GetParam(kLfoWidth)->InitDouble("LFO Width", 81.18, 0.0, 99.0, 0.01);
  GetParam(kLfoCenter)->InitDouble("LFO Center", 10.0, -99.0, 99.0, 0.01);
  GetParam(kFeedback)->InitDouble("Feedback", 80.0, -99.0, 99.0, 0.01);
  GetParam(kNotchDepth)->InitDouble("Notch Depth", 99.0, -99.0, 99.0, 0.01);
  GetParam(kDelayLeftTime)->InitDouble("Delay Left Time", 707.0, 0.0, 1600.0, 0.01, "ms");
  GetParam(kDelayRightTime)->InitDouble("Delay Right Time", 372.0, 0.0, 1600.0, 0.01, "ms");
  GetParam(kDelayFeedback)->InitDouble("Delay Feedback", 20.0, -99.0, 99.0, 0.01);
  GetParam(kDryWet)->InitDouble("Dry / Wet", 30.0, 0.0, 99.0, 0.01);
  GetParam(kState)->InitEnum("State", 1, {"Bypassed", "On"});
  GetParam(kDelayLeftSync)->InitEnum("Delay Left Sync", 0, {"Off", "On"});
  GetParam(kDelayRightSync)->InitEnum("Delay Right Sync", 0, {"Off", "On"});
  GetParam(kLfoShSync)->InitEnum("LFO S&H Sync", 0, {"Off", "On"});
  GetParam(kLfoRateSync)->InitEnum("LFO Rate Sync", 0, {"Off", "On"});
  GetParam(kSoftClip)->InitEnum("Soft Clip", 0, {"Off", "On"});
  GetParam(kDelayLeftTimeSynced)->InitEnum("Delay Left Time", 18, CQuarm::delayNoteLengthLabels);
  GetParam(kDelayRightTimeSynced)->InitEnum("Delay Right Time", 12, CQuarm::delayNoteLengthLabels);
  GetParam(kLfoRateSynced)->InitEnum("LFO Rate", 12, CQuarm::lfoNoteLengthLabels);
  GetParam(kLfoShRateSynced)->InitEnum("LFO S&H Rate", 26, CQuarm::lfoNoteLengthLabels);
  GetParam(kLfoShPhaseOffset)->InitDouble("LFO S&H Phase Offset", 0.0, 0.0, 360.0, 1.0, "deg");
  GetParam(kLfoPhaseOffset)->InitDouble("LFO Phase Offset", 0.0, 0.0, 360.0, 1.0, "deg");

  mUIScale = conf::get().ui_scale;
}

QuarmEffect::~QuarmEffect() = default;

// The kit does float work of its own around ProcessBlock (32-bit conversions,
// the host-bypass delay) but knows nothing of the engine; the whole block runs
// in the engine's mode here, so the plug-in has one mode whatever the host's.
Steinberg::tresult PLUGIN_API QuarmEffect::process(Steinberg::Vst::ProcessData& data) IPLUG_NONBLOCKING
{
  const ScopedFloatingPointMode mode;
  return iplug::IPlugVST3::process(data);
}

void QuarmEffect::OnParamChange(int paramIdx)
{
  if (paramIdx != kSampleRate)
    return;
  const float mode = static_cast<float>(GetParam(kSampleRate)->Value());
  SetLatency(mode == 0.0f ? 1 : 13);
}

void QuarmEffect::OnReset()
{
  mEngine.init(GetSampleRate(), GetBlockSize());
}

void QuarmEffect::ProcessBlock(double** inputs, double** outputs, int nFrames) IPLUG_NONBLOCKING
{
  // Sized and cleared here on the audio thread, only when the latency changed: the line has a fixed capacity.
  const int latency = GetLatency();
  if (mPassThrough.Length() != latency)
    mPassThrough.Reset(latency);

  const auto normalized = [this](int paramIdx) { return GetParam(paramIdx)->GetNormalized(); };
  const auto continuous = [&](int paramIdx) { return static_cast<float>(normalized(paramIdx)); };
  const auto on = [&](int paramIdx) { return normalized(paramIdx) > 0.5; };
  const auto index = [this](int paramIdx) { return static_cast<int32_t>(GetParam(paramIdx)->Value()); };

  mEngine.lfoInPhase = normalized(kLfoPhase) != 0.0;
  mEngine.lfoShRate = continuous(kLfoShRate);
  mEngine.lfoRate = continuous(kLfoRate);
  mEngine.lfoWidth = continuous(kLfoWidth);
  mEngine.lfoCenter = continuous(kLfoCenter);
  mEngine.feedback = continuous(kFeedback);
  mEngine.notchDepth = continuous(kNotchDepth);
  mEngine.delayLeftTime = continuous(kDelayLeftTime);
  mEngine.delayRightTime = continuous(kDelayRightTime);
  mEngine.delayFeedback = continuous(kDelayFeedback);
  mEngine.dryWet = continuous(kDryWet);
  mEngine.inputGain = continuous(kInputGain);
  mEngine.outputGain = continuous(kOutputGain);
  mEngine.sampleRateMode = index(kSampleRate);
  mEngine.delayLeftSync = on(kDelayLeftSync);
  mEngine.delayRightSync = on(kDelayRightSync);
  mEngine.lfoShSync = on(kLfoShSync);
  mEngine.lfoRateSync = on(kLfoRateSync);
  mEngine.delayLeftNote = index(kDelayLeftTimeSynced);
  mEngine.delayRightNote = index(kDelayRightTimeSynced);
  mEngine.lfoRateNote = index(kLfoRateSynced);
  mEngine.lfoShRateNote = index(kLfoShRateSynced);
  mEngine.softClip = on(kSoftClip);
  mEngine.lfoPhaseOffset = continuous(kLfoPhaseOffset);
  mEngine.lfoShPhaseOffset = continuous(kLfoShPhaseOffset);

  mEngine.tempo = GetTempo();
  mEngine.ppqPosition = GetPPQPos();
  mEngine.transportRunning = GetTransportIsRunning();

  const bool stereoIn = NChannelsConnected(iplug::kInput) == 2;
  for (int i = 0; i < nFrames; ++i)
  {
    outputs[0][i] = inputs[0][i];
    outputs[1][i] = stereoIn ? inputs[1][i] : inputs[0][i];
  }

  if (GetParam(kState)->Value() != 0.0 && GetSampleRate() >= 44100.0)
  {
    mPassThrough.Feed(outputs, 2, nFrames);
    mEngine.process(outputs[0], outputs[1], nFrames);
  }
  else
  {
    mPassThrough.Process(outputs, 2, outputs, 2, nFrames);
  }
}
