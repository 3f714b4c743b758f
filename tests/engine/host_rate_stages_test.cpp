/*
 * Runs the input, output and decimation stages on whole blocks and checks them against loops that
 * call IIRFilter::processSample one sample at a time. Each test copies one designed bank into
 * expected and actual and gives both the same input, then compares samples and filter history bit
 * for bit. The banks are kept from one block to the next, so a block also tests the history the
 * one before it left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "GainRamp.h"
#include "HostRateStages.h"
#include "SoftClip.h"

namespace
{
constexpr int kOversampling = 8;

// Compares bytes rather than values: 0.0 and -0.0 count as different, and a NaN matches a NaN of
// the same pattern. The sizes are compared first because memcmp reads a.size() elements from both.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The history arrays are compared whole, so a stage that disturbs a section or stream it should
// leave alone fails too.
bool sameState(const IIRFilter& a, const IIRFilter& b)
{
  return std::memcmp(a.x1, b.x1, sizeof a.x1) == 0 && std::memcmp(a.x2, b.x2, sizeof a.x2) == 0 &&
         std::memcmp(a.y1, b.y1, sizeof a.y1) == 0 && std::memcmp(a.y2, b.y2, sizeof a.y2) == 0;
}

// A block of noise with a loud sample now and then, and one that is not finite.
std::vector<double> loudBlock(int n, XorShift64Star& noise, double special)
{
  std::vector<double> x(n);
  for (double& v : x)
    v = noise.sample(noise.below(20) == 0 ? 4.0 : 0.8);
  // Takes the middle place, index 150 of 301, so that the samples after it show what it left in
  // the filter.
  x[n / 2] = special;
  return x;
}
} // namespace

// The stages run their section on both channels in one register; each must
// give, lane by lane, the bits and the state of the single section steps.
TEST(HostRateStages, InputStageGivesTheBitsOfTheSectionSteps)
{
  IIRFilter expected = designedBank(48000.0, 35720.93023255814), actual = expected;
  XorShift64Star noise(41);
  // Each ramp starts at the gain where the one before ended: up from silence, level, then down.
  const GainRamp gains[] = {{0.0f, 1.3f}, {1.3f, 1.3f}, {1.3f, 0.2f}};
  for (const GainRamp& gain : gains)
  {
    const int n = 301;
    std::vector<double> wantL = loudBlock(n, noise, std::numeric_limits<double>::infinity());
    std::vector<double> wantR = loudBlock(n, noise, std::numeric_limits<double>::quiet_NaN());
    std::vector<double> gotL = wantL, gotR = wantR;
    for (int i = 0; i < n; i++)
    {
      const double g = rampGain(gain.from, gain.to, i, n);
      for (auto [x, stream] : {std::pair{&wantL[i], 0}, std::pair{&wantR[i], 1}})
      {
        // Infinity and NaN are replaced by 0 ahead of the section. Once in the recursive history,
        // a NaN would spoil the samples that follow.
        const float in = static_cast<float>(*x);
        *x = static_cast<double>(expected.processSample(0, stream, std::isfinite(in) ? in : 0.0f)) * g;
      }
    }
    runInputStage(actual, gotL.data(), gotR.data(), n, gain);
    ASSERT_TRUE(sameBits(wantL, gotL));
    ASSERT_TRUE(sameBits(wantR, gotR));
    ASSERT_TRUE(sameState(expected, actual));
  }
}

TEST(HostRateStages, OutputStageGivesTheBitsOfTheSectionSteps)
{
  for (bool softClip : {false, true})
  {
    SCOPED_TRACE(softClip ? "soft clip" : "no soft clip");
    IIRFilter expected = designedBank(48000.0, 35720.93023255814), actual = expected;
    XorShift64Star noise(43);
    // The last block's loud sample overflows float: it comes out as 0.
    const struct
    {
      GainRamp gain;
      double special;
    } blocks[] = {{{0.06f, 15.8f}, 0.25}, {{15.8f, 1.0f}, 1e300}};
    for (const auto& [gain, special] : blocks)
    {
      const int n = 257;
      std::vector<double> wantL = loudBlock(n, noise, special), wantR = loudBlock(n, noise, 0.25);
      std::vector<double> gotL = wantL, gotR = wantR;
      for (int i = 0; i < n; i++)
      {
        const double g = rampGain(gain.from, gain.to, i, n);
        for (auto [x, stream] : {std::pair{&wantL[i], 2}, std::pair{&wantR[i], 3}})
        {
          // Here the input goes into the section unchecked, and the finite check comes last, after
          // gain and soft clip, on the value about to be stored.
          double y = static_cast<double>(expected.processSample(0, stream, static_cast<float>(*x))) * g;
          if (softClip)
            y = softClipSample(y);
          *x = std::isfinite(y) ? y : 0.0;
        }
      }
      runOutputStage(actual, gotL.data(), gotR.data(), n, gain, softClip);
      ASSERT_TRUE(sameBits(wantL, gotL));
      ASSERT_TRUE(sameBits(wantR, gotR));
    }
    // Compared once, after the block with the overflow, so the history may hold values that are
    // not finite; only a comparison of bytes can match a NaN.
    EXPECT_TRUE(sameState(expected, actual));
  }
}

TEST(HostRateStages, DecimationTakesEveryEighthSampleAndMixes)
{
  IIRFilter expected = designedBank(48000.0, 35720.93023255814), actual = expected;
  XorShift64Star noise(47);
  for (int n : {1, 200, 33})
  {
    std::vector<float> want[4], got[4];
    for (int s = 0; s < 4; s++)
    {
      want[s].resize(n * kOversampling);
      for (float& x : want[s])
        x = static_cast<float>(noise.sample(30.0));
      got[s] = want[s];
    }
    const GainRamp dry{0.1f, 0.7f}, wet{0.9f, 0.3f};
    std::vector<double> wantL(n), wantR(n), gotL(n), gotR(n);
    for (int i = 0; i < n; i++)
    {
      float y[4];
      // Sample i sits at index i * 8, so i = 3 reads index 24. The result is written back because
      // the stage leaves it in its buffer as well.
      for (int s = 0; s < 4; s++)
        y[s] = want[s][i * kOversampling] = expected.processSample(5, s, want[s][i * kOversampling] * 0.026f);
      const float d = rampGain(dry.from, dry.to, i, n), w = rampGain(wet.from, wet.to, i, n);
      // Streams 0 and 1 are dry left and right, 2 and 3 wet. The sum is formed in float and
      // widened only when stored; a sum in double would have other bits.
      wantL[i] = y[0] * d + y[2] * w;
      wantR[i] = y[1] * d + y[3] * w;
    }
    runDecimationAndMix(actual, {got[0].data(), got[1].data(), got[2].data(), got[3].data()}, kOversampling,
                        gotL.data(), gotR.data(), n, dry, wet);
    ASSERT_TRUE(sameBits(wantL, gotL)) << n;
    ASSERT_TRUE(sameBits(wantR, gotR)) << n;
    // The whole buffers are compared, so the seven samples between two filtered ones must come
    // through unchanged.
    for (int s = 0; s < 4; s++)
      ASSERT_EQ(0, std::memcmp(want[s].data(), got[s].data(), want[s].size() * sizeof(float))) << s;
    ASSERT_TRUE(sameState(expected, actual));
  }
}
