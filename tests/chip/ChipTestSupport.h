#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "QuarmProcessor.h"

// A powered-on engine; on the heap, since its chip holds 4 MiB of delay memory.
inline std::unique_ptr<CQuarm> makeEngine()
{
  return std::make_unique<CQuarm>();
}

// splitmix64: a fixed, portable generator for reproducible noise and states.
class TestRandom
{
public:
  explicit TestRandom(uint64_t seed) : state(seed) {}

  uint64_t next()
  {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  uint64_t word() { return next() & 0xFFFFFF; }

private:
  uint64_t state;
};

// FNV-1a, 64 bits, over the three low bytes of each word.
class WordHash
{
public:
  void add(uint64_t word)
  {
    for (int i = 0; i < 3; ++i)
    {
      hash ^= (word >> (8 * i)) & 0xFF;
      hash *= 0x100000001B3ull;
    }
  }

  uint64_t value() const { return hash; }

private:
  uint64_t hash = 0xCBF29CE484222325ull;
};

// Every field of two chip records, delay memory included (no memcmp: the
// record has padding).
inline bool sameChipState(const espresso_t& a, const espresso_t& b)
{
  return a.flagN == b.flagN && a.flagC == b.flagC && a.flagV == b.flagV && a.flagLT == b.flagLT &&
         a.flagZ == b.flagZ && a.flagNot == b.flagNot && a.flagMask == b.flagMask && a.ccr == b.ccr &&
         a.mulShiftSelect == b.mulShiftSelect && a.dil == b.dil && a.abase == b.abase && a.bbase == b.bbase &&
         a.dbase == b.dbase && a.dlength == b.dlength && a.memsiz == b.memsiz && a.memshift == b.memshift &&
         a.mac == b.mac && a.macSat == b.macSat && a.cmr == b.cmr &&
         std::equal(std::begin(a.ser), std::end(a.ser), std::begin(b.ser)) &&
         std::equal(std::begin(a.gpr), std::end(a.gpr), std::begin(b.gpr)) &&
         std::equal(std::begin(a.dram), std::end(a.dram), std::begin(b.dram));
}
