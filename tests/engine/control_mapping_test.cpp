/*
 * Pins the chip register words that mapControls derives from an engine's parameters, tempo and
 * transport. The tests build an engine with makeEngine, set its fields, run mapControls for each
 * simulated block and read chip.gpr back through G. Several call it repeatedly on one engine,
 * because the mapping also depends on what the previous block left behind, such as the last phase
 * offset and note length. The closing tests feed in extreme tempos, positions and table rows, and
 * send some of them through processBlock to check the audio itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "EngineFixture.h"

namespace
{
const double kHost = 48000.0;
// The order matters: SyncedRateFollowsTempoAtEveryChipRate pairs these entries by index with its
// expected increments.
const int kFixedModes[] = {kRate44k1, kRate35k7, kRate29k7};
const int kLfoWhole2 = 12;    // "2/1"
const int kLfoEighth = 26;    // "1/8"
const int kLfoWhole1 = 15;    // "1/1"
const int kDelayQuarter = 14; // "1/4"

// Returns the stored word without sign extension, so a negative 24-bit value reads as 0x800000 or
// above: 0x800002 stands for -0x7ffffe.
uint64_t G(const CQuarm& e, int reg)
{
  return e.chip.gpr[reg];
}
} // namespace

TEST(ControlRegisters, ScaledParameterValues)
{
  struct Case
  {
    const char* what;
    std::function<void(CQuarm&)> set;
    int reg;
    uint64_t expected;
  };
  // The words are 24-bit two's complement. Feedback is mirrored around 0.5: 0x810626 is -0x7ef9da,
  // the negative of the word at 1. Centre falls as its parameter rises and its ends are not
  // mirrored: 0x7f0068 at 0, but -0x7fffff at 1.
  const Case cases[] = {
    {"width 1", [](CQuarm& e) { e.lfoWidth = 1.0f; }, 141, 0x7f06f5},
    {"centre 0", [](CQuarm& e) { e.lfoCenter = 0.0f; }, 140, 0x7f0068},
    {"centre 0.5", [](CQuarm& e) { e.lfoCenter = 0.5f; }, 140, 0},
    {"centre 1", [](CQuarm& e) { e.lfoCenter = 1.0f; }, 140, 0x800001},
    {"feedback 0", [](CQuarm& e) { e.feedback = 0.0f; }, 138, 0x810626},
    {"feedback 0.5", [](CQuarm& e) { e.feedback = 0.5f; }, 138, 0},
    {"feedback 1", [](CQuarm& e) { e.feedback = 1.0f; }, 138, 0x7ef9da},
    {"notch 0", [](CQuarm& e) { e.notchDepth = 0.0f; }, 152, 0x800001},
    {"notch 1", [](CQuarm& e) { e.notchDepth = 1.0f; }, 152, 0x7fffff},
    {"delay feedback 0", [](CQuarm& e) { e.delayFeedback = 0.0f; }, 137, 0x80e562},
    {"delay feedback 1", [](CQuarm& e) { e.delayFeedback = 1.0f; }, 137, 0x7f1a9e},
    {"in phase", [](CQuarm& e) { e.lfoInPhase = true; }, 145, 1},
    {"out of phase", [](CQuarm& e) { e.lfoInPhase = false; }, 145, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A new engine for each row keeps one row's setting from leaking into the next.
    auto e = makeEngine(kHost, kRate35k7);
    c.set(*e);
    mapControls(*e);
    EXPECT_EQ(G(*e, c.reg), c.expected);
    EXPECT_EQ(G(*e, 46), 0u);
  }
}

// The increment must be identical in all four modes, so a free-running LFO really turns faster on
// a faster chip. Only with sync on does the increment change with the chip rate.
TEST(LfoIncrement, FreeRateIsReferredToTheMiddleChipRate)
{
  for (int mode : {kRateHost, kRate44k1, kRate35k7, kRate29k7})
  {
    SCOPED_TRACE(mode);
    auto e = makeEngine(kHost, mode);
    e->lfoRate = 0.0f;
    mapControls(*e);
    EXPECT_EQ(G(*e, 142), 4u);
    e->lfoRate = 1.0f;
    mapControls(*e);
    EXPECT_EQ(G(*e, 142), 14565u);
  }
}

TEST(LfoIncrement, SyncedRateFollowsTempoAtEveryChipRate)
{
  // A 2/1 note at 120 bpm lasts 4 s, or 176400 samples at 44100 Hz. 2 pi / 176400 in units of
  // 2^-23 is 298.8, truncated to 298. Lower chip rates need larger steps to keep the same period.
  const uint64_t expected[] = {298, 368, 442};
  for (int i = 0; i < 3; i++)
  {
    auto e = makeEngine(kHost, kFixedModes[i]);
    e->lfoRateSync = true;
    e->lfoRateNote = kLfoWhole2;
    e->tempo = 120.0;
    mapControls(*e);
    EXPECT_EQ(G(*e, 142), expected[i]) << kFixedModes[i];
  }
}

TEST(LfoPhase, SyncedPhaseIsLockedToThePositionWhilePlayingOrWhenTheOffsetMoves)
{
  auto e = makeEngine(kHost, kRate44k1);
  e->lfoRateSync = true;
  e->lfoRateNote = kLfoWhole1;
  e->transportRunning = true;
  e->ppqPosition = 0.0;
  mapControls(*e);
  EXPECT_EQ(G(*e, 0), 0x7ffffeu); // the power-on pair at position 0
  EXPECT_EQ(G(*e, 1), 0u);

  e->ppqPosition = 1.0; // a quarter of the 4-beat cycle on: phase pi
  mapControls(*e);
  EXPECT_EQ(G(*e, 0), 0u);
  EXPECT_EQ(G(*e, 1), 0x800002u);

  // Stopped with an unchanged offset: the oscillator runs on untouched.
  e->transportRunning = false;
  // Arbitrary marker values: if mapControls relocked the oscillator here, it would overwrite them.
  e->chip.gpr[0] = 0x123456;
  e->chip.gpr[1] = 0x654321;
  mapControls(*e);
  EXPECT_EQ(G(*e, 0), 0x123456u);
  EXPECT_EQ(G(*e, 1), 0x654321u);

  // Stopped, offset changed by half a cycle: relocked once, then left alone.
  e->lfoPhaseOffset = 0.5f;
  mapControls(*e);
  EXPECT_EQ(G(*e, 0), 0u);
  EXPECT_EQ(G(*e, 1), 0x7ffffeu);
  EXPECT_EQ(e->prevLfoPhaseOffset, 0.5f);
  // The relock replaced the marker, so it is planted again. The offset now equals
  // prevLfoPhaseOffset, and a second relock would show as a changed word.
  e->chip.gpr[1] = 0x654321;
  mapControls(*e);
  EXPECT_EQ(G(*e, 1), 0x654321u);

  // Free running never touches the pair.
  e->lfoRateSync = false;
  e->transportRunning = true;
  mapControls(*e);
  EXPECT_EQ(G(*e, 1), 0x654321u);
}

TEST(SampleAndHold, FreeRate)
{
  auto e = makeEngine(kHost, kRate29k7);
  e->lfoShRate = 1.0f;
  mapControls(*e);
  EXPECT_EQ(G(*e, 153), 14572u);
  // mapControls overwrites the parameter with the step per sample, here about 0.001737, which
  // times 2^23 gives 14572. The field must therefore be set again before the next block. The step
  // uses 35720.93 Hz although this engine runs in the kRate29k7 mode.
  EXPECT_EQ(e->lfoShRate, static_cast<float>(2.0 / 35720.93023255814 / static_cast<double>(0.03223f)));
  EXPECT_EQ(e->shCounterStart, 0xffffffffu);

  e->lfoShRate = 0.0f;
  mapControls(*e);
  // A larger parameter means a smaller step, so 0 ends at the largest positive word instead of
  // standing still.
  EXPECT_EQ(G(*e, 153), 0x7fffffu);
}

TEST(SampleAndHold, SyncedCasesFollowTheTransport)
{
  // The chip runs at 35720.93 Hz here. A 1/8 note at 120 bpm lasts 0.25 s, or 8930.2 samples, and
  // 2^32 / 8930.2 gives the 480946 quoted below.
  auto e = makeEngine(35720.93023255814, kRateHost);
  e->lfoShSync = true;
  e->lfoShRateNote = kLfoEighth;
  e->tempo = 120.0;
  e->ppqPosition = 0.0;

  // First stopped synced block realigns the chip's own counter (D differs from 0).
  mapControls(*e);
  EXPECT_EQ(G(*e, 38), 0x7fffffu);
  EXPECT_EQ(G(*e, 153), 1878u); // N64 = 480946, shifted right by 8
  EXPECT_EQ(e->shCounterStart, 0x7fffffffu);
  EXPECT_EQ(e->prevShNoteDuration, 0.125f);

  // Stopped again with the same note: nothing is written.
  e->chip.gpr[38] = 0x111111;
  e->chip.gpr[153] = 0x222222;
  mapControls(*e);
  EXPECT_EQ(G(*e, 38), 0x111111u);
  EXPECT_EQ(G(*e, 153), 0x222222u);
  // The engine's own counter start is still refreshed in a block that leaves both registers alone.
  EXPECT_EQ(e->shCounterStart, 0xffffffffu);

  // A new note length realigns.
  e->lfoShRateNote = kLfoWhole1;
  mapControls(*e);
  // 1/1 is eight times as long as 1/8, so the step is an eighth: 1878 / 8 = 234 in integer
  // division.
  EXPECT_EQ(G(*e, 153), 1878u / 8);
  e->lfoShRateNote = kLfoEighth;
  mapControls(*e);

  // Transport starts: the chip counter is set to its largest step, and one
  // extra chip period runs before the block's own.
  const uint64_t dbase = e->chip.dbase;
  e->transportRunning = true;
  mapControls(*e);
  EXPECT_EQ(G(*e, 153), 0x7fffffu);
  EXPECT_EQ(e->shCounterStart, 0xffffffffu);
  EXPECT_EQ(e->chip.dbase, dbase == 0 ? 0xffffffu : dbase - 32);

  // Playing: the chip's counter is held; the engine triggers the hold.
  mapControls(*e);
  EXPECT_EQ(G(*e, 153), 0u);
  EXPECT_EQ(G(*e, 38), 0u);
  EXPECT_EQ(e->chip.dbase, dbase == 0 ? 0xffffffu : dbase - 32);

  // Transport stops: realigned again.
  e->transportRunning = false;
  mapControls(*e);
  EXPECT_EQ(G(*e, 153), 1878u);
  EXPECT_EQ(G(*e, 38), 0x7fffffu);
}

// Realigning is decided by comparing note lengths, not by the sync switch. The remembered 1/8
// survives the free-running block, so switching sync back on keeps the free-rate step until the
// note changes or the transport moves.
TEST(SampleAndHold, SyncSwitchedOnWhileStoppedWithTheLastNoteDoesNotRealign)
{
  auto e = makeEngine(kHost, kRate35k7);
  e->lfoShSync = true;
  e->lfoShRateNote = kLfoEighth;
  mapControls(*e); // realigns, remembers 1/8
  e->lfoShSync = false;
  e->lfoShRate = 0.5f;
  mapControls(*e);
  const uint64_t freeRate = G(*e, 153);
  e->chip.gpr[38] = 0x0abcde;
  e->lfoShSync = true;
  mapControls(*e);
  EXPECT_EQ(G(*e, 153), freeRate);
  EXPECT_EQ(G(*e, 38), 0x0abcdeu);
}

TEST(SampleAndHold, PhaseOffsetShiftsTheCounterStart)
{
  auto e = makeEngine(kHost, kRate35k7);
  e->lfoShSync = true;
  e->lfoShRateNote = kLfoEighth;
  e->transportRunning = true;
  // Makes the first block count as already playing, so that it does not take the transport-start
  // path.
  e->prevTransportRunning = true;
  e->lfoShPhaseOffset = 0.25f;
  e->ppqPosition = 0.125; // a quarter of the 1/8 cycle
  mapControls(*e);
  // ((1 - 0.25) + 0.25) x 2^32 - 1
  EXPECT_EQ(e->shCounterStart, 0xffffffffu);
  e->ppqPosition = 0.25;
  mapControls(*e);
  // Half a cycle in, the sum is 0.75 + 0.5 = 1.25. The whole cycle drops out in 32 bits, leaving
  // 0.25 x 2^32 - 1.
  EXPECT_EQ(e->shCounterStart, 0x3fffffffu);
}

TEST(DelayTaps, FreeAndSyncedOffsets)
{
  struct Case
  {
    int mode;
    bool sync;
    float time;
    double tempo;
    uint64_t expected;
  };
  // A word is the delay in samples times 32. 0x30 is 1.5 samples, the shortest free delay at each
  // chip rate, and 0x223d10 is 70120.5 samples, about 1.59 s at 44100 Hz. The 2^19 clamp gives
  // 2^19 x 32 = 2^24, which leaves 0 in 24 bits.
  const Case cases[] = {
    {kRate44k1, false, 0.0f, 120, 0x30},     {kRate35k7, false, 0.0f, 120, 0x30},
    {kRate29k7, false, 0.0f, 120, 0x30},     {kRate44k1, false, 1.0f, 120, 0x223d10},
    {kRate29k7, false, 1.0f, 120, 0x171b5d}, {kRate44k1, true, 0.0f, 120, 22050 * 32}, // a quarter note at 120 bpm
    {kRate44k1, true, 0.0f, 0, 0}, // +inf delay clamps to 2^19 samples: word 0
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.mode << " sync " << c.sync << " time " << c.time << " tempo " << c.tempo);
    auto e = makeEngine(kHost, c.mode);
    e->delayLeftSync = c.sync;
    e->delayRightSync = c.sync;
    e->delayLeftNote = e->delayRightNote = kDelayQuarter;
    e->delayLeftTime = e->delayRightTime = c.time;
    e->tempo = c.tempo;
    mapControls(*e);
    EXPECT_EQ(G(*e, 2), c.expected);
    EXPECT_EQ(G(*e, 71), c.expected);
  }
}

// The table test above gives both sides equal settings, so only this one would notice swapped
// taps.
TEST(DelayTaps, LeftAndRightAreIndependent)
{
  auto e = makeEngine(kHost, kRate44k1);
  e->delayLeftTime = 0.0f;
  e->delayRightTime = 1.0f;
  mapControls(*e);
  EXPECT_EQ(G(*e, 2), 0x30u);
  EXPECT_EQ(G(*e, 71), 0x223d10u);
}

TEST(BlockGains, LinearGainsAndMixLaw)
{
  struct Case
  {
    float gain, dryWet;
    float linear, dry, wet;
  };
  // The gain parameter spans -24 dB to +24 dB with 0 dB at 0.5: 10^(-24/20) = 0.0630957 and
  // 10^(24/20) = 15.848932. At an even mix both paths sit at about -3.1 dB.
  const Case cases[] = {
    {0.5f, 0.0f, 1.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 0.0630957f, 0.0f, 1.0f},
    {1.0f, 0.5f, 15.848932f, 0.6996755f, 0.6996755f},
  };
  for (const Case& c : cases)
  {
    auto e = makeEngine(kHost, kRate44k1);
    e->inputGain = e->outputGain = c.gain;
    e->dryWet = c.dryWet;
    mapControls(*e);
    EXPECT_FLOAT_EQ(e->prevInputGain, c.linear);
    EXPECT_FLOAT_EQ(e->prevOutputGain, c.linear);
    EXPECT_EQ(e->inputGain, e->prevInputGain); // holds the linear gain until the next block
    EXPECT_FLOAT_EQ(e->prevDryGain, c.dry);
    EXPECT_FLOAT_EQ(e->prevWetGain, c.wet);
  }
  auto unity = makeEngine(kHost, kRate44k1);
  unity->inputGain = 0.5f;
  mapControls(*unity);
  // Exact equality, unlike the tolerant checks above: the centre setting must not alter the signal
  // by even one rounding step.
  EXPECT_EQ(unity->prevInputGain, 1.0f);
}

TEST(BadHostValues, EveryTempoAndPositionGivesDefinedRegisters)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    double tempo, ppq;
    uint64_t g142, g153, g2;
  };
  // At -120 bpm the LFO step truncates towards zero, -298.8 to -298, while the S&H step is shifted
  // right by 8 and so rounds down, -1521.7 to -1522. Both then wrap into 24 bits.
  const Case cases[] = {
    {0.0, 0.0, 0, 0, 0},                 // LFO stands, S&H still, delay clamped to its longest
    {nan, 0.0, 0, 0, 0},                 // NaN converts to 0; the delay clamps to its longest
    {1e300, 0.0, 0xffffff, 0xffffff, 0}, // conversions saturate
    {inf, 3.0, 0xffffff, 0xffffff, 0},
    {-120.0, 0.0, (0x1000000 - 298) & 0xffffff, (0x1000000 - 1522) & 0xffffff, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "tempo " << c.tempo);
    auto e = makeEngine(kHost, kRate44k1);
    e->lfoRateSync = e->lfoShSync = e->delayLeftSync = true;
    e->lfoRateNote = kLfoWhole2;
    e->lfoShRateNote = kLfoEighth;
    e->delayLeftNote = kDelayQuarter;
    e->tempo = c.tempo;
    e->ppqPosition = c.ppq;
    mapControls(*e);
    EXPECT_EQ(G(*e, 142), c.g142);
    EXPECT_EQ(G(*e, 153), c.g153);
    EXPECT_EQ(G(*e, 2), c.g2);
  }

  // These positions go through processBlock because a NaN or infinity could pass the register
  // mapping and surface only in the samples. The tiny tempo makes the synced periods enormous at
  // the same time.
  for (double ppq : {nan, inf, -inf, 1e300, -7.3})
  {
    SCOPED_TRACE(ppq);
    auto e = makeEngine(kHost, kRate44k1);
    e->lfoRateSync = e->lfoShSync = e->transportRunning = true;
    e->ppqPosition = ppq;
    e->tempo = 1e-300;
    StereoBlock block(64, 0.25);
    processBlock(*e, block);
    for (size_t i = 0; i < block.size(); i++)
      ASSERT_TRUE(std::isfinite(block.left[i]) && std::isfinite(block.right[i]));
  }
}

TEST(BadHostValues, NoteRowsOutsideTheirTablesAreHeldToTheNearestRow)
{
  struct Case
  {
    int row, clampedTo;
  };
  const Case cases[] = {{-1, 0}, {std::numeric_limits<int>::min(), 0}, {31, 30}, {32, 30}, {1000, 30}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.row);
    // Pass 0 maps the raw row and pass 1 the row it should be held to. Comparing the two avoids
    // pinning table contents. A clampedTo of 30 marks the upper end, where the LFO table reaches
    // one row further.
    uint64_t registers[2][4];
    for (int pass = 0; pass < 2; pass++)
    {
      auto e = makeEngine(kHost, kRate44k1);
      e->lfoRateSync = e->lfoShSync = e->delayLeftSync = e->delayRightSync = true;
      const int row = pass == 0 ? c.row : c.clampedTo;
      // The LFO table has 32 rows, the delay table 31.
      e->lfoRateNote = e->lfoShRateNote = (pass == 1 && c.clampedTo == 30) ? 31 : row;
      e->delayLeftNote = e->delayRightNote = row;
      mapControls(*e);
      registers[pass][0] = G(*e, 142);
      registers[pass][1] = G(*e, 153);
      registers[pass][2] = G(*e, 2);
      registers[pass][3] = G(*e, 71);
    }
    for (int r = 0; r < 4; r++)
      EXPECT_EQ(registers[0][r], registers[1][r]) << r;
  }
}
