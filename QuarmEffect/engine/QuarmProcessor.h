#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "Espresso.h"
#include "IIRFilter.h"

// Values of the Sample Rate parameter and of CQuarm::sampleRateMode.
enum ESampleRateMode : int
{
  kRateHost = 0,
  kRate44k1,
  kRate35k7,
  kRate29k7,
  kNumSampleRateModes
};

// Label text of a note length a/b ("1/64." for a triplet); the caller owns the array.
char* get_note_length_label(int a, int b, bool triplet);
// Length of a/b in whole notes, two thirds of it for a triplet (single precision).
float get_note_length_duration(int a, int b, bool triplet);

// The effect engine of one plug-in instance: the chip, the resampler around
// it, the filter bank and the mapping of parameter values to chip registers.
// Its entries compute in the engine's own floating-point mode
// (ScopedFloatingPointMode), so their bits do not depend on the caller's.
class CQuarm
{
public:
  static constexpr int kMaxBlockFrames = 32768;
  static constexpr int kHistory = 16;
  static constexpr int kBufferSize = kHistory + kMaxBlockFrames;
  static constexpr int kOversampling = 8;
  static constexpr int kOversampledBufferSize = kOversampling * kMaxBlockFrames;

  static const std::initializer_list<const char*> delayNoteLengthLabels;
  static const float delayNoteLengthDurations[31];
  static const std::initializer_list<const char*> lfoNoteLengthLabels;
  static const float lfoNoteLengthDurations[32];

  CQuarm();
  ~CQuarm();
  CQuarm(const CQuarm&) = delete;
  CQuarm& operator=(const CQuarm&) = delete;

  void init(double sampleRate, int blockSize);
  void resetResamplingBuffers();
  void funkka();
  void process(double* left, double* right, int frames);

  float lfoPeriodTable[101];
  float shPeriodTable[102];
  float mixLawTable[129];
  espresso_t chip;
  int32_t controlRegisters[14];
  float initialLfoWidth;
  float initialLfoCenter;

  // Inputs, written by the plug-in before every block.
  bool lfoInPhase;
  float lfoShRate;
  float lfoRate;
  float lfoWidth;
  float lfoCenter;
  float feedback;
  float notchDepth;
  float delayLeftTime;
  float delayRightTime;
  float delayFeedback;
  float dryWet;
  float inputGain;
  float outputGain;
  int32_t sampleRateMode;
  bool delayLeftSync;
  bool delayRightSync;
  bool lfoShSync;
  bool lfoRateSync;
  int32_t delayLeftNote;
  int32_t delayRightNote;
  int32_t lfoRateNote;
  int32_t lfoShRateNote;
  float lfoPhaseOffset;
  float lfoShPhaseOffset;
  bool softClip;
  bool transportRunning;
  double ppqPosition;
  double tempo;

  double hostSampleRate;
  std::unique_ptr<float[]> inputBufferLeft;
  std::unique_ptr<float[]> inputBufferRight;
  std::unique_ptr<float[]> chipBufferLeft;
  std::unique_ptr<float[]> chipBufferRight;
  std::unique_ptr<float[]> chipDryBufferLeft;
  std::unique_ptr<float[]> chipDryBufferRight;
  std::unique_ptr<float[]> oversampledDryBufferLeft;
  std::unique_ptr<float[]> oversampledDryBufferRight;
  std::unique_ptr<float[]> oversampledWetBufferLeft;
  std::unique_ptr<float[]> oversampledWetBufferRight;
  float prevInputLeft;
  float prevInputRight;
  float prevInputGain;
  float prevOutputGain;
  float prevDryGain;
  float prevWetGain;
  float prevLfoPhaseOffset;
  float prevShNoteDuration;
  float prevShPhaseOffset;
  uint32_t shCounterStart;
  bool prevTransportRunning;
  double inputPosition;
  double outputPosition;
  int32_t chipSampleCount;
  double sincWindow[15];
  double chipRates[kNumSampleRateModes];
  int32_t prevSampleRateMode;
  IIRFilter filters;

private:
  // What the control mapping works out once per block.
  struct BlockControls
  {
    double chipRate;
    double lfoIncrement;  // radians per chip sample
    uint32_t shCounter;   // the engine's sample-and-hold counter
    uint32_t shIncrement; // its increment per chip sample
    double delayLeft;     // chip samples
    double delayRight;
    float gainIn;
    float gainOut;
    float dry;
    float wet;
  };

  static float linearGain(float normalised);
  int activeSampleRateMode() const;
  void processPart(double* left, double* right, int frames);
  void applyInputStage(double* left, double* right, int frames, float gainIn);
  void checkSampleRateMode(int mode, double chipRate);
  void applyOutputStage(double* left, double* right, int frames, float gainOut);

  // Control mapping.
  void setUpLfo(BlockControls& block);
  void setUpSampleAndHold(BlockControls& block);
  void setDelayTimes(BlockControls& block) const;
  void writeControlRegisters(const BlockControls& block);
  void setMixGains(BlockControls& block) const;
  void retrigger(BlockControls& block);
  void storeBlockEnd(const BlockControls& block);

  // Signal path.
  void runHostRatePath(double* left, double* right, int frames, BlockControls& block);
  void runResamplingPath(double* left, double* right, int frames, BlockControls& block);
  int interpolateInput(int frames, double chipRate);
  void runChipLoop(int chipSamples, BlockControls& block);
  void interpolateOutput(int frames, int chipSamples, double chipRate);
  void decimateAndMix(double* left, double* right, int frames, const BlockControls& block);
  void keepHistory(int frames, int chipSamples);
};
