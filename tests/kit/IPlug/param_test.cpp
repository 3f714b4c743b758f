/*
 * Checks parameters as the host and the editor use them: declared ranges, setting plain and
 * normalised values, and turning values into text and back. A set value is first brought into
 * range, and for lists onto a whole step, so what is read back may differ from what was given. The
 * cases are tables of exact results, with the odd inputs (NaN, infinity, negative zero, halves)
 * next to plain ones.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "IPlugParameter.h"

using iplug::IParam;

namespace
{
// Built anew in each test, so a value set in one cannot reach another.
struct Params
{
  Params()
  {
    gain.InitDouble("Input Gain", -12.0, -24.0, 24.0, 0.01, "dB");
    offset.InitDouble("LFO Phase Offset", 0.0, 0.0, 360.0, 1.0, "deg");
    center.InitDouble("LFO Center", 10.0, -99.0, 99.0, 0.01);
    rate.InitEnum("Sample Rate", 2, {"Host", "44.1 kHz (ASR-10)", "35.7 kHz (DP/4)", "29.7 kHz (ASR-10)"});
    toggle.InitEnum("Soft Clip", 0, {"Off", "On"});
  }
  IParam gain, offset, center, rate, toggle;
};

std::string display(const IParam& p, double value, bool normalized = false)
{
  std::string text;
  p.GetDisplay(value, normalized, text);
  return text;
}
} // namespace

TEST(IParam, DeclarationsGiveRangeDefaultLabelAndPrecision)
{
  Params p;
  EXPECT_STREQ(p.gain.GetName(), "Input Gain");
  EXPECT_STREQ(p.gain.GetLabel(), "dB");
  EXPECT_EQ(p.gain.Value(), -12.0);
  // The default -12 lies 12 above the minimum in a range of 48, so 12 / 48 = 0.25.
  EXPECT_EQ(p.gain.GetDefault(true), 0.25);
  EXPECT_EQ(p.gain.GetDisplayPrecision(), 2);
  // A step of 0.01 sets the two decimals shown but does not make the parameter stepped, so the
  // count stays 0.
  EXPECT_EQ(p.gain.GetStepCount(), 0);
  EXPECT_FALSE(p.gain.GetStepped());
  EXPECT_EQ(p.offset.GetDisplayPrecision(), 0);

  EXPECT_STREQ(p.rate.GetLabel(), "");
  EXPECT_EQ(p.rate.GetMax(), 3.0);
  EXPECT_EQ(p.rate.GetStepCount(), 3);
  EXPECT_TRUE(p.rate.GetStepped());
  EXPECT_DOUBLE_EQ(p.rate.GetDefault(true), 2.0 / 3.0);
  EXPECT_EQ(p.rate.NDisplayTexts(), 4);
  EXPECT_STREQ(p.rate.GetDisplayText(1.0), "44.1 kHz (ASR-10)");
  // Texts belong to exact values; 1.5 lies between two entries and gives an empty string, not the
  // nearest text.
  EXPECT_STREQ(p.rate.GetDisplayText(1.5), "");
}

TEST(IParam, ConstrainRoundsListsHalfAwayFromZeroAndClampsEverything)
{
  Params p;
  struct Case
  {
    IParam* param;
    double in;
    double out;
  } cases[] = {
    {&p.gain, 30.0, 24.0},
    {&p.gain, -30.0, -24.0},
    {&p.gain, 1.234567, 1.234567},
    {&p.toggle, 0.5, 1.0},
    {&p.toggle, 0.49, 0.0},
    {&p.rate, 2.5, 3.0},
    {&p.rate, 1.5, 2.0},
    {&p.rate, -0.5, 0.0},
    {&p.rate, 7.0, 3.0},
    {&p.gain, std::numeric_limits<double>::infinity(), 24.0},
    {&p.gain, -std::numeric_limits<double>::infinity(), -24.0},
    {&p.gain, std::nan(""), -12.0},
    {&p.rate, std::nan(""), 2.0},
  };
  // Rounding comes with clamping: -0.5 on the list rounds away from zero to -1 and ends at 0. NaN
  // has no place in the range, so it gives the default, -12 for the gain and 2 for the rate.
  for (const Case& c : cases)
  {
    c.param->Set(c.in);
    EXPECT_EQ(c.param->Value(), c.out) << c.param->GetName() << " " << c.in;
  }
}

TEST(IParam, NormalisedValuesMapLinearlyAndStayInRange)
{
  Params p;
  p.toggle.SetNormalized(0.5);
  EXPECT_EQ(p.toggle.Value(), 1.0);
  p.toggle.SetNormalized(0.49);
  EXPECT_EQ(p.toggle.Value(), 0.0);
  // 0.75 of the 48 dB range is 36, and 36 - 24 = 12.
  p.gain.SetNormalized(0.75);
  EXPECT_EQ(p.gain.Value(), 12.0);
  p.gain.SetNormalized(1.5);
  EXPECT_EQ(p.gain.Value(), 24.0);
  p.gain.SetNormalized(std::nan(""));
  EXPECT_EQ(p.gain.Value(), -12.0);
  EXPECT_EQ(p.gain.ToNormalized(100.0), 1.0);
  EXPECT_EQ(p.center.ToNormalized(std::nan("")), p.center.GetDefault(true));
}

TEST(IParam, DisplayTextsThenPrecisionWithoutNegativeZero)
{
  Params p;
  struct Case
  {
    const IParam* param;
    double value;
    const char* text;
  } cases[] = {
    {&p.gain, -12.0, "-12.00"},        {&p.gain, 0.0, "0.00"},   {&p.gain, -0.0, "0.00"},
    {&p.gain, -0.004, "0.00"},         {&p.gain, -3.0, "-3.00"}, {&p.gain, 1.005, "1.00"},
    {&p.offset, 90.0, "90"},           {&p.offset, 0.5, "1"},    {&p.offset, -0.4, "0"},
    {&p.rate, 2.0, "35.7 kHz (DP/4)"}, {&p.rate, 2.5, "3"},      {&p.toggle, 1.0, "On"},
  };
  // A value that rounds to zero loses its sign, so -0.004 shows as 0.00. The double nearest 1.005
  // lies just below it and gives 1.00, while 0.5 is exact and goes up to 1. A list value without a
  // text, such as 2.5, falls back to a rounded number.
  for (const Case& c : cases)
    EXPECT_EQ(display(*c.param, c.value), c.text) << c.param->GetName() << " " << c.value;

  std::string plain;
  // The last argument turns the display texts off, so the toggle shows its number instead of On.
  p.toggle.GetDisplay(1.0, false, plain, false);
  EXPECT_EQ(plain, "1");
  EXPECT_EQ(display(p.toggle, 0.5, true), "On");
  EXPECT_EQ(display(p.gain, 0.25, true), "-12.00");
}

TEST(IParam, TypedTextReadsNumbersWithOptionalUnitOrDisplayTexts)
{
  Params p;
  struct Case
  {
    const IParam* param;
    const char* text;
    bool ok;
    double value;
  } cases[] = {
    {&p.gain, "-3.5", true, -3.5}, {&p.gain, " 6 dB", true, 6.0},           {&p.gain, "6dB", true, 6.0},
    {&p.gain, "loud", false, 0.0}, {&p.gain, "6 ms", false, 0.0},           {&p.gain, "", false, 0.0},
    {&p.gain, "inf", false, 0.0},  {&p.rate, "35.7 kHz (DP/4)", true, 2.0}, {&p.toggle, "On", true, 1.0},
    {&p.toggle, "0", true, 0.0},
  };
  // A number may be followed by the parameter's own label, with or without a space, but not by
  // another unit. The toggle has no text "0", so that entry is read as a number.
  for (const Case& c : cases)
  {
    double value = 0.0;
    EXPECT_EQ(c.param->StringToValue(c.text, value), c.ok) << c.text;
    if (c.ok)
    {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}
