#pragma once

// Odd polynomial soft clip: about 1.044 gain for small signals, meeting its
// limits +-0.98855 at |t| = 1 one unit in the last place below them.
inline float softClipSample(double sample)
{
  const float t = static_cast<float>(sample) * 0.9375f;
  if (t > 1.0f)
    return 0.98855f;
  if (t < -1.0f)
    return -0.98855f;
  return (t * 8.9084f - t * t * t * t * t * t * t) * 0.125f;
}
