/*
 * Times single calls of the chip's run() without the engine's block processing around it.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "QuarmProcessor.h"

namespace
{
// One chip sample period of a powered-on chip fed with noise.
void BM_ChipPeriod(benchmark::State& state)
{
  const auto engine = std::make_unique<CQuarm>();
  espresso_t& chip = engine->chip;
  // The seed must not be zero, because the xorshift steps below would then yield zero for ever.
  uint64_t noise = 0x9E3779B97F4A7C15ull;
  for (auto _ : state)
  {
    noise ^= noise << 13;
    noise ^= noise >> 7;
    noise ^= noise << 17;
    // Bits 2 to 25 feed SER0L and bits 34 to 57 feed SER0R, so the two 24-bit inputs share no
    // bits.
    chip.ser[espresso_t::SER0L - espresso_t::SER0R] = (noise >> 2) & 0xFFFFFF;
    chip.ser[espresso_t::SER0R - espresso_t::SER0R] = (noise >> 34) & 0xFFFFFF;
    chip.run();
    benchmark::DoNotOptimize(chip.ser[espresso_t::SER2L - espresso_t::SER0R]);
  }
}
BENCHMARK(BM_ChipPeriod);
}  // namespace
