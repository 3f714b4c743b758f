#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "QuarmProcessor.h"

namespace
{
constexpr double kHostRate = 48000.0;
constexpr int kFrames = 512;

void fillNoise(std::vector<double>& left, std::vector<double>& right, uint64_t& state, double amplitude)
{
  for (int i = 0; i < kFrames; i++)
  {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    left[i] = amplitude * (static_cast<double>(state >> 11) * 0x1p-52 - 1.0);
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    right[i] = amplitude * (static_cast<double>(state >> 11) * 0x1p-52 - 1.0);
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

void reportRealTime(benchmark::State& state)
{
  state.counters["x_realtime"] =
    benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / kHostRate, benchmark::Counter::kIsRate);
}

void BM_EngineNoise(benchmark::State& state)
{
  auto engine = makeEngine(static_cast<int>(state.range(0)));
  std::vector<double> left(kFrames), right(kFrames);
  uint64_t seed = 12345;
  for (auto _ : state)
  {
    state.PauseTiming();
    fillNoise(left, right, seed, 0.5);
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
  auto engine = makeEngine(static_cast<int>(state.range(0)));
  std::vector<double> left(kFrames), right(kFrames);
  uint64_t seed = 777;
  for (int b = 0; b < 200; b++)
  {
    fillNoise(left, right, seed, 1.0);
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
} // namespace

BENCHMARK(BM_EngineNoise)->ArgName("mode")->DenseRange(kRateHost, kRate29k7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSilenceAfterNoise)->ArgName("mode")->DenseRange(kRateHost, kRate29k7)->Unit(benchmark::kMicrosecond);
