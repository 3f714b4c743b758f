#pragma once

// The host-rate input and the chip-rate streams interpolated from it.
struct InputInterpolationSignal
{
  const float* left; // indexed by position
  const float* right;
  float* chipLeft; // from the first chip sample on: 0 on entry, the clamped sums after
  float* chipRight;
  float* dryLeft; // copies of the clamped sums
  float* dryRight;
};

// Where an interpolation stopped: the position after its last chip sample and
// the number of chip samples it made.
struct InputInterpolationEnd
{
  double position;
  int chipSamples;
};

// 15-tap windowed-sinc interpolation at the positions p, p + step, ... below
// end (step > 0). The chip sample at p adds, for j = 0 to 14 and rounding to
// float after each, input[trunc(p) - 7 + j] * sinc((f - (j - 7)) pi) *
// window[j] to its chip stream's value, f the fraction of p; the sum is
// clamped to [-1, 1] and copied to the dry stream. SSE2.
InputInterpolationEnd runSincInterpolation(const InputInterpolationSignal& signal, const double* window, double p,
                                           double step, double end);
