/*
 * Pins what a newly built engine holds before anything runs: chip registers, delay memory, engine
 * settings, tables and buffers. Each test builds its own engine and reads its fields directly. One
 * test also runs an engine and then builds another, to show that no state passes between them.
 * Floating-point values are compared exactly, so a constant that changes in its last digit fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ChipTestSupport.h"

namespace
{
TEST(ChipPowerOn, GeneralRegistersHoldTheImageAndControlValues)
{
  // Registers missing from this map must be 0, so a new non-zero start value has to be added here.
  const std::map<int, uint64_t> expected = {
    {0, 0x7ffffe},   {1, 0},          {2, 0x29e200},   {3, 0x400000},   {4, 0xff5c28},   {5, 0x7f5c29},
    {6, 0x0c0000},   {7, 1},          {8, 0x5a8240},   {9, 0x240000},   {46, 0x600},     {71, 0x3ed000},
    {137, 0x333332}, {138, 0x8020c6}, {140, 0xccccce}, {141, 0x199999}, {142, 0xfb},     {145, 1},
    {146, 0xe66667}, {147, 0x199999}, {148, 0xe66667}, {149, 0x199999}, {152, 0x7ffcb8}, {153, 0x7fffff},
  };
  const auto engine = makeEngine();
  for (int reg = 0; reg < espresso_t::kNumGeneralRegisters; ++reg)
  {
    const auto it = expected.find(reg);
    EXPECT_EQ(engine->chip.gpr[reg], it == expected.end() ? 0 : it->second) << "G" << reg;
  }
}

TEST(ChipPowerOn, OtherChipFieldsAreTheirPowerOnValues)
{
  const auto engine = makeEngine();
  const espresso_t& chip = engine->chip;
  EXPECT_EQ(chip.flagN, 0x800000u);
  EXPECT_EQ(chip.flagC, 0x400000u);
  EXPECT_EQ(chip.flagV, 0x200000u);
  EXPECT_EQ(chip.flagLT, 0x100000u);
  EXPECT_EQ(chip.flagZ, 0x80000u);
  EXPECT_EQ(chip.flagNot, 0x40000u);
  // The mask is the five flags above or'ed together; the invert bit 0x40000 lies outside it.
  EXPECT_EQ(chip.flagMask, 0xF80000u);
  EXPECT_EQ(chip.dlength, 0xFFFFFFu);
  // The shift must match the size: 0x1F is 5 bits wide, so one delay word spans 32 address units.
  EXPECT_EQ(chip.memsiz, 0x1Fu);
  EXPECT_EQ(chip.memshift, 5u);
  EXPECT_EQ(chip.mulShiftSelect, 1);
  EXPECT_EQ(chip.dbase, 0u);
  EXPECT_EQ(chip.abase, 0u);
  EXPECT_EQ(chip.bbase, 0u);
  EXPECT_EQ(chip.ccr, 0u);
  EXPECT_EQ(chip.cmr, 0u);
  EXPECT_EQ(chip.mac, 0u);
  EXPECT_EQ(chip.macSat, 0u);
  EXPECT_EQ(chip.dil, 0u);
  EXPECT_TRUE(std::all_of(std::begin(chip.ser), std::end(chip.ser), [](uint64_t w) { return w == 0; }));
  EXPECT_TRUE(std::all_of(std::begin(chip.dram), std::end(chip.dram), [](uint64_t w) { return w == 0; }));
}

// `fresh` is built before the run and `later` after it, so anything the run changed outside its
// own engine would show as a difference between the two.
TEST(ChipPowerOn, AnEngineBuiltAfterAnotherHasRunPowersOnTheSame)
{
  const auto fresh = makeEngine();
  const auto used = makeEngine();
  // The fixed seed feeds the same words on every run of the test.
  SplitMix64 random(7);
  for (int period = 0; period < 5000; ++period)
  {
    used->chip.ser[1] = randomWord(random);
    used->chip.ser[0] = randomWord(random);
    used->chip.run();
  }
  const auto later = makeEngine();
  EXPECT_TRUE(sameChipState(fresh->chip, later->chip));
  // Without this check the test would also pass if running changed nothing.
  EXPECT_FALSE(sameChipState(fresh->chip, used->chip));
}

TEST(ChipPowerOn, EngineFieldsHoldTheirConstructedValues)
{
  const auto engine = makeEngine();
  const CQuarm& e = *engine;
  EXPECT_EQ(e.tempo, 120.0);
  EXPECT_EQ(e.inputGain, 0.0f);
  EXPECT_EQ(e.outputGain, 0.0f);
  for (float normalised : {e.lfoShRate, e.lfoRate, e.lfoWidth, e.lfoCenter, e.feedback, e.notchDepth, e.delayLeftTime,
                           e.delayRightTime, e.delayFeedback, e.dryWet})
    EXPECT_EQ(normalised, 1.0f);
  for (int note : {e.delayLeftNote, e.delayRightNote, e.lfoRateNote, e.lfoShRateNote})
    EXPECT_EQ(note, 1);
  EXPECT_TRUE(e.lfoInPhase);
  EXPECT_FALSE(e.delayLeftSync || e.delayRightSync || e.lfoShSync || e.lfoRateSync || e.softClip ||
               e.transportRunning || e.prevTransportRunning);
  EXPECT_EQ(e.sampleRateMode, kRateHost);
  // -1 is no index into `chipRates`, so it cannot equal any of the three fixed rate modes checked
  // below.
  EXPECT_EQ(e.prevSampleRateMode, -1);
  EXPECT_EQ(e.chipRates[kRate44k1], 44100.0);
  EXPECT_EQ(e.chipRates[kRate35k7], 35720.93023255814);
  EXPECT_EQ(e.chipRates[kRate29k7], 29761.9);
  EXPECT_EQ(e.filters.pi, 3.141592653589793);
  EXPECT_EQ(e.initialLfoWidth, 0.2f);
  EXPECT_EQ(e.initialLfoCenter, -0.4f);
  // The order counts, since the comparison goes slot by slot. All fourteen registers also have an
  // entry in the map of start values above.
  const int32_t registers[14] = {142, 153, 138, 152, 141, 140, 145, 137, 0, 1, 146, 147, 148, 149};
  EXPECT_TRUE(std::equal(std::begin(registers), std::end(registers), e.controlRegisters));
  for (float v :
       {e.prevInputLeft, e.prevInputRight, e.prevInputGain, e.prevOutputGain, e.prevDryGain, e.prevWetGain,
        e.prevLfoPhaseOffset, e.prevShNoteDuration, e.prevShPhaseOffset, e.lfoPhaseOffset, e.lfoShPhaseOffset})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(e.shCounterStart, 0u);
  EXPECT_EQ(e.ppqPosition, 0.0);
}

TEST(ChipPowerOn, WindowAndTablesHoldTheirConstants)
{
  const auto engine = makeEngine();
  // The two slopes mirror each other only up to rounding: 0.8535533905932737 on the way up,
  // 0.8535533905932735 on the way down. Filling one half from the other would fail the exact
  // comparison.
  const double window[15] = {0.14644660940672624, 0.4999999999999999, 0.8535533905932737, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                             0.8535533905932735,  0.5000000000000002, 0.1464466094067267};
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(engine->sincWindow[i], window[i]) << i;
  EXPECT_EQ(engine->lfoPeriodTable[0], 298.5f);
  EXPECT_EQ(engine->lfoPeriodTable[99], 0.1013f);
  // The end value is stored twice, as in the other two tables, so a lookup that blends an entry
  // with its successor would stay level at the top.
  EXPECT_EQ(engine->lfoPeriodTable[100], 0.1013f);
  EXPECT_EQ(engine->shPeriodTable[0], 150.2f);
  EXPECT_EQ(engine->shPeriodTable[100], 0.03223f);
  EXPECT_EQ(engine->shPeriodTable[101], 0.03223f);
  EXPECT_EQ(engine->mixLawTable[0], 0.0f);
  // The mix law is not monotonic: it dips from entry 55 to 56, which a recomputed smooth curve
  // would lose.
  EXPECT_LT(engine->mixLawTable[56], engine->mixLawTable[55]);
  EXPECT_EQ(engine->mixLawTable[127], 1.0f);
  EXPECT_EQ(engine->mixLawTable[128], 1.0f);
}

TEST(ChipPowerOn, BuffersAreAllocated)
{
  const auto engine = makeEngine();
  // Only the allocation is checked here, not the size or contents of a buffer.
  for (const auto* buffer :
       {&engine->inputBufferLeft, &engine->inputBufferRight, &engine->chipBufferLeft, &engine->chipBufferRight,
        &engine->chipDryBufferLeft, &engine->chipDryBufferRight, &engine->oversampledDryBufferLeft,
        &engine->oversampledDryBufferRight, &engine->oversampledWetBufferLeft, &engine->oversampledWetBufferRight})
    EXPECT_NE(buffer->get(), nullptr);
}
} // namespace
