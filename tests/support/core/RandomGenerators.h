#pragma once

// Random numbers for the tests and benchmarks: fixed algorithms, so every machine and compiler
// draws the same sequence, and results pinned from a sequence stay pinned. Each keeps the
// algorithm its users were written with; a swap would change what they draw.

#include <cstdint>

namespace testsupport
{
// Draws over the 64-bit words of a generator.
template <class Generator>
class RandomDraws
{
public:
  // Uniform in [-amplitude, amplitude), from the top 53 bits of a word.
  double sample(double amplitude = 1.0)
  {
    return amplitude * (static_cast<double>(words().next() >> 11) * 0x1p-52 - 1.0);
  }
  // In [0, n), by remainder.
  int below(int n) { return static_cast<int>(words().next() % static_cast<uint64_t>(n)); }

private:
  Generator& words() { return static_cast<Generator&>(*this); }
};

// splitmix64.
class SplitMix64
{
public:
  explicit SplitMix64(uint64_t seed) : state(seed) {}
  uint64_t next()
  {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

private:
  uint64_t state;
};

// xorshift64* (shifts 12, 25, 27). A zero seed would stay zero: it starts from 1 instead.
class XorShift64Star : public RandomDraws<XorShift64Star>
{
public:
  explicit XorShift64Star(uint64_t seed) : state(seed ? seed : 1) {}
  uint64_t next()
  {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
  }

private:
  uint64_t state;
};

// Marsaglia's xorshift64 (shifts 13, 7, 17), with no output step. The seed must not be zero.
class XorShift64
{
public:
  explicit XorShift64(uint64_t seed) : state(seed) {}
  uint64_t next()
  {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }

private:
  uint64_t state;
};

// Knuth's 64-bit linear congruential generator (the MMIX multiplier and increment).
class Lcg64 : public RandomDraws<Lcg64>
{
public:
  explicit Lcg64(uint64_t seed) : state(seed) {}
  uint64_t next()
  {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state;
  }

private:
  uint64_t state;
};
} // namespace testsupport
