#pragma once

#include <emmintrin.h>

#include "IIRFilter.h"

// One section of the filter bank on two neighbouring state slots at once
// (left and right of a stereo pair), the state held in registers for a block.
// Each lane does exactly the arithmetic of IIRFilter::processSample in the
// same order, so the results are the same bits.
class SectionPair
{
public:
  SectionPair(IIRFilter& f, int section, int firstStream)
  : filters(f), slot(section * IIRFilter::kStreams + firstStream), b0(_mm_set1_pd(f.b0[section])),
    b1(_mm_set1_pd(f.b1[section])), b2(_mm_set1_pd(f.b2[section])), a1(_mm_set1_pd(f.a1[section])),
    a2(_mm_set1_pd(f.a2[section])), x1(_mm_loadu_pd(f.x1 + slot)), x2(_mm_loadu_pd(f.x2 + slot)),
    y1(_mm_loadu_pd(f.y1 + slot)), y2(_mm_loadu_pd(f.y2 + slot))
  {
  }
  SectionPair(const SectionPair&) = delete;
  SectionPair& operator=(const SectionPair&) = delete;

  // The state goes back to the filter bank.
  ~SectionPair()
  {
    _mm_storeu_pd(filters.x1 + slot, x1);
    _mm_storeu_pd(filters.x2 + slot, x2);
    _mm_storeu_pd(filters.y1 + slot, y1);
    _mm_storeu_pd(filters.y2 + slot, y2);
  }

  // x: two floats in the low lanes; the two results likewise.
  __m128 step(__m128 x)
  {
    const __m128d in = _mm_cvtps_pd(x);
    const __m128d v =
      _mm_sub_pd(_mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, in), _mm_mul_pd(b1, x1)), _mm_mul_pd(b2, x2)),
                            _mm_mul_pd(a1, y1)),
                 _mm_mul_pd(a2, y2));
    const __m128 y = _mm_cvtpd_ps(v);
    x2 = x1;
    x1 = in;
    y2 = y1;
    y1 = _mm_cvtps_pd(y);
    return y;
  }

private:
  IIRFilter& filters;
  const int slot;
  const __m128d b0, b1, b2, a1, a2;
  __m128d x1, x2, y1, y2;
};
