/*
 * Runs the host-rate filter sections two channels at a time, with left in the lowest lane and
 * right in the one above. Both in-place stages follow one path: round to float, filter, widen to
 * double, scale. The decimating pass instead stays in float through filter and mix, and widens
 * only when it stores left and right. Filter history belongs to the caller's IIRFilter, so
 * consecutive blocks must use the same object.
 */
#include <cmath>
#include <emmintrin.h>

#include "HostRateStages.h"
#include "SectionPair.h"
#include "SoftClip.h"

namespace
{
// Takes back most of the DC gain of the low-pass sections 1 to 4 (about 36.7).
constexpr float kDecimationScale = 0.026f;

__m128 pair(float left, float right)
{
  // Gives the lanes left, right, 0, 0.
  return _mm_unpacklo_ps(_mm_set_ss(left), _mm_set_ss(right));
}

float low(__m128 v)
{
  return _mm_cvtss_f32(v);
}

float high(__m128 v)
{
  return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1));
}
} // namespace

void runInputStage(IIRFilter& filters, double* left, double* right, int frames, GainRamp gain)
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
    const __m128 y = highPass.step(pair(xL, xR));
    // The ramp comes after the filter, so a gain change never enters its history. From 0 to 1 over
    // 4 frames the gains are 0, 0.25, 0.5 and 0.75.
    const double g = rampGain(gain.from, gain.to, i, frames);
    left[i] = static_cast<double>(low(y)) * g;
    right[i] = static_cast<double>(high(y)) * g;
  }
}

void runOutputStage(IIRFilter& filters, double* left, double* right, int frames, GainRamp gain, bool softClip)
{
  SectionPair highPass(filters, 0, 2);
  for (int i = 0; i < frames; i++)
  {
    const __m128 y = highPass.step(pair(static_cast<float>(left[i]), static_cast<float>(right[i])));
    const double g = rampGain(gain.from, gain.to, i, frames);
    left[i] = static_cast<double>(low(y)) * g;
    right[i] = static_cast<double>(high(y)) * g;
    if (softClip)
    {
      left[i] = softClipSample(left[i]);
      right[i] = softClipSample(right[i]);
    }
    // Tested last, so it also catches an overflow from the gain.
    if (!std::isfinite(left[i]))
      left[i] = 0.0;
    if (!std::isfinite(right[i]))
      right[i] = 0.0;
  }
}

void runDecimationAndMix(IIRFilter& filters, const OversampledStreams& streams, int oversampling, double* left,
                         double* right, int frames, GainRamp dry, GainRamp wet)
{
  SectionPair dryPass(filters, 5, 0), wetPass(filters, 5, 2);
  const __m128 scale = _mm_set1_ps(kDecimationScale);
  for (int i = 0; i < frames; i++)
  {
    // With oversampling 8, frame 3 reads and rewrites index 24; 25 to 31 keep their values.
    const int at = i * oversampling;
    const __m128 d0 = dryPass.step(_mm_mul_ps(pair(streams.dryLeft[at], streams.dryRight[at]), scale));
    const __m128 w0 = wetPass.step(_mm_mul_ps(pair(streams.wetLeft[at], streams.wetRight[at]), scale));
    streams.dryLeft[at] = low(d0);
    streams.dryRight[at] = high(d0);
    streams.wetLeft[at] = low(w0);
    streams.wetRight[at] = high(w0);
    const float d = rampGain(dry.from, dry.to, i, frames);
    const float w = rampGain(wet.from, wet.to, i, frames);
    // The streams above were stored before these gains, so they hold the filtered signals unmixed.
    const __m128 mixed = _mm_add_ps(_mm_mul_ps(d0, _mm_set1_ps(d)), _mm_mul_ps(w0, _mm_set1_ps(w)));
    left[i] = low(mixed);
    right[i] = high(mixed);
  }
}
