#pragma once

#include "IIRFilter.h"

// The chip-rate dry and wet signals and the four oversampled streams made
// from them.
struct OversampledSignal
{
  const float* dryLeft;
  const float* dryRight;
  const float* wetLeft;
  const float* wetRight;
  float* outDryLeft;
  float* outDryRight;
  float* outWetLeft;
  float* outWetRight;
};

// Output interpolation through sections 1 to 4, n samples from a position
// q >= 1 with step > 0: sample i interpolates the wet signal at q + i steps
// and the dry one a chip sample earlier. Returns the position after the last sample. Runs the AVX kernel
// where the processor has it; both kernels give the same bits.
double interpolateAndLowPass(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n);

double interpolateAndLowPassSse2(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n);
double interpolateAndLowPassAvx(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n);
