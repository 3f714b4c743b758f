#include <gtest/gtest.h>

#include <vector>

#include "ChipTestSupport.h"
#include "EspressoOps.h"

using namespace espresso_ops;

namespace
{
constexpr int kSer0R = espresso_t::SER0R - espresso_t::SER0R;
constexpr int kSer0L = espresso_t::SER0L - espresso_t::SER0R;
constexpr int kSer2L = espresso_t::SER2L - espresso_t::SER0R;
constexpr int kSer3R = espresso_t::SER3R - espresso_t::SER0R;

void runPeriod(espresso_t& chip, uint64_t left, uint64_t right)
{
  chip.ser[kSer0L] = left;
  chip.ser[kSer0R] = right;
  chip.run();
}

TEST(ChipProgram, SilenceFromPowerOnStaysSilent)
{
  const auto engine = makeEngine();
  espresso_t& chip = engine->chip;
  const uint64_t sineAtStart = chip.gpr[0];
  for (int period = 0; period < 20000; ++period)
  {
    runPeriod(chip, 0, 0);
    ASSERT_EQ(chip.ser[kSer2L], 0u) << period;
    ASSERT_EQ(chip.ser[kSer3R], 0u) << period;
    for (int reg = 10; reg <= 34; ++reg)
      ASSERT_EQ(chip.gpr[reg], 0u) << "G" << reg << " after period " << period;
  }
  EXPECT_NE(chip.gpr[0], sineAtStart);  // the LFO kept running
}
}  // namespace
