// The whole plug-in through its VST3 process call next to the engine alone:
// 512-frame blocks at 48 kHz, the plug-in's default parameters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "QuarmProcessor.h"
#include "RandomGenerators.h"
#include "VstHost.h"

namespace
{
// Constructed during static initialization, before main registers or runs a benchmark, and
// destroyed only at program exit, so it covers each run.
const host::TemporarySettings settings;
constexpr double kHostRate = 48000.0;
constexpr int kFrames = 512;

// The sequence depends only on the seed. Both benchmarks use seed 1 for the left channel and 2 for
// the right, so they process the same input and their times can be compared.
std::vector<float> noise(uint64_t seed)
{
  testsupport::Lcg64 random(seed);
  std::vector<float> samples(kFrames);
  for (float& sample : samples)
    sample = static_cast<float>(random.sample(0.5));
  return samples;
}

// Seconds of audio produced per second of measured time. kIsRate makes the library divide by the
// elapsed time: 93,750 iterations of 512 frames are 1000 s of audio at 48 kHz, so a run taking 10
// s reports 100.
void report_real_time(benchmark::State& state)
{
  state.counters["x_realtime"] =
    benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / kHostRate, benchmark::Counter::kIsRate);
}

// The engine inputs the plug-in writes for its default parameters.
void set_default_inputs(CQuarm& engine, int mode)
{
  engine.lfoInPhase = true;
  engine.lfoShRate = 0.0f;
  engine.lfoRate = static_cast<float>(28.0 / 99.0);
  engine.lfoWidth = static_cast<float>(81.18 / 99.0);
  engine.lfoCenter = static_cast<float>(109.0 / 198.0);
  engine.feedback = static_cast<float>(179.0 / 198.0);
  engine.notchDepth = 1.0f;
  engine.delayLeftTime = static_cast<float>(707.0 / 1600.0);
  engine.delayRightTime = static_cast<float>(372.0 / 1600.0);
  engine.delayFeedback = static_cast<float>(119.0 / 198.0);
  engine.dryWet = static_cast<float>(30.0 / 99.0);
  engine.inputGain = 0.25f;
  engine.outputGain = 0.75f;
  engine.sampleRateMode = mode;
  engine.delayLeftSync = engine.delayRightSync = engine.lfoShSync = engine.lfoRateSync = engine.softClip = false;
  engine.delayLeftNote = 18;
  engine.delayRightNote = 12;
  engine.lfoRateNote = 12;
  engine.lfoShRateNote = 26;
  engine.lfoPhaseOffset = engine.lfoShPhaseOffset = 0.0f;
  engine.tempo = engine.ppqPosition = 0.0;
  engine.transportRunning = false;
}

void BM_EngineAlone(benchmark::State& state)
{
  const int mode = static_cast<int>(state.range(0));
  CQuarm engine;
  // The mode is set before init, so that init already sees the one being measured.
  engine.sampleRateMode = mode;
  engine.init(kHostRate, kFrames);
  const std::vector<float> left = noise(1), right = noise(2);
  std::vector<double> outLeft(kFrames), outRight(kFrames);
  for (auto _ : state)
  {
    set_default_inputs(engine, mode);
    // process works in place on doubles, so each iteration converts and copies the noise again.
    // Without this the engine would be fed its own previous output. The copies and the input
    // writes above count towards the measured time.
    std::copy(left.begin(), left.end(), outLeft.begin());
    std::copy(right.begin(), right.end(), outRight.begin());
    engine.process(outLeft.data(), outRight.data(), kFrames);
    benchmark::DoNotOptimize(outLeft.data());
    benchmark::DoNotOptimize(outRight.data());
  }
  report_real_time(state);
}

void BM_PluginVst3Process(benchmark::State& state)
{
  host::Module module;
  host::Instance plugin(module);
  host::ParameterChanges mode;
  // The mode travels as a normalised value, a fraction of 3: mode 1 is sent as about 0.333 and
  // mode 3 as 1.0.
  mode.add(2, static_cast<double>(state.range(0)) / 3.0);
  const std::vector<float> left = noise(1), right = noise(2);
  float* in[2] = {const_cast<float*>(left.data()), const_cast<float*>(right.data())};
  std::vector<float> outLeft(kFrames), outRight(kFrames);
  float* out[2] = {outLeft.data(), outRight.data()};
  // This untimed call delivers the mode change along with a first block. The timed calls pass no
  // changes, so they measure steady processing in that mode.
  plugin.process(in, out, kFrames, &mode);
  for (auto _ : state)
  {
    plugin.process(in, out, kFrames);
    benchmark::DoNotOptimize(outLeft.data());
    benchmark::DoNotOptimize(outRight.data());
  }
  report_real_time(state);
}
} // namespace

// DenseRange includes both ends and registers one run per integer mode between them.
BENCHMARK(BM_EngineAlone)->ArgName("mode")->DenseRange(kRateHost, kRate29k7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PluginVst3Process)->ArgName("mode")->DenseRange(kRateHost, kRate29k7)->Unit(benchmark::kMicrosecond);
