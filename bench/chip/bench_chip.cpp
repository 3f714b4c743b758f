#include <benchmark/benchmark.h>

#include <memory>

#include "QuarmProcessor.h"
#include "RandomGenerators.h"

namespace
{
// One chip sample period of a powered-on chip fed with noise. The argument
// is the noise level in bits below full scale: 0 drives every sum into
// saturation much of the time (the slow case), 3 is about -18 dB.
void BM_ChipPeriod(benchmark::State& state)
{
  const auto engine = std::make_unique<CQuarm>();
  espresso_t& chip = engine->chip;
  const int level = 40 + int(state.range(0));
  testsupport::XorShift64 random(0x9E3779B97F4A7C15ull);
  for (auto _ : state)
  {
    const uint64_t noise = random.next();
    chip.ser[espresso_t::SER0L - espresso_t::SER0R] = uint64_t(int64_t(noise) >> level) & 0xFFFFFF;
    chip.ser[espresso_t::SER0R - espresso_t::SER0R] = uint64_t(int64_t(noise << 24) >> level) & 0xFFFFFF;
    chip.run();
    benchmark::DoNotOptimize(chip.ser[espresso_t::SER2L - espresso_t::SER0R]);
  }
}
BENCHMARK(BM_ChipPeriod)->Arg(0)->Arg(3);
} // namespace
