#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <limits>

#include "ChipSamples.h"
#include "InputInterpolation.h"
#include "Pi.h"
#include "Truncation.h"

namespace
{
constexpr int kSincTaps = 15;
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

InputInterpolationEnd runSincInterpolation(const InputInterpolationSignal& signal, const double* window, double p,
                                           double step, double end)
{
  const float* inL = signal.left;
  const float* inR = signal.right;
  float* outL = signal.chipLeft;
  float* outR = signal.chipRight;
  float* dryL = signal.dryLeft;
  float* dryR = signal.dryRight;
  // The taps depend on the fraction alone; at whole-number rate ratios it
  // repeats, and its sines need not be taken again.
  alignas(16) double cachedTaps[kSincTapsPadded] = {};
  double cachedFraction = std::numeric_limits<double>::quiet_NaN();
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
      const __m128d tapWindow = _mm_set1_pd(window[j]);
      for (int g = 0; g < kGroup; g++)
      {
        const __m128d in = inputs[ip[g] - ip[0] + j];
        const __m128d term = _mm_mul_pd(_mm_mul_pd(in, _mm_set1_pd(taps[g][j])), tapWindow);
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
  return {p, k};
}
