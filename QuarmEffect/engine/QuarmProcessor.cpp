#include "QuarmProcessor.h"

#include <algorithm>
#include <iterator>

#include "ChipSamples.h"
#include "EspressoOps.h"
#include "FloatingPointMode.h"
#include "Pi.h"
#include "ProgramRegisters.h"

using namespace espresso_program;

namespace
{
// LFO period in seconds per LFO Rate step; the last entry repeats so that an
// interpolating lookup at the top stays inside.
// clang-format off
constexpr float kLfoPeriods[101] = {
  298.5f, 182.96f, 133.67f, 98.85f, 77.74f, 64.25f, 52.7f, 44.685f, 38.87f, 33.53f,
  29.492f, 25.876f, 23.088f, 20.767f, 18.671f, 16.769f, 15.213f, 13.787f, 12.609f, 11.531f,
  10.536f, 9.705f, 8.943f, 8.245f, 7.605f, 7.06f, 6.53f, 6.044f, 5.629f, 5.233f,
  4.868f, 4.54f, 4.229f, 3.946f, 3.689f, 3.448f, 3.226f, 3.024f, 2.831f, 2.658f,
  2.492f, 2.338f, 2.199f, 2.065f, 1.942f, 1.826f, 1.717f, 1.619f, 1.525f, 1.438f,
  1.354f, 1.278f, 1.205f, 1.138f, 1.074f, 1.015f, 0.9585f, 0.906f, 0.856f, 0.8095f,
  0.766f, 0.724f, 0.6856f, 0.6492f, 0.6144f, 0.5822f, 0.5514f, 0.522f, 0.4948f, 0.469f,
  0.4447f, 0.4216f, 0.3999f, 0.3793f, 0.3598f, 0.3414f, 0.324f, 0.3076f, 0.292f, 0.2772f,
  0.2633f, 0.2502f, 0.2377f, 0.2258f, 0.2144f, 0.2039f, 0.1938f, 0.18415f, 0.17515f, 0.1666f,
  0.1584f, 0.1506f, 0.1433f, 0.1363f, 0.12975f, 0.12335f, 0.11745f, 0.11175f, 0.1064f, 0.1013f,
  0.1013f,
};
// clang-format on

// Sample-and-hold period in seconds per LFO S&H Rate step.
// clang-format off
constexpr float kShPeriods[102] = {
  150.2f, 93.9f, 58.7f, 42.7f, 31.31f, 24.72f, 20.42f, 16.77f, 14.23f, 12.36f,
  10.67f, 9.393f, 8.42f, 7.338f, 6.615f, 5.945f, 5.336f, 4.815f, 4.389f, 4.014f,
  3.669f, 3.3545f, 3.0895f, 2.8465f, 2.624f, 2.4208f, 2.2471f, 2.0781f, 1.9247f, 1.7925f,
  1.6654f, 1.55f, 1.4451f, 1.3457f, 1.2557f, 1.1741f, 1.0973f, 1.0276f, 0.9624f, 0.9014f,
  0.8462f, 0.7933f, 0.7443f, 0.6999f, 0.6577f, 0.618f, 0.5812f, 0.5473f, 0.5155f, 0.4857f,
  0.4573f, 0.4313f, 0.407f, 0.3837f, 0.3621f, 0.3421f, 0.323f, 0.2991f, 0.2883f, 0.27255f,
  0.25775f, 0.2437f, 0.23067f, 0.21823f, 0.20662f, 0.19561f, 0.18519f, 0.17543f, 0.16625f, 0.15749f,
  0.14929f, 0.14154f, 0.13419f, 0.12727f, 0.12073f, 0.11455f, 0.10869f, 0.10315f, 0.09793f, 0.09296f,
  0.08827f, 0.08382f, 0.07962f, 0.07564f, 0.07187f, 0.06829f, 0.0649f, 0.06168f, 0.05864f, 0.05575f,
  0.05301f, 0.05041f, 0.04795f, 0.04561f, 0.04339f, 0.04128f, 0.03928f, 0.03738f, 0.03557f, 0.03386f,
  0.03223f, 0.03223f,
};
// clang-format on

// Dry and wet gain curve of the Dry / Wet control (plateaus and all).
// clang-format off
constexpr float kMixLaw[129] = {
  0.0f, 0.0003175982f, 0.0004194371f, 0.0005534354f, 0.0007219624f,
  0.0009785814f, 0.001258829f, 0.001619351f, 0.002073422f, 0.002681688f,
  0.003469913f, 0.004450565f, 0.005788746f, 0.007506518f, 0.009762519f,
  0.01264559f, 0.01640704f, 0.01867629f, 0.02125979f, 0.02418559f,
  0.02751113f, 0.03131279f, 0.03561152f, 0.04054497f, 0.04612172f,
  0.05249274f, 0.05975092f, 0.06800777f, 0.07742707f, 0.08812828f,
  0.1002907f, 0.1141649f, 0.1299255f, 0.1342222f, 0.1386139f,
  0.1479081f, 0.1577855f, 0.1629679f, 0.168335f, 0.1796155f,
  0.1916282f, 0.2044232f, 0.2180994f, 0.2326583f, 0.2482125f,
  0.2648091f, 0.2825061f, 0.301405f, 0.3215624f, 0.3430912f,
  0.3660567f, 0.3905753f, 0.4166915f, 0.4445451f, 0.474284f,
  0.5060143f, 0.5060022f, 0.5398709f, 0.5760218f, 0.6145746f,
  0.6347935f, 0.6557301f, 0.6773425f, 0.6996685f, 0.6996825f,
  0.6996888f, 0.7227212f, 0.7227346f, 0.7227566f, 0.7227654f,
  0.7227765f, 0.7464316f, 0.7464445f, 0.7464659f, 0.7464745f,
  0.7465016f, 0.7709752f, 0.7709854f, 0.7709911f, 0.7710132f,
  0.7710232f, 0.7963727f, 0.7963735f, 0.7963775f, 0.7963789f,
  0.7963818f, 0.7963863f, 0.8226295f, 0.8226309f, 0.8226393f,
  0.8226552f, 0.822679f, 0.8226813f, 0.849786f, 0.8498171f,
  0.8498197f, 0.8498258f, 0.8498453f, 0.8498543f, 0.8498556f,
  0.8498561f, 0.8778551f, 0.8778589f, 0.8778598f, 0.8778744f,
  0.8778953f, 0.8779089f, 0.9068569f, 0.906877f, 0.9069046f,
  0.9069237f, 0.9069486f, 0.9368738f, 0.9368864f, 0.9369196f,
  0.9369458f, 0.9369608f, 0.9678853f, 0.9679181f, 0.9679219f,
  0.9679267f, 0.9679453f, 0.9998479f, 0.9998856f, 0.9999248f,
  0.9999543f, 0.9999832f, 1.0f, 1.0f,
};
// clang-format on

// The chip register of each control, in EControl order.
constexpr int32_t kControlRegisters[kNumControls] = {
  kLfoIncrement,     kShIncrement,
  kFeedback,         kNotchDepth,
  kLfoWidth,         kLfoCenter,
  kLfoPhaseMode,     kDelayFeedback,
  kOscillatorSine,   kOscillatorCosine,
  kLeftCoefficient,  kLeftNegatedCoefficient,
  kRightCoefficient, kRightNegatedCoefficient,
};

// The window of the 15-tap input interpolator: a raised-cosine taper over the
// three outer taps at each end; its two ends differ in the last digits.
// clang-format off
constexpr double kSincWindow[15] = {
  0.14644660940672624, 0.4999999999999999, 0.8535533905932737,
  1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
  0.8535533905932735, 0.5000000000000002, 0.1464466094067267,
};
// clang-format on

// The program's initial register image: constants, delay-tap offsets and the
// oscillator's start at the sine's positive peak. Offsets are 32 units a word.
constexpr struct
{
  int reg;
  uint64_t word;
} kProgramImage[] = {
  {kOscillatorSine, 0x7ffffe}, // amplitude 8388606
  {kOscillatorCosine, 0},
  {kLeftTapOffset, 0x29e200},                                           // 85776 words
  {kTapLowPass, 0x400000},                                              // 0.5
  {kShSmoothingInput, 0xff5c28},                                        // -0.005
  {kShSmoothingDecay, 0x7f5c29},                                        // 0.995
  {kEarlyConditionMask, espresso_ops::kFlagZ | espresso_ops::kFlagNot}, // the test holds while Z is set
  {kCoefficientStep, 1},
  {kOutputScale, 0x5a8240},                                            // 0.7071
  {kLateConditionMask, espresso_ops::kFlagV | espresso_ops::kFlagNot}, // the test holds while V is set
  {kDelayWriteOffset, 0x600},                                          // 48 words
  {kRightTapOffset, 0x3ed000},                                         // 128640 words
};
} // namespace

CQuarm::CQuarm() : hostSampleRate(0.0), inputPosition(0.0), outputPosition(0.0), chipSampleCount(0), filters{}
{
  std::copy(std::begin(kLfoPeriods), std::end(kLfoPeriods), lfoPeriodTable);
  std::copy(std::begin(kShPeriods), std::end(kShPeriods), shPeriodTable);
  std::copy(std::begin(kMixLaw), std::end(kMixLaw), mixLawTable);

  chip.flagN = espresso_ops::kFlagN;
  chip.flagC = espresso_ops::kFlagC;
  chip.flagV = espresso_ops::kFlagV;
  chip.flagLT = espresso_ops::kFlagLT;
  chip.flagZ = espresso_ops::kFlagZ;
  chip.flagNot = espresso_ops::kFlagNot;
  chip.flagMask = espresso_ops::kFlagMask;
  chip.abase = chip.bbase = chip.dbase = chip.dlength = chip.memsiz = chip.memshift = 0;
  // The rest of the small state starts at 0 too (the record has no constructor).
  chip.ccr = chip.cmr = chip.mac = chip.macSat = chip.dil = 0;
  chip.mulShiftSelect = 0;
  std::fill(std::begin(chip.ser), std::end(chip.ser), 0);

  std::copy(std::begin(kControlRegisters), std::end(kControlRegisters), controlRegisters);
  initialLfoWidth = 0.2f;
  initialLfoCenter = -0.4f;
  lfoInPhase = true;
  lfoShRate = lfoRate = lfoWidth = lfoCenter = feedback = notchDepth = 1.0f;
  delayLeftTime = delayRightTime = delayFeedback = dryWet = 1.0f;
  inputGain = outputGain = 0.0f;
  sampleRateMode = kRateHost;
  delayLeftSync = delayRightSync = lfoShSync = lfoRateSync = false;
  delayLeftNote = delayRightNote = lfoRateNote = lfoShRateNote = 1;
  lfoPhaseOffset = lfoShPhaseOffset = 0.0f;
  softClip = false;
  transportRunning = false;
  ppqPosition = 0.0;
  tempo = 120.0;
  prevLfoPhaseOffset = prevShNoteDuration = prevShPhaseOffset = 0.0f;
  shCounterStart = 0;
  prevTransportRunning = false;
  filters.pi = kPi;

  inputBufferLeft = std::make_unique<float[]>(kBufferSize);
  inputBufferRight = std::make_unique<float[]>(kBufferSize);
  chipBufferLeft = std::make_unique<float[]>(kBufferSize);
  chipBufferRight = std::make_unique<float[]>(kBufferSize);
  chipDryBufferLeft = std::make_unique<float[]>(kBufferSize);
  chipDryBufferRight = std::make_unique<float[]>(kBufferSize);
  oversampledDryBufferLeft = std::make_unique<float[]>(kOversampledBufferSize);
  oversampledDryBufferRight = std::make_unique<float[]>(kOversampledBufferSize);
  oversampledWetBufferLeft = std::make_unique<float[]>(kOversampledBufferSize);
  oversampledWetBufferRight = std::make_unique<float[]>(kOversampledBufferSize);

  prevInputLeft = prevInputRight = 0.0f;

  funkka();

  prevSampleRateMode = -1;
  chipRates[kRateHost] = 0.0;
  // The emulated hardware's rates; 35720.93023255814 is the double nearest 1536000 / 43.
  chipRates[kRate44k1] = 44100.0;
  chipRates[kRate35k7] = 35720.93023255814;
  chipRates[kRate29k7] = 29761.9;
  std::copy(std::begin(kSincWindow), std::end(kSincWindow), sincWindow);

  inputGain = outputGain = 0.0f;
  prevInputGain = prevOutputGain = prevDryGain = prevWetGain = 0.0f;
}

CQuarm::~CQuarm() = default;

// Chip power-on: cleared state, delay geometry, the program image, then the
// initial control values through the register-write rule.
void CQuarm::funkka()
{
  const ScopedFloatingPointMode mode;
  // G0 to G9 all come from the image.
  std::fill(chip.gpr + 10, chip.gpr + espresso_t::kNumGeneralRegisters, 0);
  std::fill(std::begin(chip.dram), std::end(chip.dram), 0);

  // The whole 24-bit address space, five fraction bits (32 units a word), products doubled.
  chip.dlength = espresso_ops::kWordMask;
  chip.memsiz = 0x1f;
  chip.memshift = 5;
  chip.mulShiftSelect = 1;

  for (const auto& entry : kProgramImage)
    chip.gpr[entry.reg] = entry.word;

  const int64_t width = int64_t(kWordScale * initialLfoWidth);
  const int64_t centre = int64_t(kWordScale * initialLfoCenter);
  const float sum = initialLfoWidth + initialLfoCenter;
  const int64_t coefficient = int64_t(kWordScale * sum);
  const int64_t negatedCoefficient = int64_t(sum * -kWordScale);
  // In EControl order; the oscillator starts as the image has it.
  const int64_t values[kNumControls] = {
    251,      // LFO increment
    0x7fffff, // sample-and-hold increment, the largest word
    0x8020c6, // feedback, -0.999
    0x7ffcb8, // notch depth, 0.9999
    width,    centre,
    1,        // in phase
    0x333332, // delay feedback, 0.4
    0x7ffffe, 0,      coefficient, negatedCoefficient, coefficient, negatedCoefficient,
  };
  for (int i = 0; i < kNumControls; ++i)
    chip.writeRegister(controlRegisters[i], values[i]);
}
