#pragma once

#include "GainRamp.h"
#include "IIRFilter.h"

// The four streams at a multiple of the host rate: dry left, dry right, wet
// left, wet right.
struct OversampledStreams
{
  float* dryLeft;
  float* dryRight;
  float* wetLeft;
  float* wetRight;
};

// The block's passes at the host rate, each running one filter section on a
// stereo pair of state slots. Sample i of n is scaled by rampGain at i of its
// ramp. Each does exactly the arithmetic of IIRFilter::processSample per
// sample, so the results are its bits. SSE2.

// Input stage, in place: each sample rounded to float (a non-finite one to 0),
// through section 0 on streams 0 and 1, times the ramp.
void runInputStage(IIRFilter& filters, double* left, double* right, int frames, GainRamp gain);

// Output stage, in place: each sample rounded to float, through section 0 on
// streams 2 and 3, times the ramp, then soft clipped if asked; a result that is
// not finite becomes 0.
void runOutputStage(IIRFilter& filters, double* left, double* right, int frames, GainRamp gain, bool softClip);

// Decimation and mix: the first of every `oversampling` samples of each stream,
// times 0.026f, through section 5 (dry on streams 0 and 1, wet on 2 and 3),
// stored back in place; left and right are the dry and wet results mixed by
// their ramps.
void runDecimationAndMix(IIRFilter& filters, const OversampledStreams& streams, int oversampling, double* left,
                         double* right, int frames, GainRamp dry, GainRamp wet);
