/*
 * Feeds blocks of samples to the audio engine and checks the output, the stored state and the
 * buffer positions, in many places for exact equality. A block starts from what the one before it
 * left, such as the gains its ramps start from and the last input sample, so many tests run a
 * silent block before the one they measure. Expected samples come from a reference filter or from
 * a twin engine that gets the same input in another form. Several tests write the controls again
 * before a block instead of relying on what the last block left in them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ChipSamples.h"
#include "EngineFixture.h"
#include "SoftClip.h"

namespace
{
// Indexed by Sample Rate mode. The first place belongs to the host-rate mode, which has no fixed
// rate of its own, so only the resampling modes may be looked up here.
const double kRates[] = {0.0, 44100.0, 35720.93023255814, 29761.9};

// Unity gains and a steady mix, with one silent block so the ramps from the
// constructed zero gains are over.
void settle(CQuarm& e, float dryWet, int frames = 512)
{
  // The gain controls span -24 to 24 dB, so 0.5 is 0 dB, a factor of 1. Setting the same values
  // before and after the silent block makes the next block's ramps start and end at the same
  // gains.
  auto set = [&]
  {
    e.inputGain = e.outputGain = 0.5f;
    e.dryWet = dryWet;
  };
  set();
  StereoBlock silence(frames);
  processBlock(e, silence);
  set();
}

// Controls under which the chip program is a plain delay of 12 periods: zero
// all-pass coefficients, no feedback, no notch mix.
void chipAsDelay(CQuarm& e)
{
  e.lfoWidth = 0.0f;
  e.lfoCenter = 0.5f;
  e.feedback = 0.5f;
  e.notchDepth = 0.5f;
  e.delayFeedback = 0.5f;
}

// The mean sample index, weighted by energy, so that a pure delay of k samples raises the result
// by k. Equal energy at 100 and 102 gives 101. The input must not be silent, or the division is 0
// / 0.
double energyCentroid(const std::vector<double>& x)
{
  double m0 = 0, m1 = 0;
  for (size_t i = 0; i < x.size(); i++)
  {
    m0 += x[i] * x[i];
    m1 += static_cast<double>(i) * x[i] * x[i];
  }
  return m1 / m0;
}

// Builds the filters apart from the engine. The struct starts zeroed, so pi is filled in before
// the design call, and the state is cleared last. Section 5 is left to the callers, since it also
// depends on the chip rate.
IIRFilter referenceFilters(double hostRate)
{
  IIRFilter f{};
  f.pi = 3.141592653589793;
  f.designHighPass(hostRate);
  f.clearState();
  return f;
}
} // namespace

TEST(ChipWords, EncodingAndDecoding)
{
  // Decoding treats a negative word as the inverted bits of its magnitude: 0x800000 inverts to
  // 0x7fffff, exactly -1, and 0xffffff becomes negative zero.
  EXPECT_EQ(decodeSample(0x7fffff), 1.0f);
  EXPECT_EQ(decodeSample(0x800000), -1.0f);
  EXPECT_EQ(decodeSample(0xffffff), 0.0f);
  EXPECT_TRUE(std::signbit(decodeSample(0xffffff)));
  EXPECT_EQ(decodeSample(0x000001), 1.0f / 8388607.0f);
  EXPECT_EQ(decodeSample(0xfffffe), -1.0f / 8388607.0f);

  EXPECT_EQ(encodeSample(1.0f), 0x7fffffu);
  // Encoding uses two's complement instead, so the two are not exact inverses for negative values:
  // -1 becomes 0x800001, which decodes to -8388606 / 8388607.
  EXPECT_EQ(encodeSample(-1.0f), 0x800001u);
  EXPECT_EQ(encodeSample(std::numeric_limits<float>::quiet_NaN()), 0u);
  EXPECT_EQ(clampSample(1.5f), 1.0f);
  EXPECT_EQ(clampSample(-1.5f), -1.0f);
  // Clamping lets a NaN through; it is the encoding that turns it into 0.
  EXPECT_TRUE(std::isnan(clampSample(std::numeric_limits<float>::quiet_NaN())));
}

TEST(SoftClip, KneesAndSmallSignalGain)
{
  // The input is scaled by 0.9375 first, so 2.0 becomes 1.875, which lies past the knee at 1 and
  // gives the fixed limit.
  EXPECT_EQ(softClipSample(2.0), 0.98855f);
  EXPECT_EQ(softClipSample(-2.0), -0.98855f);

  // A sample whose t is exactly 1 meets the limit one unit in the last place below it.
  float atKnee = static_cast<float>(1.0 / 0.9375);
  // 1 / 0.9375 has no exact float, so the loops walk through neighbouring floats, down and then
  // up, until the rounded product is exactly 1.
  while (atKnee * 0.9375f > 1.0f)
    atKnee = std::nextafter(atKnee, 0.0f);
  while (atKnee * 0.9375f < 1.0f)
    atKnee = std::nextafter(atKnee, 2.0f);
  ASSERT_EQ(atKnee * 0.9375f, 1.0f);
  EXPECT_EQ(softClipSample(atKnee), (8.9084f - 1.0f) * 0.125f);
  EXPECT_EQ(softClipSample(atKnee), std::nextafter(0.98855f, 0.0f));

  // For tiny inputs only the linear term of the curve counts, which leaves a gain of 0.9375 *
  // 8.9084 / 8, about 1.044.
  EXPECT_NEAR(softClipSample(1e-4) / 1e-4, 0.9375 * 8.9084 / 8, 1e-6);
}

TEST(EngineReset, InitClearsTheSignalPathForTheRate)
{
  // The block size passed to init must make no difference to what the reset leaves behind.
  for (int blockSize : {1, 4096})
  {
    auto e = makeEngine(48000.0, kRate35k7);
    // Noise first fills the buffers and filters, so the zeros found after init come from the reset
    // and not from the construction.
    XorShift64Star noise(7);
    StereoBlock block = noiseBlock(300, noise, 0.5);
    processBlock(*e, block);
    e->init(48000.0, blockSize);
    EXPECT_EQ(e->hostSampleRate, 48000.0);
    EXPECT_EQ(e->chipRates[kRateHost], 48000.0);
    EXPECT_EQ(e->inputPosition, 8.0);
    EXPECT_EQ(e->outputPosition, 14.0);
    for (const auto* buffer : {&e->inputBufferLeft, &e->inputBufferRight, &e->chipBufferLeft, &e->chipBufferRight,
                               &e->chipDryBufferLeft, &e->chipDryBufferRight})
      for (int i = 0; i < CQuarm::kBufferSize; i++)
        ASSERT_EQ((*buffer)[i], 0.0f);
    for (int t = 0; t < IIRFilter::kSlots; t++)
      ASSERT_EQ(e->filters.x1[t] + e->filters.x2[t] + e->filters.y1[t] + e->filters.y2[t], 0.0);
  }

  // Section 5 is designed for the mode's chip rate, or the host rate itself.
  for (int mode : {kRateHost, kRate35k7})
  {
    auto e = makeEngine(48000.0, mode);
    IIRFilter expected = referenceFilters(48000.0);
    expected.designCorrection(48000.0, mode == kRateHost ? 48000.0 : 35720.93023255814);
    EXPECT_EQ(e->filters.b0[5], expected.b0[5]) << mode;
    EXPECT_EQ(e->filters.a2[5], expected.a2[5]) << mode;
  }
}

TEST(EmptyBlock, StoresAndWritesButTouchesNoSample)
{
  auto e = makeEngine(48000.0, kRate44k1);
  double left = 0.75, right = -0.75;
  // The delay base moves with every chip period, so an unchanged value at the end proves that none
  // was run.
  const uint64_t dbase = e->chip.dbase;
  e->inputGain = 1.0f;
  e->outputGain = 0.0f;
  e->dryWet = 0.0f;
  e->lfoShPhaseOffset = 0.5f;
  e->feedback = 0.5f;
  e->inputPosition = 9.5; // the first block resets the signal path whatever it holds
  e->process(&left, &right, 0);
  EXPECT_EQ(left, 0.75);
  EXPECT_EQ(right, -0.75);
  // Full gain is 24 dB, or 10^(24/20) = 15.85, and zero is -24 dB, or 0.063. An empty block stores
  // these as the ramp starts for the next block.
  EXPECT_FLOAT_EQ(e->prevInputGain, 15.848932f);
  EXPECT_FLOAT_EQ(e->prevOutputGain, 0.0630957f);
  EXPECT_EQ(e->prevDryGain, 1.0f);
  EXPECT_EQ(e->prevWetGain, 0.0f);
  EXPECT_EQ(e->prevShPhaseOffset, 0.5f);
  EXPECT_EQ(e->chip.gpr[138], 0u);
  EXPECT_EQ(e->inputPosition, 8.0);
  EXPECT_EQ(e->prevSampleRateMode, kRate44k1);
  EXPECT_EQ(e->chip.dbase, dbase);
  EXPECT_EQ(e->chipSampleCount, 0);
}

TEST(HostRatePath, OneFrameBlocksUseTheRampStarts)
{
  auto e = makeEngine(48000.0, kRateHost);
  settle(*e, 0.3f);
  XorShift64Star noise(3);
  for (int b = 0; b < 20; b++)
  {
    // A ramp begins at the previous block's gain, and a block of one frame never gets beyond that
    // start. The dryWet set below is therefore heard one block later: the first pass still mixes
    // with the 0.3 from settle().
    const float prevIn = e->prevInputLeft, prevDry = e->prevDryGain, prevWet = e->prevWetGain;
    e->dryWet = static_cast<float>(b) / 20;
    e->inputGain = e->outputGain = 0.5f;
    StereoBlock block = noiseBlock(1, noise, 0.8);
    const double in = block.left[0];
    // The block's output before the output stage, fed through a copy of it.
    IIRFilter out = e->filters;
    processBlock(*e, block);
    // The dry part is the input of the block before, and the wet part is the word the chip has
    // just put out, read after the block.
    const float mixed = prevIn * prevDry + decodeSample(e->chip.ser[espresso_t::SER2L - espresso_t::SER0R]) * prevWet;
    EXPECT_EQ(block.left[0], static_cast<double>(out.processSample(0, 2, mixed)) * 1.0f);
    EXPECT_NE(in, block.left[0]);
  }
}

TEST(HostRatePath, InputIsClampedForTheChipAndTheDryPath)
{
  auto e = makeEngine(48000.0, kRateHost);
  settle(*e, 0.5f);
  StereoBlock block(1);
  // The input filter runs before the clamp, so the test value is far enough above 1 to stay above
  // it after filtering.
  block.left[0] = 1.5;
  block.right[0] = -1.5;
  processBlock(*e, block);
  // The serial registers are stored from SER0R on, so that code is subtracted to get an index and
  // the right input is ser[0].
  EXPECT_EQ(e->chip.ser[espresso_t::SER0L - espresso_t::SER0R], 0x7fffffu);
  EXPECT_EQ(e->chip.ser[0], 0x800001u);
  EXPECT_EQ(e->prevInputLeft, 1.0f);
  EXPECT_EQ(e->prevInputRight, -1.0f);
}

TEST(HostRatePath, DryIsTheClampedInputOneSampleLate)
{
  auto e = makeEngine(48000.0, kRateHost);
  settle(*e, 0.0f);
  // The reference filter and the previous sample live outside the loop, so their state runs on
  // across the three blocks as the engine's does.
  IIRFilter ref = referenceFilters(48000.0);
  XorShift64Star noise(11);
  float previous = 0.0f;
  for (int b = 0; b < 3; b++)
  {
    e->inputGain = e->outputGain = 0.5f;
    StereoBlock block = noiseBlock(257, noise, 1.3); // some samples beyond the clamp
    std::vector<double> expected(block.size());
    for (size_t i = 0; i < block.size(); i++)
    {
      // The order matters: filter, then gain, then clamp. The clamped value is kept for the next
      // output sample, while this one still uses the value before it.
      const float x = clampSample(
        static_cast<float>(static_cast<double>(ref.processSample(0, 0, static_cast<float>(block.left[i]))) * 1.0f));
      expected[i] = static_cast<double>(ref.processSample(0, 2, previous)) * 1.0f;
      previous = x;
    }
    processBlock(*e, block);
    for (size_t i = 0; i < block.size(); i++)
      ASSERT_EQ(block.left[i], expected[i]) << b << " " << i;
  }
}

TEST(ResamplingPath, AtEqualRatesEachChipSampleIsTheInputSampleEightLater)
{
  auto e = makeEngine(44100.0, kRate44k1);
  settle(*e, 0.0f, 64);
  XorShift64Star noise(5);
  StereoBlock block = noiseBlock(256, noise, 0.9);
  block.left[100] = 0.5; // an impulse on top, to find in the output
  IIRFilter ref = referenceFilters(44100.0);
  std::vector<float> staged(block.size());
  // The engine has already filtered 64 silent samples in settle(), so the reference filter is run
  // over as many before it sees the block.
  for (int i = 0; i < 64; i++)
    ref.processSample(0, 0, 0.0f);
  for (size_t i = 0; i < block.size(); i++)
    staged[i] = ref.processSample(0, 0, static_cast<float>(block.left[i]));
  processBlock(*e, block);
  EXPECT_EQ(e->chipSampleCount, 256);
  EXPECT_EQ(e->inputPosition, 8.0);
  // The block's chip samples lie behind kHistory older ones. The first 8 still stem from the
  // silent block, so the comparison starts at 8: chip sample 108 holds the impulse from input
  // sample 100.
  for (int c = 8; c < 256; c++)
    ASSERT_EQ(e->chipDryBufferLeft[CQuarm::kHistory + c], clampSample(staged[c - 8])) << c;
}

TEST(ResamplingPath, AtEqualRatesTheOutputIsElevenSamplesLate)
{
  for (float dryWet : {0.0f, 1.0f})
  {
    auto e = makeEngine(44100.0, kRate44k1);
    chipAsDelay(*e);
    settle(*e, dryWet);
    StereoBlock block(256);
    block.left[100] = 0.5;
    processBlock(*e, block);
    // Stays at -1 if nothing comes out. For the dry path the result is 100 + 8 samples on the way
    // in + 3 on the way out = 111; the wet path adds 12 and gives 123.
    int onset = -1;
    for (int i = 0; i < 256 && onset < 0; i++)
      if (std::fabs(block.left[i]) > 1e-6)
        onset = i;
    // The wet path adds the chip program's own 12 periods.
    EXPECT_EQ(onset, dryWet == 0.0f ? 111 : 123);
  }
}

TEST(ResamplingPath, DryAndWetStayAlignedAtEveryChipRate)
{
  // With the chip a 12-period delay, the wet response is the dry one 12 chip
  // periods later: 12 r host samples, whatever the rate.
  for (double host : {44100.0, 48000.0, 96000.0})
    for (int mode : {kRate44k1, kRate35k7, kRate29k7})
    {
      SCOPED_TRACE(testing::Message() << host << " " << mode);
      double centroid[2];
      for (int wet = 0; wet < 2; wet++)
      {
        // A fresh engine for the dry and for the wet run, so neither response contains a tail of
        // the other.
        auto e = makeEngine(host, mode);
        chipAsDelay(*e);
        settle(*e, static_cast<float>(wet), 1024);
        StereoBlock block(1024);
        block.left[100] = 0.5;
        processBlock(*e, block);
        centroid[wet] = energyCentroid(block.left);
      }
      // Host samples per chip period. At 96000 Hz against 44100 Hz it is 2.177, so the wet
      // centroid should lie about 26.1 host samples later, which divides back to 12.
      const double r = host / kRates[mode];
      EXPECT_NEAR((centroid[1] - centroid[0]) / r, 12.0, 0.2);
    }
}

TEST(ResamplingPath, ChipSampleCountAveragesTheRateRatio)
{
  auto e = makeEngine(44100.0, kRate29k7);
  long total = 0;
  for (int b = 0; b < 3000; b++)
  {
    // A host sample is worth 29761.9 / 44100 = 0.675 chip samples, so a block of one runs either
    // none or one. The fraction has to be carried from block to block for 3000 of them to add up
    // to about 2024.6.
    StereoBlock block(1);
    processBlock(*e, block);
    ASSERT_GE(e->chipSampleCount, 0);
    ASSERT_LE(e->chipSampleCount, 1);
    total += e->chipSampleCount;
    ASSERT_GE(e->inputPosition, 8.0);
    ASSERT_LT(e->inputPosition, 8.0 + 44100.0 / 29761.9);
    ASSERT_GT(e->outputPosition, 13.0);
    // The position is a running sum of fractions, so a tiny rounding error above 14 is allowed.
    ASSERT_LE(e->outputPosition, 14.0 + 1e-9);
  }
  EXPECT_NEAR(static_cast<double>(total), 3000 * 29761.9 / 44100.0, 1.0);
}

TEST(ModeChange, ResetsTheSignalPathButKeepsTheOneSampleDelay)
{
  auto e = makeEngine(48000.0, kRateHost);
  XorShift64Star noise(9);
  StereoBlock block = noiseBlock(100, noise, 0.5);
  processBlock(*e, block);
  const float lastLeft = e->prevInputLeft;

  e->sampleRateMode = kRate29k7;
  fillNoise(block, noise, 0.5);
  processBlock(*e, block);
  EXPECT_EQ(e->prevSampleRateMode, kRate29k7);
  // The resampling modes leave the host-rate delay alone, so the last sample from the host-rate
  // block is still there and can be checked again further down.
  EXPECT_EQ(e->prevInputLeft, lastLeft);
  IIRFilter expected = referenceFilters(48000.0);
  expected.designCorrection(48000.0, 29761.9);
  EXPECT_EQ(e->filters.b0[5], expected.b0[5]);
  EXPECT_EQ(e->filters.b2[5], expected.b2[5]);

  // A change in an empty block: positions, buffers and filter state as after a reset.
  e->sampleRateMode = kRate35k7;
  // The null pointers are fine because no frame is read or written; the mode change itself must
  // still be carried out.
  e->process(nullptr, nullptr, 0);
  EXPECT_EQ(e->inputPosition, 8.0);
  EXPECT_EQ(e->outputPosition, 14.0);
  for (int i = 0; i < CQuarm::kBufferSize; i++)
    ASSERT_EQ(e->inputBufferLeft[i] + e->chipBufferRight[i] + e->chipDryBufferLeft[i], 0.0f);
  for (int t = 0; t < IIRFilter::kSlots; t++)
    ASSERT_EQ(e->filters.y1[t], 0.0);

  // Back to the host rate: the first dry sample is the last host-rate input.
  e->sampleRateMode = kRateHost;
  e->dryWet = 0.0f;
  // Ramps start from the stored gains, so these are set by hand to make the very first sample
  // fully dry.
  e->prevDryGain = 1.0f;
  e->prevWetGain = 0.0f;
  const float gain = e->prevOutputGain;
  IIRFilter out = e->filters;
  // Changing the mode clears the engine's filter state, so the reference copy has to start from
  // zero as well.
  out.clearState();
  // The block itself is silent, so whatever comes out can only be the stored sample.
  StereoBlock one(1);
  processBlock(*e, one);
  EXPECT_EQ(one.left[0], static_cast<double>(out.processSample(0, 2, lastLeft)) * gain);
}

TEST(Transport, StartWithSampleAndHoldSyncRunsOneExtraChipPeriod)
{
  // The delay base moves down one word (32 address units) per chip period.
  auto periods = [](uint64_t before, uint64_t after) { return ((before - after) & 0xffffff) / 32; };
  for (int mode : {kRateHost, kRate35k7})
  {
    SCOPED_TRACE(mode);
    uint64_t started[2], playing[2];
    for (int sync = 0; sync < 2; sync++)
    {
      auto e = makeEngine(48000.0, mode);
      StereoBlock block(200);
      // A block with the transport stopped comes first, so the next one contains the change from
      // stopped to running.
      processBlock(*e, block);
      e->lfoShSync = sync;
      e->transportRunning = true;
      uint64_t dbase = e->chip.dbase;
      processBlock(*e, block);
      started[sync] = periods(dbase, e->chip.dbase);
      dbase = e->chip.dbase;
      processBlock(*e, block);
      playing[sync] = periods(dbase, e->chip.dbase);
    }
    // The extra period belongs to the block in which the transport starts, and only with sync on.
    // The block after it runs the same number of periods either way.
    EXPECT_EQ(started[1], started[0] + 1);
    EXPECT_EQ(playing[1], playing[0]);
  }
}

// Host-rate engine at 35720.93 Hz, 1/8 synced hold, transport playing since a first block.
static std::unique_ptr<CQuarm> playingSyncedHoldEngine()
{
  // In host-rate mode one frame is one chip period, so the block lengths in the tests below count
  // chip samples directly.
  auto e = makeEngine(35720.93023255814, kRateHost);
  e->lfoShSync = true;
  e->lfoShRateNote = 26;
  e->transportRunning = true;
  StereoBlock start(16);
  // This block uses up the extra period that a start with sync brings, so later blocks run one
  // period per frame.
  processBlock(*e, start);
  return e;
}

TEST(Transport, PlayingSyncedHoldCopiesFromTheWrapOn)
{
  // Position 0, offset 0, 1/8 at 120 bpm and 35720.93 Hz: the counter starts
  // at 0xffffffff, so the first chip sample wraps it and every later one
  // copies G0 into G39.
  auto twin = [](int frames)
  {
    // G0 changes with every period, so the value that was copied is seen by running a second
    // engine one frame less: G39 after n frames must be G0 after n - 1.
    auto e = playingSyncedHoldEngine();
    // A marker the program would not leave there by itself, so its disappearance shows that a copy
    // was made.
    e->chip.gpr[39] = 0x123456;
    StereoBlock block(frames);
    processBlock(*e, block);
    return e;
  };
  for (int frames : {1, 2, 7})
  {
    auto before = twin(frames - 1);
    auto after = twin(frames);
    EXPECT_EQ(after->chip.gpr[39], before->chip.gpr[0]) << frames;
  }
}

TEST(Transport, ChangedPhaseOffsetCopiesOnlyBeforeTheWrap)
{
  // The counter's step per chip sample. An eighth at 120 bpm lasts 0.25 s, or 8930.23 chip
  // samples, and 2^32 divided by that is 480946 with the fraction dropped.
  const double N = 480946.0;
  // The counter starts 5.5 steps before its wrap: chip sample 4 is the one before it.
  const double ppq = 0.5 * (0.25 - 5.5 * N / 4294967296.0);
  // An eighth is 0.5 quarter notes, hence the factor in ppq. Less the phase offset of 0.25, the
  // position comes out 5.5 steps short of a full turn.
  auto run = [&](int frames)
  {
    auto e = playingSyncedHoldEngine();
    e->lfoShPhaseOffset = 0.25f;
    e->ppqPosition = ppq;
    e->chip.gpr[39] = 0x123456;
    StereoBlock block(frames);
    processBlock(*e, block);
    return e;
  };
  // After four frames the marker is still there. The fifth copies G0, and the count of nine shows
  // that no copy follows once the counter has wrapped.
  EXPECT_EQ(run(4)->chip.gpr[39], 0x123456u);
  const uint64_t g0AfterFour = run(4)->chip.gpr[0];
  EXPECT_EQ(run(5)->chip.gpr[39], g0AfterFour);
  EXPECT_EQ(run(9)->chip.gpr[39], g0AfterFour);
}

TEST(BadInput, NonFiniteSamplesCountAsSilence)
{
  const double inf = std::numeric_limits<double>::infinity();
  for (int mode : {kRateHost, kRate44k1, kRate29k7})
  {
    SCOPED_TRACE(mode);
    auto clean = makeEngine(48000.0, mode);
    auto dirty = makeEngine(48000.0, mode);
    XorShift64Star noise(21);
    for (int b = 0; b < 4; b++)
    {
      StereoBlock a = noiseBlock(333, noise, 0.5);
      StereoBlock d = a;
      // 1e300 is finite as a double but too large for a float, so it has to count as silence too.
      const double bad[] = {std::nan(""), inf, -inf, 1e300};
      for (int k = 0; k < 4; k++)
      {
        // The bad values fall on frames 10, 60, 110 and 160 on the left and 30, 80, 130 and 180 on
        // the right, so no frame is bad in both channels. The clean twin gets zeros in the same
        // places.
        d.left[10 + 50 * k] = bad[k];
        d.right[30 + 50 * k] = bad[(k + 1) % 4];
        a.left[10 + 50 * k] = 0.0;
        a.right[30 + 50 * k] = 0.0;
      }
      processBlock(*clean, a);
      processBlock(*dirty, d);
      // Comparing whole blocks, four in a row, also shows that no bad value lives on in a filter,
      // a buffer or the chip's delay memory, where it would change later samples.
      for (size_t i = 0; i < a.size(); i++)
      {
        ASSERT_EQ(a.left[i], d.left[i]) << b << " " << i;
        ASSERT_EQ(a.right[i], d.right[i]) << b << " " << i;
      }
    }
  }
}

TEST(BadInput, HostSlowerThanTheChipPassesTheInputThrough)
{
  auto e = makeEngine(22050.0, kRate44k1);
  XorShift64Star noise(4);
  StereoBlock block = noiseBlock(32768, noise, 0.5);
  const StereoBlock input = block;
  processBlock(*e, block);
  // The output must equal the input bit for bit, so neither the filters nor the gains may touch
  // it.
  EXPECT_EQ(block.left, input.left);
  EXPECT_EQ(block.right, input.right);
}

TEST(BadInput, SampleRateSelectionOutsideTheModesIsHeldToTheNearest)
{
  for (auto [mode, nearest] : {std::pair{7, kRate29k7}, std::pair{-2, kRateHost}})
  {
    auto odd = makeEngine(48000.0, mode);
    auto plain = makeEngine(48000.0, nearest);
    XorShift64Star noise(3);
    StereoBlock a = noiseBlock(500, noise, 0.5);
    StereoBlock b = a;
    processBlock(*odd, a);
    processBlock(*plain, b);
    EXPECT_EQ(a.left, b.left) << mode;
    // The engine stores the mode it really used, not the number it was given.
    EXPECT_EQ(odd->prevSampleRateMode, nearest);
  }
}

TEST(BadInput, FramesBelowZeroAreAnEmptyBlock)
{
  auto e = makeEngine(48000.0, kRate44k1);
  double sample = 0.5;
  e->process(&sample, &sample, -5);
  EXPECT_EQ(sample, 0.5);
  EXPECT_EQ(e->prevSampleRateMode, kRate44k1);
}

TEST(LongBlocks, SplitIntoPartsThatFitTheBuffers)
{
  for (int mode : {kRateHost, kRate44k1, kRate29k7})
  {
    SCOPED_TRACE(mode);
    auto whole = makeEngine(48000.0, mode);
    auto parts = makeEngine(48000.0, mode);
    XorShift64Star noise(17);
    StereoBlock a = noiseBlock(70000, noise, 0.5);
    StereoBlock b = a;
    auto setInputs = [](CQuarm& e)
    {
      e.inputGain = 0.7f;
      e.outputGain = 0.6f;
      e.lfoShRate = 0.4f;
    };
    // The whole block gets its controls once, while the split one gets them before every part, so
    // the engine must keep its inputs intact from one internal part to the next.
    setInputs(*whole);
    processBlock(*whole, a);
    // The lengths must match the engine's own split, because the control ramps run per part and
    // other lengths would give other samples: 32768 + 32768 + 4464 = 70000.
    const int splits[] = {32768, 32768, 70000 - 65536};
    int at = 0;
    for (int n : splits)
    {
      setInputs(*parts);
      parts->process(b.left.data() + at, b.right.data() + at, n);
      at += n;
    }
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(whole->inputGain, parts->inputGain);
  }
}

// While the transport plays, the later parts of a long block start later in
// the music: the synced LFO and hold must not jump back to the block's start.
TEST(LongBlocks, PlayingPartsAdvanceTheMusicalPosition)
{
  const double host = 48000.0;
  for (int mode : {kRateHost, kRate35k7})
  {
    SCOPED_TRACE(mode);
    auto whole = makeEngine(host, mode);
    auto parts = makeEngine(host, mode);
    XorShift64Star noise(5);
    StereoBlock a = noiseBlock(40000, noise, 0.5);
    StereoBlock b = a;
    auto setInputs = [](CQuarm& e, double ppq)
    {
      e.lfoRateSync = true;
      e.lfoRateNote = 29; // 1/16
      e.lfoShSync = true;
      e.lfoShRateNote = 29;
      e.transportRunning = true;
      e.tempo = 100.0;
      e.ppqPosition = ppq;
      e.inputGain = 0.5f;
      e.outputGain = 0.5f;
    };
    setInputs(*whole, 3.0);
    processBlock(*whole, a);
    setInputs(*parts, 3.0);
    parts->process(b.left.data(), b.right.data(), 32768);
    // The first part lasts 32768 / 48000 = 0.683 s, which at 100 bpm is 1.138 quarter notes, so
    // the second part starts at about 4.138.
    setInputs(*parts, 3.0 + 32768 / host * 100.0 / 60.0);
    parts->process(b.left.data() + 32768, b.right.data() + 32768, 40000 - 32768);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(0, std::memcmp(whole->chip.gpr, parts->chip.gpr, sizeof whole->chip.gpr));
    // The advance for the later parts is internal; the position the host supplied must read the
    // same after the block.
    EXPECT_EQ(whole->ppqPosition, 3.0);
  }
}

TEST(Engines, AreIndependent)
{
  auto quiet = makeEngine(48000.0, kRate35k7);
  auto reference = makeEngine(48000.0, kRate35k7);
  auto loud = makeEngine(48000.0, kRate35k7);
  XorShift64Star noise(99);
  for (int b = 0; b < 5; b++)
  {
    StereoBlock n = noiseBlock(400, noise, 0.9);
    // The loud engine runs before the other two in every round, with different input and feedback,
    // so state shared between engines would have a chance to show up in the quiet ones.
    loud->feedback = 0.1f;
    processBlock(*loud, n);
    StereoBlock q1(400, 0.01), q2(400, 0.01);
    processBlock(*quiet, q1);
    processBlock(*reference, q2);
    ASSERT_EQ(q1.left, q2.left);
    ASSERT_EQ(q1.right, q2.right);
  }
  EXPECT_EQ(0, std::memcmp(quiet->chip.gpr, reference->chip.gpr, sizeof quiet->chip.gpr));
}
