#include <gtest/gtest.h>

#include <cfloat>
#include <xmmintrin.h>

#include "FloatingPointMode.h"

namespace
{
// All exceptions masked, rounding to nearest, no flushing: the plain IEEE mode.
constexpr unsigned kIeee = 0x1F80;

// Modes a host's thread may have when it calls the engine.
struct CallerMode
{
  const char* name;
  unsigned mxcsr;
};
const CallerMode kCallerModes[] = {
  {"IEEE", kIeee},
  {"flush to zero, denormals are zero", 0x9FC0},
  {"round toward zero", 0x7F80},
  // Invalid and precision flags left raised, traps on denormal operands and underflow.
  {"round up, flags raised, traps armed", 0x56A1},
};

// Arithmetic at run time, in whatever mode is set when it runs.
struct Arithmetic
{
  float halvedSmallestNormal, scaledDenormal, sumAboveOne, sumBelowMinusOne;
};
Arithmetic arithmetic()
{
  volatile float smallestNormal = FLT_MIN, denormal = 0x1p-130f, one = 1.0f, threeQuartersUlp = 0x1.8p-24f;
  return {smallestNormal * 0.5f, denormal * 0x1p30f, one + threeQuartersUlp, -one - threeQuartersUlp};
}
} // namespace

// Inside the guard denormal results are flushed, denormal operands read as
// zero and sums round to nearest, whatever the caller's mode; the caller's
// MXCSR comes back exactly, also through a nested guard.
TEST(FloatingPointMode, GuardSetsTheEngineArithmeticAndHandsTheCallersModeBack)
{
  for (const CallerMode& callerMode : kCallerModes)
  {
    SCOPED_TRACE(callerMode.name);
    Arithmetic inside, afterNested;
    _mm_setcsr(callerMode.mxcsr);
    {
      const ScopedFloatingPointMode mode;
      inside = arithmetic();
      {
        const ScopedFloatingPointMode nested;
      }
      afterNested = arithmetic();
    }
    const unsigned after = _mm_getcsr();
    _mm_setcsr(kIeee);
    EXPECT_EQ(after, callerMode.mxcsr);
    for (const Arithmetic& a : {inside, afterNested})
    {
      EXPECT_EQ(a.halvedSmallestNormal, 0.0f);
      EXPECT_EQ(a.scaledDenormal, 0.0f);
      EXPECT_EQ(a.sumAboveOne, 1.0f + 0x1p-23f);
      EXPECT_EQ(a.sumBelowMinusOne, -1.0f - 0x1p-23f);
    }
  }
}
