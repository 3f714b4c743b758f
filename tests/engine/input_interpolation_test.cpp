/*
 * Compares runSincInterpolation with a plain loop that sums 15 windowed sinc taps for each chip
 * sample. Both sides start from streams filled from the same seed, and must agree on the samples
 * made, their number and the position where they stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ChipSamples.h"
#include "EngineFixture.h"
#include "InputInterpolation.h"
#include "Pi.h"
#include "Truncation.h"

namespace
{
constexpr int kTaps = 15;
// The halves are not exact mirror images: 0.4999999999999999 stands opposite 0.5000000000000002.
// Folding the table at its middle would change the low bits of the sums.
const double kWindow[kTaps] = {
  0.14644660940672624, 0.4999999999999999, 0.8535533905932737, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
  0.8535533905932735,  0.5000000000000002, 0.1464466094067267,
};

struct Streams
{
  std::vector<float> in[2];
  std::vector<float> chip[2];
  std::vector<float> dry[2];

  Streams(int inputs, int outputs, XorShift64Star& noise)
  {
    for (auto& channel : in)
    {
      channel.resize(inputs);
      // Beyond full scale now and then, so that the clamp shows.
      for (float& x : channel)
        x = static_cast<float>(noise.sample(noise.below(10) == 0 ? 1.5 : 0.9));
    }
    // The sums start from what the chip buffer holds, so it has to be zero here. Samples past the
    // last one made stay zero, which the comparison of all 600 checks.
    for (auto* streams : {chip, dry})
      for (int c = 0; c < 2; c++)
        streams[c].assign(outputs, 0.0f);
  }
  InputInterpolationSignal signal()
  {
    return {in[0].data(), in[1].data(), chip[0].data(), chip[1].data(), dry[0].data(), dry[1].data()};
  }
};

// The interpolation as written: one chip sample after the other, one channel
// after the other.
InputInterpolationEnd referenceInterpolation(Streams& s, double p, double step, double end)
{
  int k = 0;
  // The position is built up by repeated addition and carries its rounding along; start + k * step
  // could end on other bits.
  for (; p < end; p = p + step, k++)
  {
    // Seven inputs are needed on either side of the centre. A start of 8.0 reads from index 1, and
    // an end of 1500 reads no further than 1506 of the 1600.
    const int64_t centre = truncToInt64(p);
    const double f = p - centre;
    for (int c = 0; c < 2; c++)
    {
      float sum = s.chip[c][k];
      for (int j = 0; j < kTaps; j++)
      {
        // For p = 9.3 the centre is 9 and f about 0.3, so tap 7 is sin(0.3 pi) / (0.3 pi), about
        // 0.858. At a whole position x is 0 for tap 7, where the quotient would be 0 / 0.
        const double x = (f - (j - 7)) * kPi;
        const double tap = x == 0.0 ? 1.0 : std::sin(x) / x;
        // The product is taken in double, but the sum is rounded to float after every tap, so the
        // order of the taps is part of the result.
        sum = static_cast<float>(sum + (s.in[c][centre - 7 + j] * tap) * kWindow[j]);
      }
      s.chip[c][k] = s.dry[c][k] = clampSample(sum);
    }
  }
  return {p, k};
}
} // namespace

// The kernel forms its chip samples four at a time from one table of widened
// inputs; every case must still give the bits of the samples one by one.
TEST(InputInterpolation, GivesTheBitsOfTheSampleBySampleSums)
{
  struct Case
  {
    const char* name;
    double start, step, end;
  };
  const Case cases[] = {
    {"equal rates: the taps repeat", 8.0, 1.0, 520.0},
    {"48 kHz to 35.7 kHz", 8.0, 48000.0 / 35720.93023255814, 520.0},
    {"44.1 kHz to 29.7 kHz, a short last group", 9.3, 44100.0 / 29761.9, 312.0},
    {"384 kHz to 29.7 kHz: groups cut at their spread", 8.7, 384000.0 / 29761.9, 1500.0},
    {"nothing to make", 20.0, 1.2, 20.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    XorShift64Star noiseA(23), noiseB(23);
    Streams expected(1600, 600, noiseA), actual(1600, 600, noiseB);
    const InputInterpolationEnd want = referenceInterpolation(expected, c.start, c.step, c.end);
    const InputInterpolationEnd got = runSincInterpolation(actual.signal(), kWindow, c.start, c.step, c.end);
    EXPECT_EQ(got.position, want.position);
    ASSERT_EQ(got.chipSamples, want.chipSamples);
    for (int ch = 0; ch < 2; ch++)
    {
      EXPECT_EQ(0, std::memcmp(expected.chip[ch].data(), actual.chip[ch].data(), 600 * sizeof(float))) << ch;
      EXPECT_EQ(0, std::memcmp(expected.dry[ch].data(), actual.dry[ch].data(), 600 * sizeof(float))) << ch;
    }
  }
}
