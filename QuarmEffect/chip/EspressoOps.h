#pragma once

#include <cstdint>

#include "Espresso.h"

// The chip's machine operations. The program in Espresso.cpp is written with
// these, and the tests check them directly.
//
// Within a period the accumulator is carried as a signed 64-bit value (the
// 50-bit two's complement value, sign-extended); the record keeps the 50-bit
// pattern. The 50-bit clamp and the 48-bit saturation of the high word are
// then plain clamps, and a product is one integer multiplication.
namespace espresso_ops
{
constexpr uint64_t kWordMask = 0xFFFFFF;
constexpr uint64_t kWordSign = 0x800000;
constexpr uint64_t kWordMax = 0x7FFFFF;
// The delay memory keeps the top 16 bits of a word.
constexpr uint64_t kStoredWordMask = 0xFFFF00;
constexpr uint64_t kAccMask = (uint64_t(1) << 50) - 1;
constexpr int64_t kAccMax = (int64_t(1) << 49) - 1;
constexpr int64_t kAccMin = -(int64_t(1) << 49);

constexpr uint64_t kFlagN = 0x800000;
constexpr uint64_t kFlagC = 0x400000;
constexpr uint64_t kFlagV = 0x200000;
constexpr uint64_t kFlagLT = 0x100000;
constexpr uint64_t kFlagZ = 0x80000;
constexpr uint64_t kFlagNot = 0x40000;
constexpr uint64_t kFlagMask = 0xF80000;

// The accumulator value of a period, sign-extended from bit 49.
using Acc = int64_t;

inline Acc accFromBits(uint64_t m)
{
  return int64_t(m << 14) >> 14;
}

inline uint64_t accToBits(Acc m)
{
  return uint64_t(m) & kAccMask;
}

// sat(m) of a 50-bit pattern, as the record's macSat keeps it: values of 2^47
// or more give the largest 48-bit value, values below -2^47 the smallest.
inline uint64_t saturatedView(uint64_t m)
{
  if (m >= 0x800000000000 && m < 0x2000000000000)
    return 0x7FFFFFFFFFFF;
  if (m >= 0x2000000000000 && m < 0x3800000000000)
    return 0x800000000000;
  return m;
}

// MACH(m) as a signed value: m >> 24 unless m lies outside 48 bits, where
// the saturated view gives the limit of its sign. Sums rarely leave 48 bits,
// so the saturation sits behind a predictable test instead of lengthening
// the chain of dependent steps.
inline int64_t highWordValue(Acc m)
{
  const int64_t h = m >> 24;
  if (__builtin_expect(uint64_t(h + int64_t(kWordSign)) <= kWordMask, 1))
    return h;
  return m < 0 ? -int64_t(kWordSign) : int64_t(kWordMax);
}

// MACH(m): the high word of the saturated view.
inline uint64_t highWord(Acc m)
{
  return uint64_t(highWordValue(m)) & kWordMask;
}

// The signed value of a word.
inline int64_t wordValue(uint64_t w)
{
  return int64_t(w << 40) >> 40;
}

// The MACH write rule: high word (with bits 48 and 49) from v, low 24 bits
// of m kept. Written as a sum so that the compiler sees the result lies
// within 48 bits (and drops 50-bit clamps that cannot act).
inline Acc withHighWord(Acc m, uint64_t v)
{
  return wordValue(v) * (int64_t(1) << 24) + int64_t(uint64_t(m) & kWordMask);
}

// The left shift that turns a 64-bit product of multiplier values into the
// chip product placed at bits 16..63: 16, plus 1 to double or 2 to quadruple.
constexpr int productShift(uint8_t mulShiftSelect)
{
  return mulShiftSelect ? 17 : 18;
}

// P of two multiplier values. Only their low 48 bits count; shifting one
// factor left by 16 more puts bit 47 of the chip product at bit 63, so the
// 48-bit wrap is the 64-bit wrap and the shift back sign-extends.
inline Acc productOfValues(int64_t x, int64_t y, int shift)
{
  return int64_t(uint64_t(x) * (uint64_t(y) << shift)) >> 16;
}

// P(x, y) of two words. A word's signed value and s(word) (bit 23 copied
// into bits 24 to 47) agree in the low 48 bits, since registers hold 24-bit
// words.
inline Acc product(uint64_t x, uint64_t y, int shift)
{
  return productOfValues(wordValue(x), wordValue(y), shift);
}

inline Acc clampTo50Bits(int64_t s)
{
  return s > kAccMax ? kAccMax : (s < kAccMin ? kAccMin : s);
}

// ACC(p, a): a sum beyond 50 bits clamps to the 50-bit limit of its sign.
inline Acc accumulate(Acc p, Acc a)
{
  const int64_t s = p + a;
  if (__builtin_expect(uint64_t(s - kAccMin) > uint64_t(kAccMax - kAccMin), 0))
    return clampTo50Bits(s);
  return s;
}

// ACC(p, a) and MACH of it as a signed value, with one range test for both
// (a sum inside 48 bits is inside 50).
struct SumAndHigh
{
  Acc sum;
  int64_t high;
};

inline SumAndHigh accumulateWithHigh(Acc p, Acc a)
{
  const int64_t s = p + a;
  const int64_t h = s >> 24;
  if (__builtin_expect(uint64_t(h + int64_t(kWordSign)) <= kWordMask, 1))
    return {s, h};
  const Acc clamped = clampTo50Bits(s);
  return {clamped, highWordValue(clamped)};
}

struct AluResult
{
  uint64_t value;
  uint64_t flags;
  uint64_t mask; // the bits of ccr that the flags replace
};

inline uint64_t flagIf(bool set, uint64_t flag)
{
  return set ? flag : 0;
}

inline uint64_t move(uint64_t a)
{
  return a & kWordMask;
}

// The flags of A + B and A − B, from the raw sum, the overflow and the result.
inline AluResult arithmeticResult(uint64_t raw, bool overflow, uint64_t result)
{
  const bool rawSign = (raw & kWordSign) != 0;
  const uint64_t flags = flagIf(result & kWordSign, kFlagN) | flagIf((raw >> 24) & 1, kFlagC) |
                         flagIf(overflow, kFlagV) | flagIf(rawSign != overflow, kFlagLT) | flagIf(result == 0, kFlagZ);
  return {result, flags, kFlagMask};
}

// The word of a signed sum or difference of two words, saturated. It
// overflows exactly when it leaves the word's range, and its sign is then
// a's, so clamping it is the saturation by the sign of a.
inline uint64_t saturatedWord(int64_t sum)
{
  const int64_t highest = int64_t(kWordMax), lowest = -int64_t(kWordSign);
  const int64_t limited = sum > highest ? highest : (sum < lowest ? lowest : sum);
  return uint64_t(limited) & kWordMask;
}

inline AluResult add(uint64_t a, uint64_t b)
{
  a &= kWordMask;
  b &= kWordMask;
  const uint64_t raw = a + b;
  const bool overflow = (~(a ^ b) & (raw ^ a) & kWordSign) != 0;
  return arithmeticResult(raw, overflow, saturatedWord(wordValue(a) + wordValue(b)));
}

inline AluResult subtract(uint64_t a, uint64_t b)
{
  a &= kWordMask;
  b &= kWordMask;
  const uint64_t raw = a - b;
  const bool overflow = ((a ^ b) & (raw ^ a) & kWordSign) != 0;
  return arithmeticResult(raw, overflow, saturatedWord(wordValue(a) - wordValue(b)));
}

// A +w B: never saturated; N is the sign of the wrapped sum.
inline AluResult addWrapping(uint64_t a, uint64_t b)
{
  a &= kWordMask;
  b &= kWordMask;
  const uint64_t raw = a + b;
  const bool overflow = (~(a ^ b) & (raw ^ a) & kWordSign) != 0;
  return arithmeticResult(raw, overflow, raw & kWordMask);
}

// A >> 1 replaces N and C only.
inline AluResult shiftRight(uint64_t a)
{
  a &= kWordMask;
  const uint64_t flags = flagIf(a & kWordSign, kFlagN) | flagIf(a & 1, kFlagC);
  return {(a >> 1) | (a & kWordSign), flags, kFlagN | kFlagC};
}

// test A: flags only.
inline AluResult test(uint64_t a)
{
  a &= kWordMask;
  const bool negative = (a & kWordSign) != 0;
  const uint64_t flags = flagIf(negative, kFlagN) | flagIf(negative, kFlagLT) | flagIf(a == 0, kFlagZ);
  return {0, flags, kFlagMask};
}

inline uint64_t mergeFlags(uint64_t ccr, const AluResult& r)
{
  return (ccr & ~r.mask) | r.flags;
}

inline bool conditionHolds(uint64_t cmr, uint64_t ccr)
{
  return ((cmr & kFlagNot) != 0) == ((cmr & ccr) != 0);
}

// Word index of a delay-memory access with the given offset register value.
// The program only ever sets the power-on geometry, whose indices all lie
// below 2^19; the final reduction modulo 2^19 keeps any other geometry
// inside the delay memory too.
inline uint64_t delayWordIndex(const espresso_t& chip, uint64_t offsetRegister)
{
  const int64_t offset = int32_t(uint32_t(offsetRegister));
  uint64_t a = chip.dbase + uint64_t(offset);
  if (a > chip.dlength)
  {
    const uint64_t span = chip.dlength + 1;
    a -= span;
    if (a >= span)
      a %= span;
  }
  return ((a & ~chip.memsiz) >> chip.memshift) & (espresso_t::kDelayWords - 1);
}

// The period end: the base moves down one word, from the bottom back to dlength.
inline uint64_t nextDelayBase(const espresso_t& chip)
{
  if ((chip.dbase & ~chip.memsiz & kWordMask) == 0)
    return chip.dlength;
  return chip.dbase - (uint64_t(1) << chip.memshift);
}

// Number of right shifts by one that bring v to 0.
inline uint64_t bitLength(uint64_t v)
{
  uint64_t n = 0;
  for (; v != 0; v >>= 1)
    ++n;
  return n;
}
} // namespace espresso_ops
