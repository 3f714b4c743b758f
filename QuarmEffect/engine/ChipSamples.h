#pragma once

#include <cstdint>

#include "EspressoOps.h"
#include "Truncation.h"

// Conversions between audio samples and the chip's 24-bit serial words.

// A full-scale sample is the largest word.
constexpr float kWordScale = static_cast<float>(espresso_ops::kWordMax);

inline float clampSample(float x)
{
  return x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x);
}

inline uint64_t encodeSample(float x)
{
  const float scaled = x * kWordScale;
  return chipWord(scaled);
}

inline float decodeSample(uint64_t word)
{
  using espresso_ops::kWordMax;
  const float magnitude = (word & espresso_ops::kWordSign) ? -static_cast<float>((word & kWordMax) ^ kWordMax)
                                                           : static_cast<float>(word & kWordMax);
  return magnitude / kWordScale;
}
