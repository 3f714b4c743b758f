#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ChipTestSupport.h"
#include "EspressoOps.h"
#include "OutputHash.h"

using namespace espresso_ops;

namespace
{
constexpr int kSer0R = espresso_t::SER0R - espresso_t::SER0R;
constexpr int kSer0L = espresso_t::SER0L - espresso_t::SER0R;
constexpr int kSer2L = espresso_t::SER2L - espresso_t::SER0R;
constexpr int kSer3R = espresso_t::SER3R - espresso_t::SER0R;
// A word's bytes in an output hash.
constexpr int kWordBytes = 3;

void runPeriod(espresso_t& chip, uint64_t left, uint64_t right)
{
  chip.ser[kSer0L] = left;
  chip.ser[kSer0R] = right;
  chip.run();
}

// Noise words at an eighth of full scale.
uint64_t noiseWord(SplitMix64& random)
{
  return uint64_t(int64_t(random.next()) >> 43) & kWordMask;
}

void runNoise(espresso_t& chip, SplitMix64& random, int periods)
{
  for (int period = 0; period < periods; ++period)
  {
    const uint64_t left = noiseWord(random);
    runPeriod(chip, left, noiseWord(random));
  }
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
  EXPECT_NE(chip.gpr[0], sineAtStart); // the LFO kept running
}

TEST(ChipProgram, InputReachesTheOutputsOnePeriodLater)
{
  const auto withPulse = makeEngine();
  const auto without = makeEngine();
  SplitMix64 random(11);
  for (int period = 0; period < 300; ++period)
  {
    const uint64_t left = noiseWord(random), right = noiseWord(random);
    runPeriod(withPulse->chip, left, right);
    runPeriod(without->chip, left, right);
  }
  runPeriod(withPulse->chip, 0x400000, 0xC00000);
  runPeriod(without->chip, 0, 0);
  EXPECT_EQ(withPulse->chip.ser[kSer2L], without->chip.ser[kSer2L]);
  EXPECT_EQ(withPulse->chip.ser[kSer3R], without->chip.ser[kSer3R]);
  runPeriod(withPulse->chip, 0, 0);
  runPeriod(without->chip, 0, 0);
  EXPECT_NE(withPulse->chip.ser[kSer2L], without->chip.ser[kSer2L]);
  EXPECT_NE(withPulse->chip.ser[kSer3R], without->chip.ser[kSer3R]);
}

TEST(ChipProgram, EveryPeriodEndsWithG147ClearedAndOnlyZ)
{
  const auto engine = makeEngine();
  espresso_t& chip = engine->chip;
  SplitMix64 random(3);
  for (int state = 0; state < 300; ++state)
  {
    for (uint64_t& reg : chip.gpr)
      reg = randomWord(random);
    chip.ccr = random.next() & kFlagMask;
    chip.cmr = randomWord(random);
    chip.mulShiftSelect = uint8_t(random.next() & 1);
    runPeriod(chip, randomWord(random), randomWord(random));
    ASSERT_EQ(chip.gpr[147], 0u) << state;
    ASSERT_EQ(chip.ccr, kFlagZ) << state;
  }
}

// Runs noise with the engine's write offset 0 and records the word each
// period writes (the left chain output, low byte cleared).
class DelayTaps : public ::testing::Test
{
protected:
  void SetUp() override
  {
    chip.gpr[46] = 0;
    SplitMix64 random(5);
    for (int period = 0; period < 3000; ++period)
    {
      const uint64_t left = noiseWord(random);
      runPeriod(chip, left, noiseWord(random));
      written.push_back(chip.gpr[21] & 0xFFFF00);
    }
  }

  // The tap's low-pass state after one period from 0 is the tap word
  // halved; an offset that is not a multiple of 32 rounds up a period.
  void expectTapReads(int offsetRegister, int lowPassRegister, std::initializer_list<uint64_t> offsets)
  {
    for (uint64_t offset : offsets)
    {
      const uint64_t periodsBack = (offset + 31) / 32;
      chip.gpr[offsetRegister] = offset;
      chip.gpr[lowPassRegister] = 0;
      runPeriod(chip, 0, 0);
      written.push_back(chip.gpr[21] & 0xFFFF00);
      EXPECT_EQ(chip.gpr[lowPassRegister], shiftRight(written[written.size() - 1 - periodsBack]).value)
        << "G" << offsetRegister << " = " << offset;
    }
  }

  std::unique_ptr<CQuarm> engine = makeEngine();
  espresso_t& chip = engine->chip;
  std::vector<uint64_t> written;
};

TEST_F(DelayTaps, RightTapReadsTheWordWrittenDPeriodsEarlier)
{
  expectTapReads(71, 42, {0, 32, 32 * 5 - 1, 32 * 5, 32 * 1000, 32 * 2999});
}

// The left tap is read before the period's write, so it reaches at least one period back.
TEST_F(DelayTaps, LeftTapReadsBeforeThisPeriodsWrite)
{
  expectTapReads(2, 41, {32, 32 * 7 - 16, 32 * 1000, 32 * 2999});
}

TEST(ChipProgram, SampleAndHoldTakesTheSineOnPhaseOverflow)
{
  const auto engine = makeEngine();
  espresso_t& chip = engine->chip;
  chip.gpr[38] = 0;
  ASSERT_EQ(chip.gpr[153], 0x7FFFFFu);
  runPeriod(chip, 0, 0);
  EXPECT_EQ(chip.gpr[39], chip.gpr[0]) << "CMR is 0 until the first period sets it";
  for (int period = 2; period <= 40; ++period)
  {
    const uint64_t held = chip.gpr[39];
    runPeriod(chip, 0, 0);
    if (period % 2 == 0)
      EXPECT_EQ(chip.gpr[39], chip.gpr[0]) << "period " << period;
    else
      EXPECT_EQ(chip.gpr[39], held) << "period " << period;
  }

  chip.gpr[153] = 0;
  const uint64_t held = chip.gpr[39];
  for (int period = 0; period < 40; ++period)
    runPeriod(chip, 0, 0);
  EXPECT_EQ(chip.gpr[39], held);
}

// With centre and width 0 every coefficient of the left chain is 0, so each
// section passes its old state on: the chain becomes a delay line, which
// only holds if each section's new state and old state cross over the MAC
// high word as the landing order says.
TEST(ChipProgram, ZeroCoefficientsTurnTheLeftChainIntoADelayLine)
{
  const auto engine = makeEngine();
  espresso_t& chip = engine->chip;
  chip.gpr[140] = 0;
  chip.gpr[141] = 0;
  chip.gpr[147] = 0;
  uint64_t before[22];
  for (int reg = 10; reg <= 21; ++reg)
    chip.gpr[reg] = before[reg] = 0x10000 * uint64_t(reg) + 0x123;
  chip.gpr[34] = 0xABCDEF;
  runPeriod(chip, 0x111111, 0);
  EXPECT_EQ(chip.gpr[10], 0xABCDEFu);
  for (int reg = 11; reg <= 21; ++reg)
    EXPECT_EQ(chip.gpr[reg], before[reg - 1]) << "G" << reg;
  EXPECT_EQ(chip.gpr[34], chip.gpr[37]);
}

// The coefficient pairs after a period, from m (recovered from G148 = m + 1).
TEST(ChipProgram, PhaseModeMirrorsOnlyTheLeftCoefficientPair)
{
  for (uint64_t inPhase : {1u, 0u})
  {
    const auto engine = makeEngine();
    espresso_t& chip = engine->chip;
    SplitMix64 random(9);
    runNoise(chip, random, 2000);
    chip.gpr[145] = inPhase;
    runPeriod(chip, 0, 0);

    const uint64_t m = (chip.gpr[148] - 1) & kWordMask;
    EXPECT_EQ(chip.gpr[149], add(subtract(0, m).value, 1).value);
    const uint64_t swing = highWord(product(chip.gpr[40], chip.gpr[141], productShift(1)));
    const uint64_t left = inPhase ? m : subtract(subtract(m, swing).value, swing).value;
    EXPECT_EQ(chip.gpr[146], highWord(product(left, kWordMax, productShift(1)))) << "in phase " << inPhase;
    EXPECT_NE(swing, 0u);
  }
}

TEST(ChipProgram, NegatingTheLowestCoefficientSaturates)
{
  const auto engine = makeEngine();
  espresso_t& chip = engine->chip;
  chip.gpr[140] = 0x800000; // centre -1, width 0: m = -1
  chip.gpr[141] = 0;
  chip.gpr[147] = 0;
  runPeriod(chip, 0, 0);
  EXPECT_EQ(chip.gpr[148], 0x800001u);
  EXPECT_EQ(chip.gpr[149], 0x7FFFFFu); // -m saturates to 0x7FFFFF, and + 1 again
  EXPECT_EQ(chip.gpr[146], 0x800001u);
}

// A pinned fingerprint of a long run from power-on: noise at several levels
// and control values changing every 4096 periods, with products doubled (as
// the program runs) and quadrupled.
TEST(ChipProgram, LongRunOutputIsPinned)
{
  const struct
  {
    int shiftSelect;
    uint64_t hash;
  } runs[] = {{1, 0x1F3CCBBDA279FD9Full}, {0, 0xC8A432EA5F4D6FBCull}};
  for (const auto& run : runs)
  {
    const auto engine = makeEngine();
    espresso_t& chip = engine->chip;
    chip.writeRegister(espresso_t::SHIFT_SELECT, run.shiftSelect);
    SplitMix64 random(2024);
    testsupport::OutputHash hash;
    const int controls[] = {137, 138, 140, 141, 142, 145, 152, 153, 2, 71};
    for (int period = 0; period < 100000; ++period)
    {
      if (period % 4096 == 0)
      {
        for (int reg : controls)
          chip.writeRegister(reg, int64_t(randomWord(random)));
        chip.gpr[2] = random.next() % (32 * 50000);
        chip.gpr[71] = random.next() % (32 * 50000);
        chip.gpr[46] = 0;
      }
      const int level = 40 + int(period / 20000);
      const uint64_t left = uint64_t(int64_t(random.next()) >> level) & kWordMask;
      runPeriod(chip, left, uint64_t(int64_t(random.next()) >> level) & kWordMask);
      hash.addBytes(chip.ser[kSer2L], kWordBytes);
      hash.addBytes(chip.ser[kSer3R], kWordBytes);
    }
    EXPECT_EQ(hash.value(), run.hash) << "shift select " << run.shiftSelect;
  }
}
} // namespace
