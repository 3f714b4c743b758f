#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>
#include <xmmintrin.h>

#include "EngineFixture.h"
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

// Makes each engine call from a thread in the caller's mode and counts the
// calls that did not hand that mode back.
class Caller
{
public:
  explicit Caller(unsigned mxcsr) : mxcsr(mxcsr) {}

  template <typename Call>
  void operator()(Call&& call)
  {
    _mm_setcsr(mxcsr);
    call();
    const unsigned after = _mm_getcsr();
    _mm_setcsr(kIeee);
    if (after != mxcsr && changedCalls++ == 0)
      firstChange = after;
  }

  const unsigned mxcsr;
  int changedCalls = 0;
  unsigned firstChange = 0;
};

constexpr int kBlock = 480;
constexpr int kBlocksPerSecond = 100;

// Fully dry at unity gains, so the filters' values reach the output as they
// are: loud noise; 13 s of silence, in which the filter states decay through
// the float denormal range (in IEEE arithmetic the input high-pass ends in a
// limit cycle among denormals); then faint noise at the bottom of the normal
// range. Each public entry of the engine is called at least once.
std::vector<double> decayAndFaintNoise(int mode, Caller& call)
{
  std::unique_ptr<CQuarm> e;
  call([&] { e = std::make_unique<CQuarm>(); });
  e->sampleRateMode = mode;
  e->dryWet = 0.0f;
  call([&] { e->init(48000.0, kBlock); });
  call([&] { e->funkka(); });
  call([&] { e->resetResamplingBuffers(); });
  XorShift64Star noise(0xf10a7u);
  std::vector<double> out;
  auto play = [&](double seconds, double amplitude)
  {
    for (int b = 0; b < seconds * kBlocksPerSecond; b++)
    {
      StereoBlock block(kBlock);
      fillNoise(block, noise, amplitude);
      e->inputGain = e->outputGain = 0.5f;
      call([&] { processBlock(*e, block); });
      out.insert(out.end(), block.left.begin(), block.left.end());
      out.insert(out.end(), block.right.begin(), block.right.end());
    }
  };
  play(0.25, 0.5);
  play(13.0, 0.0);
  play(0.5, 0x1p-120);
  return out;
}

bool isFloatDenormal(double x)
{
  return x != 0.0 && std::fabs(x) < FLT_MIN;
}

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

// The same bits from every caller, the caller's mode back after every call,
// and denormal results flushed before they reach the output.
TEST(FloatingPointMode, EngineGivesTheSameBitsWhateverTheCallersMode)
{
  for (int mode : {kRateHost, kRate44k1, kRate35k7, kRate29k7})
  {
    SCOPED_TRACE(mode);
    std::vector<double> first;
    for (const CallerMode& callerMode : kCallerModes)
    {
      SCOPED_TRACE(callerMode.name);
      Caller call(callerMode.mxcsr);
      const std::vector<double> out = decayAndFaintNoise(mode, call);
      EXPECT_EQ(call.changedCalls, 0) << std::hex << "first handed back as 0x" << call.firstChange;
      EXPECT_EQ(std::count_if(out.begin(), out.end(), isFloatDenormal), 0);
      // The faint noise gets through, down to the smallest normal floats.
      const auto faint = out.end() - kBlocksPerSecond / 2 * kBlock * 2;
      EXPECT_GT(std::count_if(faint, out.end(), [](double x) { return x != 0.0 && std::fabs(x) < 8 * FLT_MIN; }), 0);
      if (first.empty())
      {
        first = out;
        continue;
      }
      ASSERT_EQ(out.size(), first.size());
      size_t differing = 0;
      for (size_t i = 0; i < out.size(); i++)
        differing += !(out[i] == first[i] && std::signbit(out[i]) == std::signbit(first[i]));
      EXPECT_EQ(differing, 0u);
    }
  }
}
