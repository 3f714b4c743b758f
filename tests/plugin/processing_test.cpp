/*
 * Runs audio through fresh plug-in instances and compares the output sample by sample, mostly
 * against a second instance driven in another way or against the input shifted by the reported
 * latency. Parameter changes travel with a process call and persist in the instance afterwards, so
 * later blocks need not repeat them. Two separate ways of passing the input through are covered,
 * the host's bypass and the State parameter, and they treat mono input differently. Other tests
 * follow latency changes from the audio thread to the host's main thread, and check that block
 * size, sample format and floating-point mode leave the result alone.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <thread>
#include <vector>
#include <xmmintrin.h>

#include <gtest/gtest.h>

#include "ProcessingFixture.h"

using namespace host;

namespace
{
constexpr ParamID kInputGainId = 0;
constexpr ParamID kOutputGainId = 1;
constexpr ParamID kSampleRateId = 2;
constexpr ParamID kDryWetId = 13;
constexpr ParamID kStateId = 14;
constexpr ParamID kLfoRateSyncId = 18;
constexpr ParamID kBypassId = 0x10000;

// The defaults describe a 48 kHz stereo single-precision host with blocks of up to 512 frames;
// fields not set here keep the values Setup gives them.
Instance::Setup setup(double rate = 48000.0, int inputs = 2, int32 sampleSize = kSample32, int32 maxBlock = 512)
{
  Instance::Setup s;
  s.sampleRate = rate;
  s.inputChannels = inputs;
  s.sampleSize = sampleSize;
  s.maxBlock = maxBlock;
  return s;
}

// Adds one point per listed parameter without naming an offset. Callers keep the result in a
// variable because the block runner takes its address.
ParameterChanges changes(std::initializer_list<std::pair<ParamID, ParamValue>> points)
{
  ParameterChanges c;
  for (const auto& [id, value] : points)
    c.add(id, value);
  return c;
}

bool differs(const std::vector<float>& a, const std::vector<float>& b)
{
  // Reads as many samples from b as a holds, so b must be at least as long as a.
  return !std::equal(a.begin(), a.end(), b.begin());
}

// The signal later by delay samples, silence before it.
std::vector<float> delayed(const std::vector<float>& signal, int delay)
{
  std::vector<float> later(signal.size(), 0.0f);
  // The last samples drop off so that the length stays the same: 64 samples delayed by 13 keep 51,
  // at positions 13 to 63. The delay must lie between 0 and the signal's length.
  std::copy(signal.begin(), signal.end() - delay, later.begin() + delay);
  return later;
}

// The latency each Sample Rate setting reports.
struct RateLatency
{
  ParamValue rate;
  int latency;
};
// The rates are the four positions of a three-step list. Only the first, whose text is "Host", has
// a latency of 1; tests below pick rows by index, so the order matters.
const RateLatency kRateLatencies[] = {{0.0, 1}, {1.0 / 3.0, 13}, {2.0 / 3.0, 13}, {1.0, 13}};
} // namespace

// The module outlives the instances, which are locals of the test bodies and are gone before the
// fixture is destroyed.
class Processing : public ::testing::Test
{
protected:
  Module module;
  const std::vector<float> signal = sine<float>(4096);
};

TEST_F(Processing, MonoInputFeedsBothChannelsLikeADuplicatedStereoInput)
{
  Instance mono(module, setup(48000.0, 1));
  Instance stereo(module, setup(48000.0, 2));
  const auto monoOut = run_blocks<float>(mono, {signal}, 256);
  const auto stereoOut = run_blocks<float>(stereo, {signal, signal}, 256);
  EXPECT_EQ(monoOut, stereoOut);
  EXPECT_TRUE(differs(monoOut[0], signal));

  Instance bypassed(module, setup(48000.0, 1));
  // State at 0 is its Bypassed position, where a mono input comes out of both channels, delayed by
  // the default latency of 13.
  ParameterChanges off = changes({{kStateId, 0.0}});
  const auto passed = run_blocks<float>(bypassed, {signal}, 256, &off);
  EXPECT_EQ(passed[0], delayed(signal, 13));
  EXPECT_EQ(passed[1], delayed(signal, 13));
}

TEST_F(Processing, HostRatesBelow44100PassTheInputWhateverTheParameters)
{
  for (const RateLatency& r : kRateLatencies)
  {
    for (ParamValue state : {0.0, 1.0})
    {
      Instance plugin(module, setup(32000.0, 1));
      // The chosen rate still sets the latency although the engine is not heard: the first row
      // delays by 1 sample, the others by 13.
      ParameterChanges c = changes({{kSampleRateId, r.rate}, {kStateId, state}});
      const auto out = run_blocks<float>(plugin, {signal}, 512, &c);
      EXPECT_EQ(out[0], delayed(signal, r.latency)) << r.rate << " " << state;
      EXPECT_EQ(out[1], delayed(signal, r.latency)) << r.rate << " " << state;
    }
  }
  Instance atLimit(module, setup(44100.0));
  EXPECT_TRUE(differs(run_blocks<float>(atLimit, {signal, signal}, 512)[0], signal));
}

TEST_F(Processing, SingleAndDoublePrecisionGiveTheSameResult)
{
  for (ParamValue rate : {0.0, 2.0 / 3.0})
  {
    Instance single(module, setup(48000.0, 2, kSample32));
    Instance twice(module, setup(48000.0, 2, kSample64));
    ParameterChanges c32 = changes({{kSampleRateId, rate}});
    ParameterChanges c64 = changes({{kSampleRateId, rate}});
    const auto out32 = run_blocks<float>(single, {signal, signal}, 512, &c32);
    // Every float is exactly representable as a double, so both instances receive the same values
    // and differences can only arise inside the plug-in.
    const std::vector<double> wide(signal.begin(), signal.end());
    const auto out64 = run_blocks<double>(twice, {wide, wide}, 512, &c64);
    for (int c = 0; c < 2; ++c)
    {
      // The double output is rounded to float before comparing, and must then match exactly,
      // without a tolerance.
      std::vector<float> narrowed(out64[c].begin(), out64[c].end());
      EXPECT_EQ(narrowed, out32[c]) << rate;
    }
  }
}

// The kit's sample conversions and bypass delay compute in the engine's
// floating-point mode too. Faint input, fully dry at the lowest output gain,
// gives outputs (and, bypassed, inputs) that are denormal floats in IEEE
// arithmetic; loud input follows, whose conversions round.
TEST_F(Processing, SameBitsWhateverTheHostsFloatingPointModeAndTheHostsModeHandedBack)
{
  // The lowest output gain, -24 dB, is a factor of about 2^-4. A peak of 2^-124 therefore leaves
  // at about 2^-128, below FLT_MIN at 2^-126.
  std::vector<float> input = sine<float>(4096, 441.0, 48000.0, 0x1p-124);
  // The total becomes 4096 + 2048 = 6144 samples, exactly 12 blocks of 512. The loop below relies
  // on this, as it has no shorter last block.
  input.insert(input.end(), signal.begin(), signal.begin() + 2048);
  struct Case
  {
    const char* name;
    ParamValue rate;
    ParamValue bypass;
  } cases[] = {{"Host", 0.0, 0.0}, {"35.7 kHz", 2.0 / 3.0, 0.0}, {"35.7 kHz, bypassed", 2.0 / 3.0, 1.0}};
  // IEEE; flush to zero and denormals are zero; round toward zero; round up with
  // flags raised and traps on denormal operands and underflow.
  const unsigned hostModes[] = {0x1F80, 0x9FC0, 0x7F80, 0x56A1};
  for (const Case& c : cases)
  {
    std::vector<std::vector<float>> first;
    for (unsigned hostMode : hostModes)
    {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(testing::Message() << "MXCSR 0x" << std::hex << hostMode);
      // A new instance for each mode, so that no engine or delay state carries over from the
      // previous run.
      Instance plugin(module);
      ParameterChanges setting =
        changes({{kSampleRateId, c.rate}, {kBypassId, c.bypass}, {kOutputGainId, 0.0}, {kDryWetId, 0.0}});
      std::vector<std::vector<float>> out(2, std::vector<float>(input.size()));
      int blocksChangingTheMode = 0;
      for (size_t start = 0; start < input.size(); start += 512)
      {
        float* in[2] = {input.data() + start, input.data() + start};
        float* o[2] = {out[0].data() + start, out[1].data() + start};
        // Set directly before the call, so that the test's own arithmetic and the framework do not
        // run in the host mode under test.
        _mm_setcsr(hostMode);
        const tresult result = plugin.process(in, o, 512, start == 0 ? &setting : nullptr);
        // The whole register is compared, so the sticky exception flags must come back unchanged
        // too, not only the rounding and flush bits.
        blocksChangingTheMode += _mm_getcsr() != hostMode;
        // The default mode returns before any assertion runs; the last mode tested has traps
        // unmasked that could otherwise fire in test code.
        _mm_setcsr(0x1F80);
        ASSERT_EQ(result, kResultOk);
      }
      EXPECT_EQ(blocksChangingTheMode, 0);
      // Exact zeros are allowed, but a nonzero sample smaller than FLT_MIN counts as a denormal
      // and fails.
      for (const auto& channel : out)
        EXPECT_EQ(
          std::count_if(channel.begin(), channel.end(), [](float x) { return x != 0.0f && std::fabs(x) < FLT_MIN; }),
          0);
      // The run in the first listed mode, plain IEEE, becomes the reference for the three others.
      if (first.empty())
        first = out;
      else
        EXPECT_TRUE(out == first);
    }
  }
}

TEST_F(Processing, OnlyTheLastPointOfAQueueReachesTheBlock)
{
  Instance several(module);
  Instance last(module);
  ParameterChanges points;
  points.add(kInputGainId, 0.0, 0);
  points.add(kInputGainId, 0.2, 100);
  // The value at offset 300 applies to the whole 512-frame block, as if it had been the only
  // point, and the two earlier ones leave no trace.
  points.add(kInputGainId, 1.0, 300);
  ParameterChanges single = changes({{kInputGainId, 1.0}});
  EXPECT_EQ(run_blocks<float>(several, {signal, signal}, 512, &points),
            run_blocks<float>(last, {signal, signal}, 512, &single));
}

TEST_F(Processing, TempoIsZeroUntilTheHostSendsAContext)
{
  ProcessContext zeros{};
  ProcessContext playing{};
  playing.tempo = 120.0;
  playing.projectTimeMusic = 3.0;
  // The flags tell the plug-in which context fields hold usable values, so tempo and position are
  // only meaningful together with them.
  playing.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kProjectTimeMusicValid;

  Instance none(module), zero(module), moving(module);
  // Syncing the LFO rate makes the output depend on tempo; without it the last comparison would
  // have nothing to detect.
  ParameterChanges s1 = changes({{kLfoRateSyncId, 1.0}}), s2 = s1, s3 = s1;
  const auto withoutContext = run_blocks<float>(none, {signal, signal}, 512, &s1);
  const auto zeroContext = run_blocks<float>(zero, {signal, signal}, 512, &s2, &zeros);
  const auto tempoContext = run_blocks<float>(moving, {signal, signal}, 512, &s3, &playing);
  EXPECT_EQ(withoutContext, zeroContext);
  EXPECT_NE(withoutContext, tempoContext);
}

TEST_F(Processing, EmptyAndOverlongBlocksAreSafe)
{
  Instance plugin(module, setup(48000.0, 2, kSample32, 64));
  float* none[2] = {nullptr, nullptr};
  // A call with no frames must succeed without touching the channel pointers, which are null here.
  EXPECT_EQ(plugin.process(none, none, 0), kResultOk);

  // Longer blocks than the set-up allows run as pieces of the set-up size.
  Instance whole(module, setup(48000.0, 2, kSample32, 64));
  Instance pieces(module, setup(48000.0, 2, kSample32, 64));
  // With no musical position involved, where the cuts fall makes no difference: 1000 frames split
  // into 15 pieces of 64 and one of 40, while the other run sends 64 at a time.
  EXPECT_EQ(run_blocks<float>(whole, {signal, signal}, 1000), run_blocks<float>(pieces, {signal, signal}, 64));

  Instance whole64(module, setup(48000.0, 2, kSample64, 64));
  Instance pieces64(module, setup(48000.0, 2, kSample64, 64));
  const std::vector<double> wide(signal.begin(), signal.end());
  EXPECT_EQ(run_blocks<double>(whole64, {wide, wide}, 3000), run_blocks<double>(pieces64, {wide, wide}, 64));
}

TEST_F(Processing, OverlongPlayingBlocksAdvanceTheMusicalPositionPieceByPiece)
{
  ProcessContext playing{};
  playing.tempo = 120.0;
  playing.projectTimeMusic = 3.0;
  playing.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kProjectTimeMusicValid;
  ParameterChanges synced = changes({{kLfoRateSyncId, 1.0}}), synced2 = synced;

  Instance whole(module, setup(48000.0, 2, kSample32, 64));
  const auto wholeOut = run_blocks<float>(whole, {signal, signal}, 1000, &synced, &playing);

  // The same music sent as set-up-sized blocks, each with its own position.
  Instance pieces(module, setup(48000.0, 2, kSample32, 64));
  std::vector<std::vector<float>> piecesOut(2, std::vector<float>(signal.size()));
  for (int block = 0; block * 1000 < static_cast<int>(signal.size()); ++block)
    for (int done = 0; done < 1000 && block * 1000 + done < static_cast<int>(signal.size()); done += 64)
    {
      const int start = block * 1000 + done;
      // A piece ends at 64 frames, at the end of its 1000-frame block or at the end of the signal.
      // The last block holds 96 frames and gives pieces of 64 and 32.
      const int n = std::min({64, 1000 - done, static_cast<int>(signal.size()) - start});
      ProcessContext context = playing;
      // The position counts from the start of the 1000-frame block, not of the signal, because the
      // whole run gets the same context with each block. At 120 bpm, 64 frames advance it by 64 /
      // 48000 * 2, about 0.00267 quarter notes.
      context.projectTimeMusic = 3.0 + done / 48000.0 * 120.0 / 60.0;
      float* in[2] = {const_cast<float*>(signal.data()) + start, const_cast<float*>(signal.data()) + start};
      float* out[2] = {piecesOut[0].data() + start, piecesOut[1].data() + start};
      // The sync setting goes in with the very first piece only and stays in force afterwards.
      ASSERT_EQ(pieces.process(in, out, n, start == 0 ? &synced2 : nullptr, &context), kResultOk);
    }
  EXPECT_EQ(wholeOut, piecesOut);
}

// Each Sample Rate change on the audio thread must leave one pending request, which a later
// main-thread call passes to the host.
TEST_F(Processing, LatencyFollowsSampleRateAndRestartsComeFromTheMainThread)
{
  Instance plugin(module);
  struct Step
  {
    // Two steps move between settings that both report 13, and each still has to produce a restart
    // request.
    ParamValue rate;
    uint32 latency;
  } steps[] = {{0.0, 1}, {1.0 / 3.0, 13}, {1.0, 13}, {2.0 / 3.0, 13}, {0.0, 1}};
  size_t restarts = 0;
  for (const Step& step : steps)
  {
    ParameterChanges c = changes({{kSampleRateId, step.rate}});
    std::thread audio([&] { run_blocks<float>(plugin, {signal, signal}, 512, &c); });
    // Joining before any check keeps the threads from overlapping, so the handler's records can be
    // read without a lock.
    audio.join();
    EXPECT_EQ(plugin.processor()->getLatencySamples(), step.latency);
    // Nothing reached the host from the audio thread...
    EXPECT_EQ(plugin.handler().restarts.size(), restarts);
    // ...until the host's next main-thread call.
    plugin.controller()->getParamNormalized(kSampleRateId);
    // Exactly one new request per step; the count is raised here for the next round.
    ASSERT_EQ(plugin.handler().restarts.size(), ++restarts);
    EXPECT_EQ(plugin.handler().restarts.back(), kLatencyChanged);
    EXPECT_EQ(plugin.handler().restartThreads.back(), std::this_thread::get_id());
  }

  // Main-thread changes ask at once.
  plugin.controller()->setParamNormalized(kSampleRateId, 1.0);
  // Setting the value on the controller adds no request, whereas loading a state below adds one
  // before the call returns.
  EXPECT_EQ(plugin.handler().restarts.size(), restarts);
  std::vector<uint8_t> state = plugin.getState();
  ASSERT_EQ(plugin.setState(state), kResultOk);
  EXPECT_EQ(plugin.handler().restarts.size(), restarts + 1);
}

// With a run loop on offer, the plug-in registers one timer, and its tick delivers the request
// without any controller call from the host.
TEST_F(Processing, RunLoopTimerDeliversRestartsFromTheAudioThread)
{
  Instance::Setup s = setup();
  s.offerRunLoop = true;
  Instance plugin(module, s);
  ASSERT_EQ(plugin.context().timerCount(), 1u);
  ParameterChanges c = changes({{kSampleRateId, 0.0}});
  std::thread audio([&] { run_blocks<float>(plugin, {signal, signal}, 512, &c); });
  audio.join();
  EXPECT_TRUE(plugin.handler().restarts.empty());
  plugin.context().fireTimers();
  ASSERT_EQ(plugin.handler().restarts.size(), 1u);
  // A delivered request is used up, so a second tick must not repeat it.
  plugin.context().fireTimers();
  EXPECT_EQ(plugin.handler().restarts.size(), 1u);
}

TEST_F(Processing, HostBypassDelaysEachInputByTheLatency)
{
  std::vector<float> impulse(64, 0.0f);
  impulse[0] = 1.0f;
  struct Case
  {
    ParamValue rate;
    int delay;
  } cases[] = {{0.0, 1}, {1.0 / 3.0, 13}, {2.0 / 3.0, 13}, {1.0, 13}};
  for (const Case& c : cases)
  {
    for (int inputs : {1, 2})
    {
      Instance plugin(module, setup(48000.0, inputs));
      ParameterChanges bypass = changes({{kSampleRateId, c.rate}, {kBypassId, 1.0}});
      std::vector<std::vector<float>> input(inputs, impulse);
      const auto out = run_blocks<float>(plugin, input, 16, &bypass);
      // Within this scope the vector hides the helper function of the same name.
      std::vector<float> delayed(64, 0.0f);
      delayed[c.delay] = 1.0f;
      EXPECT_EQ(out[0], delayed) << c.rate;
      // Host bypass does not copy a mono input to the right channel, which stays silent, unlike
      // Bypassed in the State parameter.
      EXPECT_EQ(out[1], inputs == 2 ? delayed : std::vector<float>(64, 0.0f)) << c.rate << " " << inputs;
    }
  }
}

TEST_F(Processing, EveryLatencyReportEmptiesTheBypassDelay)
{
  Instance plugin(module);
  const std::vector<float> ones(64, 1.0f);
  ParameterChanges bypass = changes({{kBypassId, 1.0}});
  // Fills the delay line with ones. If the next change did not clear it, the second run would come
  // out as 64 ones instead of 13 zeros and 51 ones.
  run_blocks<float>(plugin, {ones, ones}, 64, &bypass);
  // The same chip rate again: the latency stays 13, the line starts empty.
  ParameterChanges again = changes({{kSampleRateId, 2.0 / 3.0}});
  const auto out = run_blocks<float>(plugin, {ones, ones}, 64, &again);
  std::vector<float> expected(64, 1.0f);
  std::fill(expected.begin(), expected.begin() + 13, 0.0f);
  EXPECT_EQ(out[0], expected);
  EXPECT_EQ(out[1], expected);
}

TEST_F(Processing, BypassStandsTheEngineStillAndResumesFromWhereItWas)
{
  Instance paused(module), straight(module);
  const std::vector<float> first(signal.begin(), signal.begin() + 1024);
  const std::vector<float> second(signal.begin() + 1024, signal.begin() + 2048);
  run_blocks<float>(paused, {first, first}, 512);
  run_blocks<float>(straight, {first, first}, 512);

  ParameterChanges on = changes({{kBypassId, 1.0}});
  // The output is ignored; the run only offers the engine a chance to advance while bypassed.
  run_blocks<float>(paused, {second, second}, 512, &on);
  ParameterChanges off = changes({{kBypassId, 0.0}});
  // Both instances now get the same passage. They match only if the paused engine kept the state
  // it had after the first 1024 samples.
  EXPECT_EQ(run_blocks<float>(paused, {second, second}, 512, &off), run_blocks<float>(straight, {second, second}, 512));
}

TEST_F(Processing, StateBypassedDelaysEachInputByTheReportedLatency)
{
  std::vector<float> impulse(64, 0.0f);
  impulse[0] = 1.0f;
  // The second rate is below the range the engine runs at, yet the delay must be the same at both.
  for (double hostRate : {48000.0, 32000.0})
  {
    for (const RateLatency& r : kRateLatencies)
    {
      for (int inputs : {1, 2})
      {
        Instance plugin(module, setup(hostRate, inputs));
        ParameterChanges off = changes({{kSampleRateId, r.rate}, {kStateId, 0.0}});
        // Blocks shorter than the latency: the impulse leaves in a later block than it came in.
        const auto out = run_blocks<float>(plugin, std::vector<std::vector<float>>(inputs, impulse), 8, &off);
        ASSERT_EQ(plugin.processor()->getLatencySamples(), static_cast<uint32>(r.latency)) << hostRate << " " << r.rate;
        EXPECT_EQ(out[0], delayed(impulse, r.latency)) << hostRate << " " << r.rate << " " << inputs;
        EXPECT_EQ(out[1], delayed(impulse, r.latency)) << hostRate << " " << r.rate << " " << inputs;
      }
    }
  }
}

TEST_F(Processing, ALatencyChangeEmptiesThePassThroughAtItsNewLength)
{
  Instance plugin(module);
  const std::vector<float> ones(64, 1.0f);
  ParameterChanges host = changes({{kSampleRateId, 0.0}, {kStateId, 0.0}});
  run_blocks<float>(plugin, {ones, ones}, 64, &host);
  // Carries no State value, so the instance is still bypassed when its latency grows from 1 to 13.
  ParameterChanges chip = changes({{kSampleRateId, 1.0}});
  const auto out = run_blocks<float>(plugin, {ones, ones}, 64, &chip);
  EXPECT_EQ(out[0], delayed(ones, 13));
  EXPECT_EQ(out[1], delayed(ones, 13));
}

TEST_F(Processing, SwitchingStateKeepsThePassThroughContinuousAndTheEngineWhereItWas)
{
  // State per block, On (1) or Bypassed (0), some blocks shorter than the latency.
  const struct
  {
    // The first block is long and On, so every Bypassed block starts at 256 or later and looking
    // back by up to 13 samples stays inside the input.
    int frames;
    ParamValue state;
  } blocks[] = {{256, 1.0}, {100, 0.0}, {5, 0.0}, {300, 1.0}, {7, 1.0}, {64, 0.0}, {512, 1.0}, {9, 0.0}, {200, 0.0}};
  // A different frequency on the right makes swapped or merged channels show up.
  const std::vector<float> other = sine<float>(4096, 1234.5);
  for (const RateLatency& r : {kRateLatencies[0], kRateLatencies[2]})
  {
    for (int inputs : {1, 2})
    {
      const std::vector<std::vector<float>> input =
        inputs == 2 ? std::vector<std::vector<float>>{signal, other} : std::vector<std::vector<float>>{signal};
      // The reference runs the engine on the On blocks alone, as if the Bypassed ones had never come.
      Instance switched(module, setup(48000.0, inputs)), reference(module, setup(48000.0, inputs));
      int start = 0;
      for (const auto& block : blocks)
      {
        std::vector<std::vector<float>> piece;
        for (const auto& channel : input)
          piece.emplace_back(channel.begin() + start, channel.begin() + start + block.frames);
        ParameterChanges state = changes({{kStateId, block.state}});
        // Sent once only, because a Sample Rate change empties the pass-through and would break
        // its continuity. The first block is On, so the reference receives it as well.
        if (start == 0)
          state.add(kSampleRateId, r.rate);
        const auto out = run_blocks<float>(switched, piece, block.frames, &state);
        if (block.state == 0.0)
        {
          for (int c = 0; c < 2; ++c)
          {
            const std::vector<float>& in = input[inputs == 2 ? c : 0];
            // The delay line must also have been fed during On blocks: at start 256 with latency
            // 13, the expected output begins with input sample 243.
            const std::vector<float> expected(in.begin() + start - r.latency,
                                              in.begin() + start - r.latency + block.frames);
            EXPECT_EQ(out[c], expected) << r.rate << " " << inputs << " from " << start << " channel " << c;
          }
        }
        else
        {
          // The reference never sees the Bypassed blocks, so equality shows that they did not
          // advance the engine.
          EXPECT_EQ(out, run_blocks<float>(reference, piece, block.frames, &state))
            << r.rate << " " << inputs << " from " << start;
        }
        start += block.frames;
      }
    }
  }
}
