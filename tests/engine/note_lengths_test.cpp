/*
 * Pins the labels and durations of the note lengths, both as the two functions make them and as
 * the engine's static tables hold them. Durations are checked down to their float bits, since a
 * triplet depends on how its product was rounded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "QuarmProcessor.h"

namespace
{
uint32_t bits(float x)
{
  uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// Triplets carry a bit pattern as well, because their lengths have no exact float; the other
// lengths are sums of powers of two and need none.
struct Row
{
  const char* label;
  float duration;
  uint32_t pattern; // 0: the duration is exact as written
};

void expectTable(const std::initializer_list<const char*>& labels, const float* durations, const std::vector<Row>& rows)
{
  // Stops this helper before the loop could read past the end of the labels. The durations come as
  // a bare pointer, so their number is not checked: there must be at least one for each row.
  ASSERT_EQ(labels.size(), rows.size());
  for (size_t i = 0; i < rows.size(); i++)
  {
    SCOPED_TRACE(i);
    EXPECT_STREQ(labels.begin()[i], rows[i].label);
    if (rows[i].pattern)
    {
      EXPECT_EQ(bits(durations[i]), rows[i].pattern);
    }
    EXPECT_EQ(durations[i], rows[i].duration);
  }
}
} // namespace

TEST(NoteLengthLabel, FractionAsWrittenWithTripletStop)
{
  // The caller owns each label and frees it with delete[]. Both triplet labels are alive at once,
  // so different addresses show that calls share no buffer.
  std::unique_ptr<char[]> triplet(get_note_length_label(1, 64, true));
  std::unique_ptr<char[]> again(get_note_length_label(1, 64, true));
  std::unique_ptr<char[]> whole(get_note_length_label(32, 1, false));
  EXPECT_STREQ(triplet.get(), "1/64.");
  EXPECT_EQ(std::strlen(triplet.get()), 5u);
  EXPECT_NE(triplet.get(), again.get());
  EXPECT_STREQ(whole.get(), "32/1");
}

TEST(NoteLengthDuration, TripletIsTwoThirdsInSinglePrecision)
{
  EXPECT_EQ(bits(get_note_length_duration(1, 2, true)), 0x3eaaaaabu);
  EXPECT_EQ(get_note_length_duration(1, 2, true), 0.5f * 0.6666667f);
  // A third computed in double would be equal here; the float nearest to it is not.
  EXPECT_NE(static_cast<double>(get_note_length_duration(1, 2, true)), 1.0 / 3.0);
  // The order of operations shows in this value: 5/32 times the float 0.6666667 rounds to a
  // pattern ending in 56, while the float nearest to 5/48 ends in 55. Dividing 5 by 48 would
  // therefore fail.
  EXPECT_EQ(bits(get_note_length_duration(5, 32, true)), 0x3dd55556u);
  EXPECT_EQ(get_note_length_duration(7, 2, false), 3.5f);
}

TEST(NoteLengthTables, DelayRows)
{
  // clang-format off
  expectTable(CQuarm::delayNoteLengthLabels, CQuarm::delayNoteLengthDurations,
              {{"1/128", 0.0078125f, 0},       {"1/64.", 0.010416667f, 0x3c2aaaab}, {"1/64", 0.015625f, 0},
               {"1/32.", 0.020833334f, 0x3caaaaab}, {"1/32", 0.03125f, 0},          {"1/16.", 0.041666668f, 0x3d2aaaab},
               {"1/16", 0.0625f, 0},            {"1/8.", 0.083333336f, 0x3daaaaab}, {"3/32", 0.09375f, 0},
               {"5/32.", 0.10416667f, 0x3dd55556}, {"1/8", 0.125f, 0},              {"1/4.", 0.16666667f, 0x3e2aaaab},
               {"3/16", 0.1875f, 0},            {"5/16.", 0.20833334f, 0x3e555556}, {"1/4", 0.25f, 0},
               {"7/16.", 0.2916667f, 0x3e955556}, {"5/16", 0.3125f, 0},             {"1/2.", 0.33333334f, 0x3eaaaaab},
               {"3/8", 0.375f, 0},              {"5/8.", 0.4166667f, 0x3ed55556},   {"7/16", 0.4375f, 0},
               {"11/16.", 0.45833334f, 0x3eeaaaab}, {"1/2", 0.5f, 0},               {"9/16", 0.5625f, 0},
               {"5/8", 0.625f, 0},              {"11/16", 0.6875f, 0},             {"3/4", 0.75f, 0},
               {"13/16", 0.8125f, 0},           {"7/8", 0.875f, 0},                {"15/16", 0.9375f, 0},
               {"1/1", 1.0f, 0}});
  // clang-format on
}

// These rows run the other way, from the longest to the shortest, with just three triplets: 1/2.,
// 1/4. and 1/8.
TEST(NoteLengthTables, LfoRows)
{
  // clang-format off
  expectTable(CQuarm::lfoNoteLengthLabels, CQuarm::lfoNoteLengthDurations,
              {{"32/1", 32, 0},    {"24/1", 24, 0},     {"16/1", 16, 0},     {"12/1", 12, 0},
               {"10/1", 10, 0},    {"8/1", 8, 0},       {"6/1", 6, 0},       {"5/1", 5, 0},
               {"4/1", 4, 0},      {"7/2", 3.5f, 0},    {"3/1", 3, 0},       {"5/2", 2.5f, 0},
               {"2/1", 2, 0},      {"3/2", 1.5f, 0},    {"5/4", 1.25f, 0},   {"1/1", 1, 0},
               {"3/4", 0.75f, 0},  {"5/8", 0.625f, 0},  {"1/2", 0.5f, 0},    {"7/16", 0.4375f, 0},
               {"3/8", 0.375f, 0}, {"1/2.", 0.33333334f, 0x3eaaaaab},       {"5/16", 0.3125f, 0},
               {"1/4", 0.25f, 0},  {"3/16", 0.1875f, 0}, {"1/4.", 0.16666667f, 0x3e2aaaab},
               {"1/8", 0.125f, 0}, {"3/32", 0.09375f, 0}, {"1/8.", 0.083333336f, 0x3daaaaab},
               {"1/16", 0.0625f, 0}, {"1/32", 0.03125f, 0}, {"1/64", 0.015625f, 0}});
  // clang-format on
}

TEST(NoteLengthTables, ListsAreSeparateArrays)
{
  // "3/8" is in both lists, at different rows, as different strings.
  EXPECT_STREQ(CQuarm::delayNoteLengthLabels.begin()[18], "3/8");
  EXPECT_STREQ(CQuarm::lfoNoteLengthLabels.begin()[20], "3/8");
  // Compares the addresses of the strings, where the two checks above compare their text.
  EXPECT_NE(CQuarm::delayNoteLengthLabels.begin()[18], CQuarm::lfoNoteLengthLabels.begin()[20]);
}
