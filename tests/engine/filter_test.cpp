/*
 * Checks the coefficients of a six-section filter bank and the arithmetic that runs it. Section 0
 * is a high-pass, 1 to 4 form a Chebyshev low-pass cascade and 5 is a correction peak. Most tests
 * take a finished bank from designedBank, given the host and chip rates, and compare its
 * coefficients or responses with fixed numbers. The last ones step samples through processSample
 * and SectionPair, where rounding and stored history must match bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>

#include "EngineFixture.h"
#include "IIRFilter.h"
#include "RandomGenerators.h"
#include "SectionPair.h"

namespace
{
// Evaluates the transfer function at z = 1, where each delay term equals 1. The a terms are added
// because the recurrence subtracts them.
double dcGain(const IIRFilter& f, int s)
{
  return (f.b0[s] + f.b1[s] + f.b2[s]) / (1 + f.a1[s] + f.a2[s]);
}

// The tolerance scales with the expected value, so an expected value of 0 would demand an exact
// match.
void expectRelative(double expected, double actual, double tolerance = 1e-11)
{
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << "expected " << expected;
}

// Prints both values in hexfloat on failure, since a difference in the last bit could vanish in
// decimal output.
void expectExact(double expected, double actual)
{
  EXPECT_EQ(actual, expected) << std::hexfloat << actual << " is not " << expected;
}
} // namespace

// Exact bits: a one-ULP change in a design constant passes any tolerance
// check, yet the output drifts from the pinned bits over a long run.
TEST(ChebyshevDesign, CoefficientsOfTheFourSectionsDoNotDependOnTheRate)
{
  struct Row
  {
    double b0, b1, b2, a1, a2;
  };
  // Row i belongs to section i + 1. In the third row b1 is not exactly twice b0: its last digit is
  // c, not d. Deriving b1 from b0 would break the match.
  const Row rows[4] = {
    {0x1.23dcdac9b7d73p-5, 0x1.23dcdac9b7d73p-4, 0x1.23dcdac9b7d73p-5, -0x1.cb0a641b71ab9p+0, 0x1.9e1052c3d9847p-1},
    {0x1.258308e91c533p-5, 0x1.258308e91c533p-4, 0x1.258308e91c533p-5, -0x1.c907c09d38ea6p+0, 0x1.ac81293738bdcp-1},
    {0x1.29c823c682dcdp-5, 0x1.29c823c682dccp-4, 0x1.29c823c682dcdp-5, -0x1.c912bc957fb4bp+0, 0x1.c76603d45c7e7p-1},
    {0x1.31f6bcca90e7fp-5, 0x1.31f6bcca90e80p-4, 0x1.31f6bcca90e7fp-5, -0x1.d0d525413fe90p+0, 0x1.eb93fcc99950fp-1},
  };
  for (double host : {44100.0, 96000.0})
  {
    const IIRFilter f = designedBank(host, 44100.0);
    for (int i = 0; i < 4; i++)
    {
      SCOPED_TRACE(i + 1);
      expectExact(rows[i].b0, f.b0[i + 1]);
      expectExact(rows[i].b1, f.b1[i + 1]);
      expectExact(rows[i].b2, f.b2[i + 1]);
      expectExact(rows[i].a1, f.a1[i + 1]);
      expectExact(rows[i].a2, f.a2[i + 1]);
    }
  }
}

TEST(ChebyshevDesign, SectionsAreNotNormalisedToUnityGain)
{
  const IIRFilter f = designedBank(48000.0, 44100.0);
  // Section 1, for example, has 4 x b0 = 0.14251 over 1 + a1 + a2 = 0.015591, which is 9.14.
  // Scaling the sections to unity would change the level of everything passing through the
  // cascade.
  const double expected[4] = {9.1406, 2.7749, 1.3980, 1.0349};
  double cascade = 1;
  for (int s = 1; s <= 4; s++)
  {
    EXPECT_NEAR(dcGain(f, s), expected[s - 1], 1e-4);
    cascade *= dcGain(f, s);
  }
  EXPECT_NEAR(cascade, 36.69, 0.005);
}

TEST(ChebyshevDesign, CascadeIsAboutThreeDecibelsDownAtItsCutoff)
{
  const IIRFilter f = designedBank(48000.0, 44100.0);
  // Takes the frequency as a fraction of the sample rate and multiplies the four section
  // magnitudes, evaluated on the unit circle.
  auto magnitudeDb = [&](double fraction)
  {
    const double w = 2 * M_PI * fraction;
    double m = 1;
    for (int s = 1; s <= 4; s++)
    {
      const double c1 = std::cos(w), s1 = std::sin(w), c2 = std::cos(2 * w), s2 = std::sin(2 * w);
      const double nr = f.b0[s] + f.b1[s] * c1 + f.b2[s] * c2, ni = -(f.b1[s] * s1 + f.b2[s] * s2);
      const double dr = 1 + f.a1[s] * c1 + f.a2[s] * c2, di = -(f.a1[s] * s1 + f.a2[s] * s2);
      m *= std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di));
    }
    return 20 * std::log10(m);
  };
  // The gain at 0 is subtracted because the cascade lifts DC by about 31.3 dB.
  EXPECT_NEAR(magnitudeDb(0.0625) - magnitudeDb(0), -2.8, 0.05);
}

TEST(ChebyshevDesign, TooFewPolesChangeNothingAndOddCountsUseAllPoles)
{
  IIRFilter f{};
  f.pi = 3.141592653589793;
  // A non-zero pattern makes a stray write visible even if it stored zeros.
  std::memset(f.a1, 0x5a, sizeof f.a1 * 5);
  IIRFilter before = f;
  f.updateChebyshev(0.0625, 0, 1);
  f.updateChebyshev(0.0625, 1, 1);
  EXPECT_EQ(0, std::memcmp(&f, &before, sizeof f));

  // poles 3: one section (section 2 untouched), from n = 3 rather than 2.
  f.updateChebyshev(0.1, 3, 1);
  EXPECT_EQ(0, std::memcmp(&f.a1[2], &before.a1[2], sizeof(double)));
  EXPECT_EQ(0, std::memcmp(&f.b0[2], &before.b0[2], sizeof(double)));
  IIRFilter two = before;
  two.updateChebyshev(0.1, 2, 1);
  // Two and three poles both fill just one section, so only the differing a2 shows that the odd
  // count reached the design.
  EXPECT_NE(f.a2[1], two.a2[1]);
  // For a complex pole pair a2 is the squared pole radius, so it must stay below 1 for the section
  // to be stable.
  EXPECT_GT(f.a2[1], 0.0);
  EXPECT_LT(f.a2[1], 1.0);
  EXPECT_EQ(f.b2[1], f.b0[1]);
}

TEST(HighPassDesign, TwoHertzAt44100)
{
  const IIRFilter f = designedBank(44100.0, 44100.0);
  expectRelative(0.999798498588, f.b0[0]);
  expectRelative(-1.99959699718, f.b1[0]);
  expectRelative(-1.99959695659, f.a1[0]);
  expectRelative(0.999597037768, f.a2[0]);
  EXPECT_EQ(f.b2[0], f.b0[0]);
  // The denominator is only about 8.1e-8, so the three b terms have to cancel to below 1e-16 to
  // meet this bound.
  EXPECT_NEAR(dcGain(f, 0), 0.0, 1e-9);
}

// With a1 equal to b1, unity gain at DC needs b0 + b2 = 1 + a2, and the numbers agree: 1.648005 -
// 0.247378 = 1.400627. The section therefore lifts its peak without shifting the low end.
TEST(CorrectionDesign, PeakAtHalfTheChipRate)
{
  const IIRFilter f = designedBank(48000.0, 44100.0);
  expectRelative(1.6480053427, f.b0[5], 1e-10);
  expectRelative(1.3552454867, f.b1[5], 1e-10);
  EXPECT_EQ(f.a1[5], f.b1[5]);
  expectRelative(-0.247378267491, f.b2[5], 1e-10);
  expectRelative(0.400627075206, f.a2[5], 1e-10);
}

// With equal rates the numerator and denominator both approach 1, 2, 1 and cancel, so the section
// passes the signal almost unchanged.
TEST(CorrectionDesign, ChipAtTheHostRateStillGivesASection)
{
  const IIRFilter f = designedBank(48000.0, 48000.0);
  EXPECT_NEAR(f.b0[5], 1.0, 1e-6);
  EXPECT_NEAR(f.b2[5], 1.0, 1e-6);
  EXPECT_NEAR(f.a2[5], 1.0, 1e-6);
  EXPECT_NEAR(f.b1[5], 2.0, 1e-6);
  EXPECT_EQ(f.a1[5], f.b1[5]);
}

TEST(SectionStep, RoundsToFloatAndKeepsFloatState)
{
  IIRFilter f = designedBank(48000.0, 44100.0);
  const int s = 2, stream = 3, slot = s * 4 + stream;
  const float x = static_cast<float>(0.1);
  const float y0 = f.processSample(s, stream, x);
  EXPECT_EQ(y0, static_cast<float>(f.b0[s] * static_cast<double>(x)));
  EXPECT_EQ(f.x1[slot], static_cast<double>(x));
  // Confirms that the history holds the float-rounded input, not the double 0.1.
  EXPECT_NE(f.x1[slot], 0.1);
  EXPECT_EQ(f.y1[slot], static_cast<double>(y0));

  const float y1 = f.processSample(s, stream, 0.0f);
  const double v = ((f.b0[s] * 0.0 + f.b1[s] * static_cast<double>(x)) + f.b2[s] * 0.0) - f.a1[s] * y0 - f.a2[s] * 0.0;
  EXPECT_EQ(y1, static_cast<float>(v));
  EXPECT_EQ(f.x2[slot], static_cast<double>(x));
  EXPECT_EQ(f.y2[slot], static_cast<double>(y0));

  // Other slots of the section and the same stream of other sections are untouched.
  for (int t = 0; t < IIRFilter::kSlots; t++)
    EXPECT_EQ(t == slot ? 0.0 : f.x1[t] + f.x2[t] + f.y1[t] + f.y2[t], 0.0) << t;
}

TEST(SectionStep, ThirdStepUsesEveryTermInOrder)
{
  IIRFilter f = designedBank(48000.0, 44100.0);
  const int s = 0;
  const float in[3] = {0.25f, -0.75f, 0.5f};
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float x : in)
  {
    // The grouping is part of the expectation, because adding the terms in another order can round
    // differently.
    const double v = ((f.b0[s] * x + f.b1[s] * x1) + f.b2[s] * x2) - f.a1[s] * y1 - f.a2[s] * y2;
    const float expected = static_cast<float>(v);
    EXPECT_EQ(f.processSample(s, 1, x), expected);
    x2 = x1;
    x1 = x;
    y2 = y1;
    // The rounded float is fed back, not v; keeping the double would make later samples drift
    // apart.
    y1 = expected;
  }
}

// The block loops run a section on a stereo pair of slots in one register;
// it must give the bits and leave the state of two single-slot steps.
TEST(SectionPair, GivesTheBitsAndStateOfTheSectionSteps)
{
  // Covers both even-numbered stream pairs on the first and last sections, and one pair that
  // starts at an odd stream.
  const int cases[][2] = {{0, 0}, {0, 2}, {5, 0}, {5, 2}, {3, 1}};
  for (const auto& [section, first] : cases)
  {
    SCOPED_TRACE(testing::Message() << "section " << section << " streams " << first << "+1");
    IIRFilter expected = designedBank(48000.0, 35720.93023255814), actual = expected;
    testsupport::Lcg64 random(99);
    auto noise = [&random] { return static_cast<float>(random.sample()); };
    for (int block : {1, 300, 7})
    {
      // Each block builds a new pair from the bank, so the state must be back there when the
      // previous pair goes out of scope. Otherwise the 300-sample block would start from stale
      // history.
      SectionPair pair(actual, section, first);
      for (int i = 0; i < block; i++)
      {
        // Loud samples now and then, so that float rounding and overflow to
        // infinity show.
        const float scale = i % 97 == 0 ? 3e38f : 1.0f;
        const float l = noise() * scale, r = noise() * scale;
        // Puts l in lane 0 and r in lane 1, the order in which got is read back.
        const __m128 y = pair.step(_mm_unpacklo_ps(_mm_set_ss(l), _mm_set_ss(r)));
        const float el = expected.processSample(section, first, l);
        const float er = expected.processSample(section, first + 1, r);
        float got[4];
        _mm_storeu_ps(got, y);
        // Compares bytes because overflow can lead to NaN, which never equals itself.
        ASSERT_EQ(0, std::memcmp(&el, &got[0], sizeof el)) << i;
        ASSERT_EQ(0, std::memcmp(&er, &got[1], sizeof er)) << i;
      }
    }
    EXPECT_EQ(0, std::memcmp(expected.x1, actual.x1, sizeof expected.x1 * 4));
  }
}
