#pragma once

#include <emmintrin.h>

#include "IIRFilter.h"

// Sections 1 to 4 of the filter bank in cascade on a pair of the oversampled
// streams, both in one register: (dry left, dry right) or (wet left, wet
// right). Each lane does exactly the arithmetic of
// IIRFilter::processSample in the same order, so the results are the same
// bits. The sections are skewed by one sample each (section s works on sample
// n - s while section 1 takes sample n), so the four recurrences of an
// iteration are independent and run side by side; the state stays in
// registers for the whole block.
class ChebyshevCascade
{
public:
  static constexpr int kFirst = 1;
  static constexpr int kCount = 4;

  // pair 0: streams 0 and 1 (dry), pair 1: streams 2 and 3 (wet).
  ChebyshevCascade(const IIRFilter& f, int pair) : p(pair)
  {
    for (int s = 0; s < kCount; s++)
    {
      const int section = kFirst + s;
      b0[s] = _mm_set1_pd(f.b0[section]);
      b1[s] = _mm_set1_pd(f.b1[section]);
      b2[s] = _mm_set1_pd(f.b2[section]);
      a1[s] = _mm_set1_pd(f.a1[section]);
      a2[s] = _mm_set1_pd(f.a2[section]);
      x1[s] = load(f.x1, section);
      x2[s] = load(f.x2, section);
      y1[s] = load(f.y1, section);
      y2[s] = load(f.y2, section);
    }
  }

  void store(IIRFilter& f) const
  {
    for (int s = 0; s < kCount; s++)
    {
      save(f.x1, kFirst + s, x1[s]);
      save(f.x2, kFirst + s, x2[s]);
      save(f.y1, kFirst + s, y1[s]);
      save(f.y2, kFirst + s, y2[s]);
    }
  }

  // Filters n >= kCount samples: input(i) gives sample i of the pair (two
  // floats widened to double), output(i, y) takes the cascade's result.
  template <typename Input, typename Output>
  void run(int n, Input input, Output output)
  {
    // Filling the skew, then all four sections per iteration, then draining.
    iteration<0, 0>(0, input, output);
    iteration<1, 0>(1, input, output);
    iteration<2, 0>(2, input, output);
    for (int i = kCount - 1; i < n; i++)
      iteration<3, 0>(i, input, output);
    iteration<3, 1>(n, input, output);
    iteration<3, 2>(n + 1, input, output);
    iteration<3, 3>(n + 2, input, output);
  }

private:
  // Sections last down to first, so that each section reads the output of
  // the one before it from the previous iteration.
  template <int last, int first, typename Input, typename Output>
  void iteration(int i, Input& input, Output& output)
  {
    stage<last>(i, input, output);
    if constexpr (last > first)
      iteration<last - 1, first>(i, input, output);
  }

  template <int s, typename Input, typename Output>
  void stage(int i, Input& input, Output& output)
  {
    __m128d x;
    if constexpr (s == 0)
      x = input(i);
    else
      x = y1[s - 1];
    const __m128d v = _mm_sub_pd(
      _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(b0[s], x), _mm_mul_pd(b1[s], x1[s])), _mm_mul_pd(b2[s], x2[s])),
                 _mm_mul_pd(a1[s], y1[s])),
      _mm_mul_pd(a2[s], y2[s]));
    x2[s] = x1[s];
    x1[s] = x;
    y2[s] = y1[s];
    y1[s] = _mm_cvtps_pd(_mm_cvtpd_ps(v));
    if constexpr (s == kCount - 1)
      output(i - s, y1[s]);
  }

  __m128d load(const double* slots, int section) const
  {
    const int t = section * IIRFilter::kStreams + 2 * p;
    return _mm_set_pd(slots[t + 1], slots[t]);
  }
  void save(double* slots, int section, __m128d v) const
  {
    const int t = section * IIRFilter::kStreams + 2 * p;
    _mm_storel_pd(&slots[t], v);
    _mm_storeh_pd(&slots[t + 1], v);
  }

  const int p;
  __m128d b0[kCount], b1[kCount], b2[kCount], a1[kCount], a2[kCount];
  __m128d x1[kCount], x2[kCount], y1[kCount], y2[kCount];
};
