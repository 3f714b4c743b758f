#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <limits>

#include "ChipSamples.h"
#include "FloatingPointMode.h"
#include "GainRamp.h"
#include "OversampledLowPass.h"
#include "QuarmProcessor.h"
#include "SectionPair.h"
#include "SoftClip.h"
#include "Truncation.h"

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr int kSincTaps = 15;
constexpr int SER0L = espresso_t::SER0L - espresso_t::SER0R;
constexpr int SER0R = 0;
constexpr int SER2L = espresso_t::SER2L - espresso_t::SER0R;
constexpr int SER3R = espresso_t::SER3R - espresso_t::SER0R;
constexpr int kSincTapsPadded = 16;

// sin(x) / x at x = (f - (j - 7)) * pi for the 15 taps j, 1 where x is 0. A
// function of its own, so that the sine calls have nothing else to keep
// alive; the quotients follow, two at a time.
[[gnu::noinline]] void sincTaps(double f, double* taps)
{
  alignas(16) double xs[kSincTapsPadded], sines[kSincTapsPadded];
  for (int j = 0; j < kSincTaps; j++)
    xs[j] = (f - (j - 7)) * kPi;
  for (int j = 0; j < kSincTaps; j++)
    sines[j] = std::sin(xs[j]);
  xs[kSincTaps] = 1.0;
  sines[kSincTaps] = 0.0;
  const __m128d one = _mm_set1_pd(1.0);
  for (int j = 0; j < kSincTapsPadded; j += 2)
  {
    const __m128d x = _mm_load_pd(xs + j);
    const __m128d atZero = _mm_cmpeq_pd(x, _mm_setzero_pd());
    const __m128d oneAtZero = _mm_and_pd(atZero, one);
    // At x = 0 the quotient is 0 / 1 and is replaced by 1.
    const __m128d quotient = _mm_div_pd(_mm_load_pd(sines + j), _mm_or_pd(oneAtZero, _mm_andnot_pd(atZero, x)));
    _mm_store_pd(taps + j, _mm_or_pd(oneAtZero, _mm_andnot_pd(atZero, quotient)));
  }
}
} // namespace

void CQuarm::process(double* left, double* right, int frames)
{
  const ScopedFloatingPointMode mode;
  // A longer block runs as consecutive parts that fit the buffers, each as if
  // the host had sent it with the same inputs; while the transport plays, a
  // later part starts that much later in the music.
  const float inputGainValue = inputGain;
  const float outputGainValue = outputGain;
  const float lfoShRateValue = lfoShRate;
  const double ppqValue = ppqPosition;
  int done = 0;
  do
  {
    const int part = std::min(frames - done, kMaxBlockFrames);
    inputGain = inputGainValue;
    outputGain = outputGainValue;
    lfoShRate = lfoShRateValue;
    if (transportRunning && done > 0)
      ppqPosition = ppqValue + done / hostSampleRate * tempo / 60.0;
    processPart(left + done, right + done, std::max(part, 0));
    done += std::max(part, 0);
  } while (done < frames);
  ppqPosition = ppqValue;
}

void CQuarm::processPart(double* left, double* right, int frames)
{
  const int mode = activeSampleRateMode();
  const double chipRate = chipRates[mode];
  // A chip faster than the host would overrun the chip-rate buffers; the
  // plug-in never asks for it, and the input passes unchanged.
  if (mode != kRateHost && !(hostSampleRate >= chipRate))
    return;

  BlockControls block;
  block.chipRate = chipRate;
  block.gainIn = linearGain(inputGain);
  inputGain = block.gainIn;
  applyInputStage(left, right, frames, block.gainIn);
  checkSampleRateMode(mode, chipRate);

  setUpLfo(block);
  setUpSampleAndHold(block);
  setDelayTimes(block);
  writeControlRegisters(block);
  setMixGains(block);

  if (mode == kRateHost)
    runHostRatePath(left, right, frames, block);
  else
    runResamplingPath(left, right, frames, block);

  block.gainOut = linearGain(outputGain);
  outputGain = block.gainOut;
  applyOutputStage(left, right, frames, block.gainOut);
  storeBlockEnd(block);
}

void CQuarm::applyInputStage(double* left, double* right, int frames, float gainIn)
{
  SectionPair highPass(filters, 0, 0);
  for (int i = 0; i < frames; i++)
  {
    // A non-finite sample would stay in the filter state for good.
    float xL = static_cast<float>(left[i]);
    float xR = static_cast<float>(right[i]);
    if (!std::isfinite(xL))
      xL = 0.0f;
    if (!std::isfinite(xR))
      xR = 0.0f;
    const __m128 y = highPass.step(_mm_unpacklo_ps(_mm_set_ss(xL), _mm_set_ss(xR)));
    const double g = rampGain(prevInputGain, gainIn, i, frames);
    left[i] = static_cast<double>(_mm_cvtss_f32(y)) * g;
    right[i] = static_cast<double>(_mm_cvtss_f32(_mm_shuffle_ps(y, y, 1))) * g;
  }
}

void CQuarm::checkSampleRateMode(int mode, double chipRate)
{
  if (mode == prevSampleRateMode)
    return;
  resetResamplingBuffers();
  filters.clearState();
  filters.designCorrection(hostSampleRate, chipRate);
  prevSampleRateMode = mode;
}

void CQuarm::runHostRatePath(double* left, double* right, int frames, BlockControls& block)
{
  for (int i = 0; i < frames; i++)
  {
    retrigger(block);
    const float xL = clampSample(static_cast<float>(left[i]));
    const float xR = clampSample(static_cast<float>(right[i]));
    chip.ser[SER0L] = encodeSample(xL);
    chip.ser[SER0R] = encodeSample(xR);
    chip.run();
    const float d = rampGain(prevDryGain, block.dry, i, frames);
    const float w = rampGain(prevWetGain, block.wet, i, frames);
    const float outL = prevInputLeft * d + decodeSample(chip.ser[SER2L]) * w;
    const float outR = prevInputRight * d + decodeSample(chip.ser[SER3R]) * w;
    prevInputLeft = xL;
    prevInputRight = xR;
    left[i] = outL;
    right[i] = outR;
  }
}

void CQuarm::runResamplingPath(double* left, double* right, int frames, BlockControls& block)
{
  if (frames > 0)
  {
    std::fill(chipBufferLeft.get() + kHistory, chipBufferLeft.get() + kHistory + frames, 0.0f);
    std::fill(chipBufferRight.get() + kHistory, chipBufferRight.get() + kHistory + frames, 0.0f);
    for (int i = 0; i < frames; i++)
    {
      inputBufferLeft[kHistory + i] = static_cast<float>(left[i]);
      inputBufferRight[kHistory + i] = static_cast<float>(right[i]);
    }
  }
  const int chipSamples = interpolateInput(frames, block.chipRate);
  chipSampleCount = chipSamples;
  runChipLoop(chipSamples, block);
  if (frames > 0)
    interpolateOutput(frames, chipSamples, block.chipRate);
  decimateAndMix(left, right, frames, block);
  keepHistory(frames, chipSamples);
}

int CQuarm::interpolateInput(int frames, double chipRate)
{
  const float* inL = inputBufferLeft.get();
  const float* inR = inputBufferRight.get();
  float* outL = chipBufferLeft.get() + kHistory;
  float* outR = chipBufferRight.get() + kHistory;
  float* dryL = chipDryBufferLeft.get() + kHistory;
  float* dryR = chipDryBufferRight.get() + kHistory;
  const double step = hostSampleRate / chipRate;
  const double end = frames + 8.0;
  // The taps depend on the fraction alone; at whole-number rate ratios it
  // repeats, and its sines need not be taken again.
  alignas(16) double cachedTaps[kSincTapsPadded] = {};
  double cachedFraction = std::numeric_limits<double>::quiet_NaN();
  double p = inputPosition;
  int k = 0;
  // Chip samples are formed in groups: each sum is a chain of roundings, and
  // the chains of a group run side by side.
  constexpr int kGroup = 4;
  // A group spans at most this many input samples beyond its first centre,
  // so that its inputs fit one small table.
  constexpr int kMaxSpread = 32;
  while (p < end)
  {
    int64_t ip[kGroup];
    double taps[kGroup][kSincTaps];
    int count = 0;
    for (; count < kGroup && p < end; count++)
    {
      const int64_t centre = truncToInt64(p);
      if (count > 0 && centre - ip[0] > kMaxSpread)
        break;
      ip[count] = centre;
      const double f = p - ip[count];
      if (!(f == cachedFraction))
      {
        sincTaps(f, cachedTaps);
        cachedFraction = f;
      }
      std::copy(cachedTaps, cachedTaps + kSincTaps, taps[count]);
      p = p + step;
    }
    // A short last group repeats its first member's taps on silent sums;
    // those are dropped.
    for (int g = count; g < kGroup; g++)
    {
      ip[g] = ip[0];
      std::copy(taps[0], taps[0] + kSincTaps, taps[g]);
    }
    // The group's inputs, widened once for all its sums: left low, right high.
    const int64_t first = ip[0] - 7;
    const int span = static_cast<int>(ip[count - 1] - ip[0]) + kSincTaps;
    __m128d inputs[kMaxSpread + kSincTaps];
    for (int t = 0; t < span; t++)
      inputs[t] = _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(&inL[first + t]), _mm_load_ss(&inR[first + t])));
    // Both channels of a sum share one register; each channel's chain of
    // roundings is the one written out per channel.
    __m128 acc[kGroup];
    for (int g = 0; g < kGroup; g++)
      acc[g] = g < count ? _mm_unpacklo_ps(_mm_load_ss(&outL[k + g]), _mm_load_ss(&outR[k + g])) : _mm_setzero_ps();
    for (int j = 0; j < kSincTaps; j++)
    {
      const __m128d window = _mm_set1_pd(sincWindow[j]);
      for (int g = 0; g < kGroup; g++)
      {
        const __m128d in = inputs[ip[g] - ip[0] + j];
        const __m128d term = _mm_mul_pd(_mm_mul_pd(in, _mm_set1_pd(taps[g][j])), window);
        acc[g] = _mm_cvtpd_ps(_mm_add_pd(_mm_cvtps_pd(acc[g]), term));
      }
    }
    for (int g = 0; g < count; g++)
    {
      outL[k] = dryL[k] = clampSample(_mm_cvtss_f32(acc[g]));
      outR[k] = dryR[k] = clampSample(_mm_cvtss_f32(_mm_shuffle_ps(acc[g], acc[g], 1)));
      k = k + 1;
    }
  }
  inputPosition = p - frames;
  return k;
}

void CQuarm::runChipLoop(int chipSamples, BlockControls& block)
{
  float* bufL = chipBufferLeft.get() + kHistory;
  float* bufR = chipBufferRight.get() + kHistory;
  for (int c = 0; c < chipSamples; c++)
  {
    retrigger(block);
    chip.ser[SER0L] = encodeSample(bufL[c]);
    chip.ser[SER0R] = encodeSample(bufR[c]);
    chip.run();
    bufL[c] = decodeSample(chip.ser[SER2L]);
    bufR[c] = decodeSample(chip.ser[SER3R]);
  }
}

void CQuarm::interpolateOutput(int frames, int chipSamples, double chipRate)
{
  const OversampledSignal signal = {
    chipDryBufferLeft.get(),        chipDryBufferRight.get(),        chipBufferLeft.get(),
    chipBufferRight.get(),          oversampledDryBufferLeft.get(),  oversampledDryBufferRight.get(),
    oversampledWetBufferLeft.get(), oversampledWetBufferRight.get(),
  };
  const double step = chipRate / (hostSampleRate * 8.0);
  const double q = interpolateAndLowPass(filters, signal, outputPosition, step, frames * kOversampling);
  outputPosition = q - chipSamples;
}

void CQuarm::decimateAndMix(double* left, double* right, int frames, const BlockControls& block)
{
  SectionPair dry(filters, 5, 0), wet(filters, 5, 2);
  const __m128 scale = _mm_set1_ps(0.026f);
  float* const dryLeft = oversampledDryBufferLeft.get();
  float* const dryRight = oversampledDryBufferRight.get();
  float* const wetLeft = oversampledWetBufferLeft.get();
  float* const wetRight = oversampledWetBufferRight.get();
  for (int i = 0; i < frames; i++)
  {
    const int at = i * kOversampling;
    const __m128 d0 = dry.step(_mm_mul_ps(_mm_unpacklo_ps(_mm_load_ss(dryLeft + at), _mm_load_ss(dryRight + at)), scale));
    const __m128 w0 = wet.step(_mm_mul_ps(_mm_unpacklo_ps(_mm_load_ss(wetLeft + at), _mm_load_ss(wetRight + at)), scale));
    _mm_store_ss(dryLeft + at, d0);
    _mm_store_ss(dryRight + at, _mm_shuffle_ps(d0, d0, 1));
    _mm_store_ss(wetLeft + at, w0);
    _mm_store_ss(wetRight + at, _mm_shuffle_ps(w0, w0, 1));
    const float d = rampGain(prevDryGain, block.dry, i, frames);
    const float w = rampGain(prevWetGain, block.wet, i, frames);
    const __m128 mixed = _mm_add_ps(_mm_mul_ps(d0, _mm_set1_ps(d)), _mm_mul_ps(w0, _mm_set1_ps(w)));
    left[i] = _mm_cvtss_f32(mixed);
    right[i] = _mm_cvtss_f32(_mm_shuffle_ps(mixed, mixed, 1));
  }
}

void CQuarm::keepHistory(int frames, int chipSamples)
{
  const size_t bytes = kHistory * sizeof(float);
  std::memmove(inputBufferLeft.get(), inputBufferLeft.get() + frames, bytes);
  std::memmove(inputBufferRight.get(), inputBufferRight.get() + frames, bytes);
  std::memmove(chipBufferLeft.get(), chipBufferLeft.get() + chipSamples, bytes);
  std::memmove(chipBufferRight.get(), chipBufferRight.get() + chipSamples, bytes);
  std::memmove(chipDryBufferLeft.get(), chipDryBufferLeft.get() + chipSamples, bytes);
  std::memmove(chipDryBufferRight.get(), chipDryBufferRight.get() + chipSamples, bytes);
}

void CQuarm::applyOutputStage(double* left, double* right, int frames, float gainOut)
{
  SectionPair highPass(filters, 0, 2);
  for (int i = 0; i < frames; i++)
  {
    const __m128 y =
      highPass.step(_mm_unpacklo_ps(_mm_set_ss(static_cast<float>(left[i])), _mm_set_ss(static_cast<float>(right[i]))));
    const double g = rampGain(prevOutputGain, gainOut, i, frames);
    left[i] = static_cast<double>(_mm_cvtss_f32(y)) * g;
    right[i] = static_cast<double>(_mm_cvtss_f32(_mm_shuffle_ps(y, y, 1))) * g;
    if (softClip)
    {
      left[i] = softClipSample(left[i]);
      right[i] = softClipSample(right[i]);
    }
    if (!std::isfinite(left[i]))
      left[i] = 0.0;
    if (!std::isfinite(right[i]))
      right[i] = 0.0;
  }
}
