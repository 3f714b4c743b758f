#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>
#include <xmmintrin.h>

#include "FloatingPointMode.h"
#include "QuarmProcessor.h"
#include "RandomGenerators.h"

namespace
{
constexpr double kHostRate = 48000.0;
constexpr int kFrames = 512;

void fillNoise(std::vector<double>& left, std::vector<double>& right, testsupport::Lcg64& random, double amplitude)
{
  for (int i = 0; i < kFrames; i++)
  {
    left[i] = random.sample(amplitude);
    right[i] = random.sample(amplitude);
  }
}

// The plug-in writes the normalised gains before every block.
void processBlock(CQuarm& engine, std::vector<double>& left, std::vector<double>& right)
{
  engine.inputGain = 0.5f;
  engine.outputGain = 0.5f;
  engine.process(left.data(), right.data(), kFrames);
}

std::unique_ptr<CQuarm> makeEngine(int mode)
{
  auto engine = std::make_unique<CQuarm>();
  engine->sampleRateMode = mode;
  engine->dryWet = 0.5f;
  engine->init(kHostRate, kFrames);
  return engine;
}

// A benchmark process may inherit any floating-point mode; the engine is
// called as from a host that leaves plain IEEE arithmetic (no flushing).
void callFromIeeeMode()
{
  _mm_setcsr(0x1F80);
}

void reportRealTime(benchmark::State& state)
{
  state.counters["x_realtime"] =
    benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / kHostRate, benchmark::Counter::kIsRate);
}

void BM_EngineNoise(benchmark::State& state)
{
  callFromIeeeMode();
  auto engine = makeEngine(static_cast<int>(state.range(0)));
  std::vector<double> left(kFrames), right(kFrames);
  testsupport::Lcg64 random(12345);
  for (auto _ : state)
  {
    state.PauseTiming();
    fillNoise(left, right, random, 0.5);
    state.ResumeTiming();
    processBlock(*engine, left, right);
    benchmark::DoNotOptimize(left.data());
  }
  reportRealTime(state);
}

// Silence after loud input: the decaying filter and chip states must not fall
// into slow subnormal arithmetic.
void BM_EngineSilenceAfterNoise(benchmark::State& state)
{
  callFromIeeeMode();
  auto engine = makeEngine(static_cast<int>(state.range(0)));
  std::vector<double> left(kFrames), right(kFrames);
  testsupport::Lcg64 random(777);
  for (int b = 0; b < 200; b++)
  {
    fillNoise(left, right, random, 1.0);
    processBlock(*engine, left, right);
  }
  for (auto _ : state)
  {
    state.PauseTiming();
    std::fill(left.begin(), left.end(), 0.0);
    std::fill(right.begin(), right.end(), 0.0);
    state.ResumeTiming();
    processBlock(*engine, left, right);
    benchmark::DoNotOptimize(left.data());
  }
  reportRealTime(state);
}

// Block times of silence long after loud noise over those of noise, side by
// side in one run. Long after the noise the filter states would sit among
// denormals in IEEE arithmetic; target: at most 1.1 in every mode.
void BM_EngineSilenceToNoiseRatio(benchmark::State& state)
{
  callFromIeeeMode();
  const int mode = static_cast<int>(state.range(0));
  auto noisy = makeEngine(mode);
  auto silent = makeEngine(mode);
  std::vector<double> left(kFrames), right(kFrames);
  testsupport::Lcg64 random(777);
  for (int b = 0; b < 200; b++)
  {
    fillNoise(left, right, random, 1.0);
    processBlock(*silent, left, right);
  }
  // 20 s of silence: the decay is over, the states are as small as they get.
  for (int b = 0; b < 20 * static_cast<int>(kHostRate) / kFrames; b++)
  {
    std::fill(left.begin(), left.end(), 0.0);
    std::fill(right.begin(), right.end(), 0.0);
    processBlock(*silent, left, right);
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration noiseTime{}, silenceTime{};
  for (auto _ : state)
  {
    fillNoise(left, right, random, 0.5);
    const auto start = Clock::now();
    processBlock(*noisy, left, right);
    const auto between = Clock::now();
    noiseTime += between - start;
    benchmark::DoNotOptimize(left.data());
    std::fill(left.begin(), left.end(), 0.0);
    std::fill(right.begin(), right.end(), 0.0);
    const auto second = Clock::now();
    processBlock(*silent, left, right);
    silenceTime += Clock::now() - second;
    benchmark::DoNotOptimize(left.data());
  }
  state.counters["silence_to_noise"] = std::chrono::duration<double>(silenceTime) / noiseTime;
}

// The guard every engine entry takes: one MXCSR read, two writes.
void BM_FloatingPointModeGuard(benchmark::State& state)
{
  callFromIeeeMode();
  for (auto _ : state)
  {
    const ScopedFloatingPointMode mode;
    benchmark::ClobberMemory();
  }
}
} // namespace

BENCHMARK(BM_EngineNoise)->ArgName("mode")->DenseRange(kRateHost, kRate29k7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSilenceAfterNoise)->ArgName("mode")->DenseRange(kRateHost, kRate29k7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSilenceToNoiseRatio)
  ->ArgName("mode")
  ->DenseRange(kRateHost, kRate29k7)
  ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatingPointModeGuard);
