/*
 * Checks the kernels that interpolate the chip's output and low-pass it against a loop of single
 * filter steps. Both sides get the same noise and the same filter design, and must return the same
 * position, samples and history after every block. The history carries over between blocks, while
 * the chip buffers are read again from near the same place.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "OversampledLowPass.h"
#include "Truncation.h"

namespace
{
// The output interpolation and sections 1 to 4 as written: one
// IIRFilter::processSample step at a time, stream by stream.
double referenceLowPass(IIRFilter& f, const OversampledSignal& s, double q, double step, int n)
{
  auto linearAt = [](const float* buffer, double position)
  {
    // At 14.25 this gives 0.75 of sample 14 plus 0.25 of sample 15, weighted in double and rounded
    // to float once at the end.
    const int64_t m = truncToInt64(position);
    const double g = position - m;
    return static_cast<float>(buffer[m] * (1.0 - g) + buffer[m + 1] * g);
  };
  for (int i = 0; i < n; i++)
  {
    // The dry streams are read one chip sample earlier than the wet ones: at q = 14.25 dry uses
    // samples 13 and 14, wet 14 and 15.
    float v[4] = {linearAt(s.dryLeft, q - 1.0), linearAt(s.dryRight, q - 1.0), linearAt(s.wetLeft, q),
                  linearAt(s.wetRight, q)};
    // The sections run in series, each taking the float result of the one before. Their order
    // fixes the rounding.
    for (int section = 1; section <= 4; section++)
      for (int stream = 0; stream < 4; stream++)
        v[stream] = f.processSample(section, stream, v[stream]);
    s.outDryLeft[i] = v[0];
    s.outDryRight[i] = v[1];
    s.outWetLeft[i] = v[2];
    s.outWetRight[i] = v[3];
    q = q + step;
  }
  return q;
}

struct Fixture
{
  std::vector<float> chip[4];
  std::vector<float> out[4];
  IIRFilter filters{};

  Fixture(int chipSamples, int n, XorShift64Star& noise)
  {
    for (auto& c : chip)
    {
      c.resize(chipSamples + 32);
      for (float& x : c)
        x = static_cast<float>(noise.sample(1.0));
    }
    for (auto& o : out)
      o.assign(n, 0.0f);
    // Set ahead of the design calls; the history is cleared last, so both sides start from the
    // same coefficients and silence.
    filters.pi = 3.141592653589793;
    filters.designHighPass(48000.0);
    filters.updateChebyshev(0.0625, 8, 1);
    filters.designCorrection(48000.0, 44100.0);
    filters.clearState();
  }
  OversampledSignal signal()
  {
    return {chip[0].data(), chip[1].data(), chip[2].data(), chip[3].data(),
            out[0].data(),  out[1].data(),  out[2].data(),  out[3].data()};
  }
};
} // namespace

TEST(OversampledLowPass, KernelsGiveTheBitsOfTheSectionSteps)
{
  using Kernel = double (*)(IIRFilter&, const OversampledSignal&, double, double, int);
  std::vector<std::pair<const char*, Kernel>> kernels = {{"sse2", interpolateAndLowPassSse2},
                                                         {"dispatch", interpolateAndLowPass}};
  // Running AVX instructions on a processor without them would end the program, so this kernel
  // joins the list only where it can run.
  if (__builtin_cpu_supports("avx"))
    kernels.push_back({"avx", interpolateAndLowPassAvx});
  for (const auto& [name, kernel] : kernels)
  {
    SCOPED_TRACE(name);
    XorShift64Star noiseA(31), noiseB(31);
    Fixture expected(400, 3000, noiseA), actual(400, 3000, noiseB);
    // Several blocks, so the state carried between them is checked too.
    double qe = 14.0, qa = 14.0;
    const double step = 35720.93023255814 / (48000.0 * 8.0);
    // The output buffers hold 3000 samples, the longest block here; a longer one needs larger
    // buffers.
    for (int n : {8, 3000, 4, 1024})
    {
      // Subtracting the distance covered brings the position back to about 14. The longest block
      // moves some 279 chip samples, to about 293, within the 432 that are there.
      qe = referenceLowPass(expected.filters, expected.signal(), qe, step, n) - n * step;
      qa = kernel(actual.filters, actual.signal(), qa, step, n) - n * step;
      ASSERT_EQ(qe, qa);
      for (int s = 0; s < 4; s++)
        ASSERT_EQ(0, std::memcmp(expected.out[s].data(), actual.out[s].data(), n * sizeof(float))) << s;
      ASSERT_EQ(0, std::memcmp(expected.filters.x1, actual.filters.x1, sizeof expected.filters.x1 * 4));
    }
  }
}
