#pragma once

#include <cstdint>
#include <limits>

// Truncation toward zero into 64 bits, defined for every double: values beyond
// the int64 range saturate and NaN gives 0, so host values such as a tempo of
// 1e300 or NaN never reach an undefined conversion.
inline int64_t truncToInt64(double x)
{
  if (x != x)
    return 0;
  if (x >= 9223372036854775808.0)
    return std::numeric_limits<int64_t>::max();
  if (x < -9223372036854775808.0)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

// The low 24 bits of a truncated value: a chip word, two's complement for
// negative values.
inline uint64_t chipWord(double x)
{
  return static_cast<uint64_t>(truncToInt64(x)) & 0xFFFFFF;
}

// The truncated value modulo 2^32, as the sample-and-hold counter holds it.
inline uint32_t truncModulo32(double x)
{
  return static_cast<uint32_t>(static_cast<uint64_t>(truncToInt64(x)));
}
