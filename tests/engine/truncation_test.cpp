/*
 * Pins how doubles become integers at the edges: truncToInt64 drops the fraction, stops at the
 * ends of the 64-bit range and turns NaN into 0, while chipWord and truncModulo32 keep the low 24
 * and 32 bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Truncation.h"

TEST(Truncation, DefinedForEveryDouble)
{
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    double x;
    int64_t expected;
  };
  const Case cases[] = {
    {2.9, 2},
    {-2.9, -2},
    {-0.0, 0},
    {9223372036854774784.0, 9223372036854774784}, // largest double below 2^63
    {9223372036854775808.0, std::numeric_limits<int64_t>::max()},
    {1e300, std::numeric_limits<int64_t>::max()},
    {inf, std::numeric_limits<int64_t>::max()},
    {-9223372036854775808.0, std::numeric_limits<int64_t>::min()}, // -2^63 fits
    {-1e300, std::numeric_limits<int64_t>::min()},
    {-inf, std::numeric_limits<int64_t>::min()},
    {std::nan(""), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(truncToInt64(c.x), c.expected) << c.x;
}

TEST(Truncation, WordsAndCountersWrap)
{
  EXPECT_EQ(chipWord(-1.0), 0xFFFFFFu);
  EXPECT_EQ(chipWord(16777216.0), 0u);
  // Truncates to -8388607, which is 8388609, or 0x800001, modulo 2^24.
  EXPECT_EQ(chipWord(-8388607.5), 0x800001u);
  EXPECT_EQ(truncModulo32(-1.0), 0xFFFFFFFFu);
  EXPECT_EQ(truncModulo32(4294967296.0 + 5.0), 5u);
  // Stops at the largest int64_t first, whose low 32 bits are all ones; the smallest, in the next
  // check, has zeros there.
  EXPECT_EQ(truncModulo32(1e300), 0xFFFFFFFFu);
  EXPECT_EQ(truncModulo32(-1e300), 0u);
  EXPECT_EQ(truncModulo32(std::nan("")), 0u);
}
