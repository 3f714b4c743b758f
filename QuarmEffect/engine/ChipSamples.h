#pragma once

#include <cstdint>

#include "Truncation.h"

// Conversions between audio samples and the chip's 24-bit serial words.

inline float clampSample(float x)
{
  return x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x);
}

inline uint64_t encodeSample(float x)
{
  const float scaled = x * 8388607.0f;
  return chipWord(scaled);
}

inline float decodeSample(uint64_t word)
{
  const float magnitude = (word & 0x800000) ? -static_cast<float>((word & 0x7fffff) ^ 0x7fffff)
                                            : static_cast<float>(word & 0x7fffff);
  return magnitude / 8388607.0f;
}
