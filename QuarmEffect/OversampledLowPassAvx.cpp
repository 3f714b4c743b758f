// Every header comes before the target switch, so nothing shared with the
// rest of the program is compiled for AVX; only this file's own kernel is,
// and it runs only where the processor has AVX.
#include <immintrin.h>

#include "OversampledLowPass.h"
#include "Truncation.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif

#include "ChebyshevCascade.h"

namespace
{
// One register: dry left, dry right, wet left, wet right.
struct AvxLanes
{
  using V = __m256d;

  static V set1(double c) { return _mm256_set1_pd(c); }
  static V mul(V a, V b) { return _mm256_mul_pd(a, b); }
  static V add(V a, V b) { return _mm256_add_pd(a, b); }
  static V sub(V a, V b) { return _mm256_sub_pd(a, b); }
  static V roundToFloat(V v) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(v)); }

  static V load(const double* slots, int section) { return _mm256_loadu_pd(slots + section * IIRFilter::kStreams); }
  static void save(double* slots, int section, V v) { _mm256_storeu_pd(slots + section * IIRFilter::kStreams, v); }

  // float(buffer[m] * (1 - g) + buffer[m + 1] * g) in double, per stream.
  static V interpolate(const OversampledSignal& s, double q)
  {
    const double qd = q - 1.0;
    const int64_t md = truncToInt64(qd);
    const int64_t mw = truncToInt64(q);
    const double gd = qd - md;
    const double gw = q - mw;
    const V here = _mm256_set_pd(s.wetRight[mw], s.wetLeft[mw], s.dryRight[md], s.dryLeft[md]);
    const V next = _mm256_set_pd(s.wetRight[mw + 1], s.wetLeft[mw + 1], s.dryRight[md + 1], s.dryLeft[md + 1]);
    const V keep = _mm256_set_pd(1.0 - gw, 1.0 - gw, 1.0 - gd, 1.0 - gd);
    const V take = _mm256_set_pd(gw, gw, gd, gd);
    return roundToFloat(add(mul(here, keep), mul(next, take)));
  }

  static void store(const OversampledSignal& s, int i, V v)
  {
    const __m128 f = _mm256_cvtpd_ps(v);
    _mm_store_ss(&s.outDryLeft[i], f);
    _mm_store_ss(&s.outDryRight[i], _mm_shuffle_ps(f, f, 1));
    _mm_store_ss(&s.outWetLeft[i], _mm_shuffle_ps(f, f, 2));
    _mm_store_ss(&s.outWetRight[i], _mm_shuffle_ps(f, f, 3));
  }
};
} // namespace

double interpolateAndLowPassAvx(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  return runInterpolateAndLowPass<AvxLanes>(filters, signal, q, step, n);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
