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
  static constexpr bool kOwnSteadyLoop = false;

  // The same values rounded to float, in the low halves.
  struct F
  {
    __m128 dry, wet;
  };

  static V set1(double c) { return {_mm_set1_pd(c), _mm_set1_pd(c)}; }
  static V mul(V a, V b) { return {_mm_mul_pd(a.dry, b.dry), _mm_mul_pd(a.wet, b.wet)}; }
  static V add(V a, V b) { return {_mm_add_pd(a.dry, b.dry), _mm_add_pd(a.wet, b.wet)}; }
  static V sub(V a, V b) { return {_mm_sub_pd(a.dry, b.dry), _mm_sub_pd(a.wet, b.wet)}; }
  static F toFloat(V v) { return {_mm_cvtpd_ps(v.dry), _mm_cvtpd_ps(v.wet)}; }
  static V widen(F f) { return {_mm_cvtps_pd(f.dry), _mm_cvtps_pd(f.wet)}; }

  static V load(const double* slots, int section)
  {
    const double* t = slots + section * IIRFilter::kStreams;
    return {_mm_loadu_pd(t), _mm_loadu_pd(t + 2)};
  }
  static void save(double* slots, int section, V v)
  {
    double* t = slots + section * IIRFilter::kStreams;
    _mm_storeu_pd(t, v.dry);
    _mm_storeu_pd(t + 2, v.wet);
  }

  // The samples a position between chip samples m and m + 1 lies between,
  // per stream, as doubles. For positions q >= 1, q - 1 is exact, so the dry
  // position a chip sample earlier lies between m - 1 and m, at the same
  // fraction.
  struct Neighbours
  {
    V here, next;
  };
  static Neighbours neighbours(const OversampledSignal& s, int64_t m)
  {
    return {{_mm_set_pd(s.dryRight[m - 1], s.dryLeft[m - 1]), _mm_set_pd(s.wetRight[m], s.wetLeft[m])},
            {_mm_set_pd(s.dryRight[m], s.dryLeft[m]), _mm_set_pd(s.wetRight[m + 1], s.wetLeft[m + 1])}};
  }
  // float(here * (1 - g) + next * g) in double, per stream.
  static F interpolate(const Neighbours& at, double g)
  {
    const __m128d keep = _mm_set1_pd(1.0 - g);
    const __m128d take = _mm_set1_pd(g);
    return toFloat(add(mul(at.here, {keep, keep}), mul(at.next, {take, take})));
  }

  static void storePair(float* left, float* right, int i, __m128 f)
  {
    _mm_store_ss(&left[i], f);
    _mm_store_ss(&right[i], _mm_shuffle_ps(f, f, 1));
  }
  static void store(const OversampledSignal& s, int i, F f)
  {
    storePair(s.outDryLeft, s.outDryRight, i, f.dry);
    storePair(s.outWetLeft, s.outWetRight, i, f.wet);
  }
};
} // namespace

double interpolateAndLowPassSse2(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  return runInterpolateAndLowPass<Sse2Lanes>(filters, signal, q, step, n);
}

double interpolateAndLowPass(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  static const bool avx = []
  {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return avx ? interpolateAndLowPassAvx(filters, signal, q, step, n)
             : interpolateAndLowPassSse2(filters, signal, q, step, n);
}
