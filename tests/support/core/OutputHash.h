#pragma once

// FNV-1a, 64 bits: one number that pins a long output, bit for bit.

#include <cstdint>
#include <cstring>

namespace testsupport
{
class OutputHash
{
public:
  // The low `count` bytes of `bits`, the least significant first.
  void addBytes(uint64_t bits, int count)
  {
    for (int i = 0; i < count; ++i)
    {
      hash ^= (bits >> (8 * i)) & 0xFF;
      hash *= 0x100000001B3ull;
    }
  }
  // A sample's bit pattern.
  void add(double sample)
  {
    uint64_t bits;
    std::memcpy(&bits, &sample, sizeof bits);
    addBytes(bits, sizeof bits);
  }
  uint64_t value() const { return hash; }

private:
  uint64_t hash = 0xCBF29CE484222325ull;
};
} // namespace testsupport
