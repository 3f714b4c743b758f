/*
 * Interpolates and low-pass filters the four oversampled streams with SSE2, and chooses at run
 * time between this kernel and the AVX one. Sse2Lanes gives the shared templates their vector
 * type, split over two registers, and moves filter state in and out through load and save. The
 * entry points return the read position after n steps.
 */
#include <emmintrin.h>

#include "OversampledLowPass.h"
#include "Truncation.h"

#include "ChebyshevCascade.h"

namespace
{
// Two registers: (dry left, dry right) and (wet left, wet right).
struct Sse2Lanes
{
  struct V
  {
    __m128d dry, wet;
  };

  static V set1(double c) { return {_mm_set1_pd(c), _mm_set1_pd(c)}; }
  static V mul(V a, V b) { return {_mm_mul_pd(a.dry, b.dry), _mm_mul_pd(a.wet, b.wet)}; }
  static V add(V a, V b) { return {_mm_add_pd(a.dry, b.dry), _mm_add_pd(a.wet, b.wet)}; }
  static V sub(V a, V b) { return {_mm_sub_pd(a.dry, b.dry), _mm_sub_pd(a.wet, b.wet)}; }
  static __m128d roundToFloat(__m128d v) { return _mm_cvtps_pd(_mm_cvtpd_ps(v)); }
  static V roundToFloat(V v) { return {roundToFloat(v.dry), roundToFloat(v.wet)}; }

  static V load(const double* slots, int section)
  {
    const double* t = slots + section * IIRFilter::kStreams;
    // Section 2 starts at slot 8: slots 8 and 9 are the dry pair, 10 and 11 the wet pair.
    return {_mm_loadu_pd(t), _mm_loadu_pd(t + 2)};
  }
  static void save(double* slots, int section, V v)
  {
    double* t = slots + section * IIRFilter::kStreams;
    _mm_storeu_pd(t, v.dry);
    _mm_storeu_pd(t + 2, v.wet);
  }

  // float(buffer[m] * (1 - g) + buffer[m + 1] * g) in double, per channel.
  static __m128d linearPair(const float* left, const float* right, double position)
  {
    // Position 5.25 gives m = 5 and g = 0.25, so the result is 0.75 of sample 5 plus 0.25 of
    // sample 6; sample m + 1 must therefore be readable.
    const int64_t m = truncToInt64(position);
    const double g = position - m;
    const __m128d here = _mm_set_pd(right[m], left[m]);
    const __m128d next = _mm_set_pd(right[m + 1], left[m + 1]);
    return roundToFloat(_mm_add_pd(_mm_mul_pd(here, _mm_set1_pd(1.0 - g)), _mm_mul_pd(next, _mm_set1_pd(g))));
  }
  static V interpolate(const OversampledSignal& s, double q)
  {
    // The dry pair is read one sample behind the wet pair.
    return {linearPair(s.dryLeft, s.dryRight, q - 1.0), linearPair(s.wetLeft, s.wetRight, q)};
  }

  static void storePair(float* left, float* right, int i, __m128d v)
  {
    const __m128 f = _mm_cvtpd_ps(v);
    // _mm_store_ss writes lane 0 only, so the right channel is first shuffled down from lane 1.
    _mm_store_ss(&left[i], f);
    _mm_store_ss(&right[i], _mm_shuffle_ps(f, f, 1));
  }
  static void store(const OversampledSignal& s, int i, V v)
  {
    storePair(s.outDryLeft, s.outDryRight, i, v.dry);
    storePair(s.outWetLeft, s.outWetRight, i, v.wet);
  }
};
} // namespace

double interpolateAndLowPassSse2(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  return runInterpolateAndLowPass<Sse2Lanes>(filters, signal, q, step, n);
}

double interpolateAndLowPass(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  // The processor is tested on the first call only; later calls reuse the stored answer.
  static const bool avx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return avx ? interpolateAndLowPassAvx(filters, signal, q, step, n)
             : interpolateAndLowPassSse2(filters, signal, q, step, n);
}
