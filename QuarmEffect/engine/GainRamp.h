#pragma once

// Gain at sample i of n on the way from the previous block's value g0 to this
// block's g1; the next block starts at g1.
inline float rampGain(float g0, float g1, int i, int n)
{
  const float t = static_cast<float>(i) / static_cast<float>(n);
  return t * (g1 - g0) + g0;
}

// The two ends of a block's ramp, as rampGain takes them.
struct GainRamp
{
  float from;
  float to;
};
