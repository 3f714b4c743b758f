#pragma once

#include <pmmintrin.h>

// The engine's own floating-point mode for the length of a scope, whatever
// mode the calling thread has: every exception masked, rounding to nearest,
// denormal results flushed to zero and denormal operands read as zero. The
// same input then gives the same bits in every host, and decaying signals
// never reach the slow denormal arithmetic. The caller's MXCSR comes back
// exactly as it was, its raised flags too. Two MXCSR writes; nothing is
// allocated or waited for.
class ScopedFloatingPointMode
{
public:
  static constexpr unsigned kEngineMode = _MM_MASK_MASK | _MM_ROUND_NEAREST | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON;

  ScopedFloatingPointMode() : callerMode(_mm_getcsr()) { _mm_setcsr(kEngineMode); }
  ~ScopedFloatingPointMode() { _mm_setcsr(callerMode); }
  ScopedFloatingPointMode(const ScopedFloatingPointMode&) = delete;
  ScopedFloatingPointMode& operator=(const ScopedFloatingPointMode&) = delete;

private:
  const unsigned callerMode;
};
