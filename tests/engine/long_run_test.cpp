/*
 * Feeds the engine at least four seconds of noise at 48 kHz in blocks of random size, with
 * parameters that change now and then, and reduces the output to one hash per mode. Parameters and
 * signal come from two generators seeded from the mode, so a run repeats exactly. Adding, removing
 * or reordering a draw changes the hashes just as a change in the engine would.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "OutputHash.h"

namespace
{
// Random parameter values, as the plug-in would write them before a block.
void writeRandomInputs(CQuarm& e, XorShift64Star& rng)
{
  auto unit = [&] { return static_cast<float>(rng.below(1001)) / 1000.0f; };
  auto flag = [&] { return rng.below(2) == 1; };
  e.inputGain = unit();
  e.outputGain = unit();
  e.lfoShRate = unit();
  e.lfoRate = unit();
  e.lfoWidth = unit();
  e.lfoCenter = unit();
  e.feedback = unit();
  e.notchDepth = unit();
  e.delayLeftTime = unit();
  e.delayRightTime = unit();
  e.delayFeedback = unit();
  e.dryWet = unit();
  // The first draw is always made, the second only when it gave 0, so about three times in four
  // the offset keeps its value.
  e.lfoPhaseOffset = rng.below(4) == 0 ? unit() : e.lfoPhaseOffset;
  e.lfoShPhaseOffset = rng.below(4) == 0 ? unit() : e.lfoShPhaseOffset;
  e.lfoInPhase = flag();
  e.delayLeftSync = flag();
  e.delayRightSync = flag();
  e.lfoShSync = flag();
  e.lfoRateSync = flag();
  e.softClip = flag();
  // The delay table has 31 rows and the LFO table 32, so every row can be drawn.
  e.delayLeftNote = rng.below(31);
  e.delayRightNote = rng.below(31);
  e.lfoRateNote = rng.below(32);
  e.lfoShRateNote = rng.below(32);
  if (rng.below(5) == 0)
    e.transportRunning = !e.transportRunning;
  // From 60.0 to 179.9 in steps of 0.1.
  if (rng.below(8) == 0)
    e.tempo = 60.0 + rng.below(1200) / 10.0;
}

uint64_t longRunHash(int mode)
{
  auto e = makeEngine(48000.0, mode);
  XorShift64Star rng(0x5eed0000u + static_cast<uint64_t>(mode));
  XorShift64Star signal(0xa0d10u + static_cast<uint64_t>(mode));
  testsupport::OutputHash hash;
  double elapsed = 0;
  // Steady parameters for long stretches, so the chip's delay and LFO build up.
  int steadyBlocks = 0;
  while (elapsed < 4 * 48000)
  {
    // A count of 3 gives three steady blocks before the next set of parameters; a count of 0 gives
    // none.
    if (steadyBlocks-- <= 0)
    {
      writeRandomInputs(*e, rng);
      steadyBlocks = rng.below(12);
    }
    else
    {
      // Normalised gains are written anew before every block.
      e->inputGain = 0.5f + rng.below(3) / 10.0f;
      e->outputGain = 0.5f;
    }
    // An empty block is among the sizes; it adds nothing to the elapsed time or the hash.
    const int sizes[] = {0, 1, 7, 64, 128, 333, 512, 1024, 2048, 4096};
    StereoBlock block(static_cast<size_t>(sizes[rng.below(10)]));
    fillNoise(block, signal, 0.05 + 0.3 * signal.below(4));
    processBlock(*e, block);
    for (double sample : block.left)
      hash.add(sample);
    for (double sample : block.right)
      hash.add(sample);
    // Moved on after the block, so the engine sees the position of the block's first sample. At
    // tempo 120, 4096 samples add about 0.171 quarter notes.
    if (e->transportRunning)
      e->ppqPosition += block.size() / 48000.0 * e->tempo / 60.0;
    elapsed += block.size();
  }
  return hash.value();
}
} // namespace

// Pins the whole signal path, bit for bit, per Sample Rate mode.
TEST(LongRun, OutputHashPerSampleRateMode)
{
  // Indexed by the value of the mode, not by its place in the loop below.
  const uint64_t expected[] = {0x50a20e87e4153aceULL, 0x62ef534dbaeae366ULL, 0xc04e2d6dd97c416cULL,
                               0x8b4984db662f1dd3ULL};
  for (int mode : {kRateHost, kRate44k1, kRate35k7, kRate29k7})
  {
    const uint64_t hash = longRunHash(mode);
    EXPECT_EQ(hash, expected[mode]) << "mode " << mode << std::hex << ": 0x" << hash;
  }
}
