#include <algorithm>

#include "FloatingPointMode.h"
#include "QuarmProcessor.h"

void CQuarm::init(double sampleRate, int /*blockSize*/)
{
  const ScopedFloatingPointMode mode;
  filters.clearState();
  resetResamplingBuffers();
  hostSampleRate = sampleRate;
  chipRates[kRateHost] = sampleRate;
  filters.designHighPass(hostSampleRate);
  filters.updateChebyshev(0.0625, 8, 1);
  filters.designCorrection(hostSampleRate, chipRates[activeSampleRateMode()]);
}

void CQuarm::resetResamplingBuffers()
{
  const ScopedFloatingPointMode mode;
  for (float* buffer : {inputBufferLeft.get(), inputBufferRight.get(), chipBufferLeft.get(), chipBufferRight.get(),
                        chipDryBufferLeft.get(), chipDryBufferRight.get()})
    std::fill(buffer, buffer + kBufferSize, 0.0f);
  inputPosition = 8.0;
  outputPosition = 14.0;
}

// A selection outside the enum (never sent by the plug-in) is held to the
// nearest mode rather than indexing past the rate table.
int CQuarm::activeSampleRateMode() const
{
  return std::clamp<int32_t>(sampleRateMode, kRateHost, kRate29k7);
}
