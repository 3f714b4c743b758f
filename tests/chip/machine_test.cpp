/*
 * Checks the chip's arithmetic, flag, condition and delay address functions, and its register
 * writes, against tables of worked values. The tables follow a word's way through the chip: two
 * words become a product, products are accumulated, and the high word is read back clamped. ALU
 * results are checked together with the flags they merge into the condition register. Tests that
 * need a chip record build their own on the heap, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "EspressoOps.h"

using namespace espresso_ops;

namespace
{
// Values of the shift select bit: 1 doubles a product, 0 multiplies it by four.
constexpr int kDoubling = 1;
constexpr int kQuadrupling = 0;

struct ProductCase
{
  // Operands are 24-bit two's complement fractions: 0x800000 is -1, 0x400000 is 0.5.
  uint64_t x, y;
  int shiftSelect;
  uint64_t bits; // the 50-bit product
  uint64_t high; // its MACH
};

TEST(ChipMachine, ProductsWrapAt48BitsWithEitherShift)
{
  // Wrapping happens at 48 bits, then the sign fills bits 48 and 49. For -1 × -1 the raw product
  // is 2^46: doubled it is 2^47, which reads as -1, and quadrupled it is 2^48, which leaves 0.
  const ProductCase cases[] = {
    {0x800000, 0x800000, kDoubling, 0x3800000000000, 0x800000}, // -1 × -1 wraps to -1
    {0x800000, 0x800000, kQuadrupling, 0, 0},
    {0x7FFFFF, 0x7FFFFF, kQuadrupling, 0x3FFFFFC000004, 0xFFFFFC},
    {0x7FFFFF, 0x7FFFFF, kDoubling, 0x7FFFFE000002, 0x7FFFFE},
    {0x800000, 0x7FFFFF, kDoubling, 0x3800001000000, 0x800001},
    {0x400000, 0x200000, kDoubling, 0x100000000000, 0x100000}, // 0.5 × 0.25
    {0xFFFFFF, 0x000001, kDoubling, 0x3FFFFFFFFFFFE, 0xFFFFFF},
  };
  for (const ProductCase& c : cases)
  {
    const Acc p = product(c.x, c.y, productShift(uint8_t(c.shiftSelect)));
    EXPECT_EQ(accToBits(p), c.bits) << std::hex << c.x << " x " << c.y << " select " << c.shiftSelect;
    EXPECT_EQ(highWord(p), c.high) << std::hex << c.x << " x " << c.y << " select " << c.shiftSelect;
  }
}

TEST(ChipMachine, AccumulationClampsAt50Bits)
{
  // The accumulator spans -2^49 to 2^49 - 1, written 0x2000000000000 and 0x1FFFFFFFFFFFF. The
  // first two rows pass one end each and stay there instead of changing sign.
  const struct
  {
    uint64_t p, a, sum;
  } cases[] = {
    {0x7FFFFE000002, 0x1FFFFFFFFFFF0, 0x1FFFFFFFFFFFF},
    {0x3800001000000, 0x2000000000000, 0x2000000000000},
    {0x3FFFFFFFFFFFE, 0x1FFFFFFFFFFFF, 0x1FFFFFFFFFFFD}, // opposite signs never clamp
    {0x100000000000, 0x100000000000, 0x200000000000},
  };
  for (const auto& c : cases)
  {
    const Acc sum = accumulate(accFromBits(c.p), accFromBits(c.a));
    EXPECT_EQ(accToBits(sum), c.sum) << std::hex << c.p << " + " << c.a;
    // The combined call must agree with accumulating first and taking the high word afterwards.
    const SumAndHigh withHigh = accumulateWithHigh(accFromBits(c.p), accFromBits(c.a));
    EXPECT_EQ(withHigh.sum, sum) << std::hex << c.p << " + " << c.a;
    EXPECT_EQ(withHigh.high, highWordValue(sum)) << std::hex << c.p << " + " << c.a;
  }
}

TEST(ChipMachine, HighWordSaturatesOutside48Bits)
{
  // Only values from -2^47 to 2^47 - 1 fit. 0x800000000000 is one too high and clamps to
  // 0x7FFFFFFFFFFF. A clamped negative comes back as the 48-bit pattern 0x800000000000, while
  // 0x3800000000000, the same number in 50 bits, fits and keeps its sign bits.
  const struct
  {
    uint64_t m, sat, high;
  } cases[] = {
    {0x7FFFFFFFFFFF, 0x7FFFFFFFFFFF, 0x7FFFFF},   {0x800000000000, 0x7FFFFFFFFFFF, 0x7FFFFF},
    {0x1FFFFFFFFFFFF, 0x7FFFFFFFFFFF, 0x7FFFFF},  {0x2000000000000, 0x800000000000, 0x800000},
    {0x37FFFFFFFFFFF, 0x800000000000, 0x800000},  {0x3800000000000, 0x3800000000000, 0x800000},
    {0x3FFFFFFFFFFFF, 0x3FFFFFFFFFFFF, 0xFFFFFF}, {0x123456789ABC, 0x123456789ABC, 0x123456},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(saturatedView(c.m), c.sat) << std::hex << c.m;
    EXPECT_EQ(highWord(accFromBits(c.m)), c.high) << std::hex << c.m;
  }
}

TEST(ChipMachine, HighWordWriteKeepsLowWordAndExtendsSign)
{
  // Bit 23 of the new word fills bits 48 and 49, so 0x800000 puts 0x38 in front; the positive word
  // in the next check clears the sign bits left by the old value.
  EXPECT_EQ(accToBits(withHighWord(accFromBits(0x1ABCDEF), 0x800000)), 0x3800000ABCDEF);
  EXPECT_EQ(accToBits(withHighWord(accFromBits(0x3FFFFFF123456), 0x7FFFFF)), 0x7FFFFF123456);
  EXPECT_EQ(accToBits(withHighWord(0, 0x1234567)), 0x234567000000); // only the word counts
}

enum class Alu
{
  Add,
  Subtract,
  AddWrapping,
  ShiftRight,
  Test
};

// Lets one table drive all five operations. ShiftRight and Test take a single operand, so `b` is
// ignored for them.
AluResult apply(Alu op, uint64_t a, uint64_t b)
{
  switch (op)
  {
    case Alu::Add:
      return add(a, b);
    case Alu::Subtract:
      return subtract(a, b);
    case Alu::AddWrapping:
      return addWrapping(a, b);
    case Alu::ShiftRight:
      return shiftRight(a);
    case Alu::Test:
      return test(a);
  }
  return {};
}

TEST(ChipMachine, AluResultsAndFlags)
{
  // N is the sign of the stored result and LT that of the exact one. They part on overflow:
  // 0x7FFFFF + 1 wraps to 0x800000 with N but no LT, and -1 + -1 wraps to 0 with LT but no N. C is
  // the carry of an addition, the borrow of a subtraction or the bit a shift drops.
  constexpr uint64_t N = kFlagN, C = kFlagC, V = kFlagV, LT = kFlagLT, Z = kFlagZ;
  const struct
  {
    Alu op;
    uint64_t a, b, value, flags;
  } cases[] = {
    {Alu::Add, 0x7FFFFF, 1, 0x7FFFFF, V},
    {Alu::AddWrapping, 0x7FFFFF, 1, 0x800000, N | V},
    {Alu::Subtract, 0x800000, 1, 0x800000, N | V | LT},
    {Alu::Subtract, 0, 1, 0xFFFFFF, N | C | LT},
    {Alu::Subtract, 0x7FFFFF, 0xFFFFFF, 0x7FFFFF, C | V},
    {Alu::Subtract, 0x123456, 0x123456, 0, Z},
    {Alu::Add, 0xFFFFFF, 1, 0, C | Z},
    {Alu::Add, 0x800000, 0x800000, 0x800000, N | C | V | LT},
    {Alu::AddWrapping, 0x800000, 0x800000, 0, C | V | LT | Z},
    {Alu::Add, 0x100000, 0xF00000, 0, C | Z},
    {Alu::ShiftRight, 0x800001, 0, 0xC00000, N | C},
    {Alu::ShiftRight, 0x400000, 0, 0x200000, 0},
    {Alu::Test, 0, 0, 0, Z},
    {Alu::Test, 0x800000, 0, 0, N | LT},
  };
  for (const auto& c : cases)
  {
    const AluResult r = apply(c.op, c.a, c.b);
    // A test yields flags only, so the table's value column means nothing for it.
    if (c.op != Alu::Test)
    {
      EXPECT_EQ(r.value, c.value) << "op " << int(c.op) << std::hex << " on " << c.a << ", " << c.b;
    }
    EXPECT_EQ(r.flags, c.flags) << "op " << int(c.op) << std::hex << " on " << c.a << ", " << c.b;
  }
}

TEST(ChipMachine, FlagMergeReplacesAllFiveFlagsButShiftOnlyNAndC)
{
  const uint64_t before = kFlagZ | kFlagV | kFlagC;
  // The shift drops a 0 bit, so C is cleared and N set, while Z and V survive from before even
  // though the result is not zero.
  EXPECT_EQ(mergeFlags(before, shiftRight(0x800000)), kFlagZ | kFlagV | kFlagN);
  EXPECT_EQ(mergeFlags(before, add(1, 1)), 0u);
  EXPECT_EQ(mergeFlags(before, test(0x800000)), kFlagN | kFlagLT);
}

TEST(ChipMachine, ConditionTestFollowsMaskAndInvertBit)
{
  // A condition holds while the flag selected in CMR is clear, and 0x40000 inverts that: 0x80000
  // asks for Z clear, 0xC0000 for Z set. With no flag selected, 0 always holds and 0x40000 never
  // does.
  const struct
  {
    uint64_t cmr, ccr;
    bool holds;
  } cases[] = {
    {0, kFlagMask, true},     {0, 0, true},
    {0x40000, 0, false},      {0x40000, kFlagMask, false},
    {0xC0000, kFlagZ, true},  {0xC0000, kFlagN | kFlagC, false},
    {0x240000, kFlagV, true}, {0x240000, kFlagZ | kFlagN, false},
    {0x80000, kFlagZ, false}, {0x80000, kFlagN, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(conditionHolds(c.cmr, c.ccr), c.holds) << std::hex << c.cmr << " " << c.ccr;
}

// Uses 32 address units per delay word (shift 5) and a 24-bit address range, which makes 2^24 / 32
// = 524288 words.
std::unique_ptr<espresso_t> chipWithPowerOnGeometry(uint64_t dbase)
{
  auto chip = std::make_unique<espresso_t>();
  chip->dlength = 0xFFFFFF;
  chip->memsiz = 0x1F;
  chip->memshift = 5;
  chip->dbase = dbase;
  return chip;
}

TEST(ChipMachine, DelayAddressesWrapAndRoundFractionsUp)
{
  // The index is base plus offset, wrapped to 24 bits and divided by 32. A base whose low five
  // bits are set makes fractions round up: 0x3F + 1 = 64 gives word 2, while 0x3F + 0 = 63 gives
  // word 1.
  const struct
  {
    uint64_t dbase, offset, index;
  } cases[] = {
    {0x1F, 0xFFFFFF, 0},      // -1
    {0x1F, 0xFFFFE0, 524287}, // -32
    {0x3F, 0x1000000, 1},     // same as offset 0
    {0x3F, 0, 1},
    {0x3F, 1, 2}, // a fraction rounds up to the next word
    {0x3F, 32 * 5, 6},
    {0x3F, 32 * 5 - 1, 6},
    {0, 31, 0}, // from base 0 a fraction rounds down
    {0, 32, 1},
    {0, 0xFFFFFFFF, 524287}, // -1 as a 32-bit offset, wrapping the 64-bit sum
  };
  for (const auto& c : cases)
    EXPECT_EQ(delayWordIndex(*chipWithPowerOnGeometry(c.dbase), c.offset), c.index)
      << std::hex << c.dbase << " + " << c.offset;
}

TEST(ChipMachine, DelayIndexStaysInMemoryWhateverTheGeometry)
{
  auto chip = std::make_unique<espresso_t>();
  // With shift 0 and the full length, addresses reach 2^24, 32 times the number of words, so the
  // length alone cannot keep the index in range.
  const struct
  {
    uint64_t dlength, memsiz, memshift;
  } geometries[] = {{0xFFFFFF, 0, 0}, {0xFFFFFF, 0x3, 2}, {0, 0, 0}, {0x123456, 0x10, 5}};
  for (const auto& geometry : geometries)
    for (uint64_t dbase : {uint64_t(0), uint64_t(0xFFFFFF), ~uint64_t(0)})
      for (uint64_t offset : {uint64_t(0), uint64_t(0x7FFFFF), uint64_t(0xFFFFFF), uint64_t(0x80000000)})
      {
        chip->dlength = geometry.dlength;
        chip->memsiz = geometry.memsiz;
        chip->memshift = geometry.memshift;
        chip->dbase = dbase;
        EXPECT_LT(delayWordIndex(*chip, offset), espresso_t::kDelayWords);
      }
}

TEST(ChipMachine, PeriodEndMovesTheBaseDownOneWordAndWraps)
{
  auto chip = chipWithPowerOnGeometry(0x1F);
  EXPECT_EQ(nextDelayBase(*chip), 0xFFFFFFu);
  chip->dbase = 0x3F;
  EXPECT_EQ(nextDelayBase(*chip), 0x1Fu);
  // A base below one word restarts at the top: plain subtraction would give 0xFFFFE0, but 0xFFFFFF
  // keeps the low five bits set.
  chip->dbase = 0;
  EXPECT_EQ(nextDelayBase(*chip), 0xFFFFFFu);

  chip->dbase = 0xFFFFFF;
  uint64_t periods = 0;
  // The start is also the end value, so the body must run once before the comparison. The limit on
  // `periods` turns a base that never returns into a failed check instead of an endless loop.
  do
  {
    chip->dbase = nextDelayBase(*chip);
    ++periods;
  } while (chip->dbase != 0xFFFFFF && periods <= espresso_t::kDelayWords);
  EXPECT_EQ(periods, espresso_t::kDelayWords);
}

TEST(ChipMachine, WriteRegisterFollowsEachRegistersRule)
{
  auto chip = std::make_unique<espresso_t>();
  chip->writeRegister(5, -1);
  chip->writeRegister(233, 0x1234567);
  chip->writeRegister(espresso_t::SER0R, 0x1ABCDEF);
  chip->writeRegister(espresso_t::SER3L, 0x654321);
  EXPECT_EQ(chip->gpr[5], 0xFFFFFFu);
  EXPECT_EQ(chip->gpr[233], 0x234567u);
  EXPECT_EQ(chip->ser[0], 0xABCDEFu);
  EXPECT_EQ(chip->ser[7], 0x654321u);

  // The shift is the bit width of the stored size: 0x1F needs 5 bits, 0x20 needs 6 and 0 none. It
  // must be renewed with each write, since addressing divides by it.
  chip->writeRegister(espresso_t::MEMSIZ, 0x1F);
  EXPECT_EQ(chip->memshift, 5u);
  chip->writeRegister(espresso_t::MEMSIZ, 0x1000020);
  EXPECT_EQ(chip->memsiz, 0x20u);
  EXPECT_EQ(chip->memshift, 6u);
  chip->writeRegister(espresso_t::MEMSIZ, 0);
  EXPECT_EQ(chip->memshift, 0u);

  chip->writeRegister(espresso_t::SHIFT_SELECT, 3);
  EXPECT_EQ(chip->mulShiftSelect, 1);
  chip->writeRegister(espresso_t::SHIFT_SELECT, 2);
  EXPECT_EQ(chip->mulShiftSelect, 0);

  // MACL goes first here and MACH last; the second pair reverses the order. Either half must leave
  // the other alone, and bit 24 of 0x1ABCDEF must not carry into MACH.
  chip->writeRegister(espresso_t::MACL, 0x123456);
  chip->writeRegister(espresso_t::MACH, 0x800000);
  EXPECT_EQ(chip->mac, 0x3800000123456u);
  EXPECT_EQ(chip->macSat, 0x3800000123456u);
  chip->writeRegister(espresso_t::MACH, 0x7FFFFF);
  chip->writeRegister(espresso_t::MACL, 0x1ABCDEF);
  EXPECT_EQ(chip->mac, 0x7FFFFFABCDEFu);

  // CCR ignores register writes: Z stays although all five flags are written.
  chip->ccr = kFlagZ;
  chip->writeRegister(espresso_t::CCR, 0xF80000);
  EXPECT_EQ(chip->ccr, kFlagZ);
  chip->writeRegister(espresso_t::CMR, 0x1240000);
  chip->writeRegister(espresso_t::DLENGTH, -1);
  chip->writeRegister(espresso_t::DBASE, 0x100001F);
  chip->writeRegister(espresso_t::ABASE, 0x1000001);
  chip->writeRegister(espresso_t::BBASE, 0x1000002);
  EXPECT_EQ(chip->cmr, 0x240000u);
  EXPECT_EQ(chip->dlength, 0xFFFFFFu);
  EXPECT_EQ(chip->dbase, 0x1Fu);
  EXPECT_EQ(chip->abase, 1u);
  EXPECT_EQ(chip->bbase, 2u);
}

TEST(ChipMachine, WriteRegisterIgnoresNumbersOutsideTheMap)
{
  auto chip = std::make_unique<espresso_t>();
  for (int reg : {252, 253, 1000, INT_MAX, -1, -234, INT_MIN})
    chip->writeRegister(reg, 0x123456);
  auto untouched = std::make_unique<espresso_t>();
  // Comparing the whole record also catches a stray write into delay memory or a neighbouring
  // field.
  EXPECT_EQ(std::memcmp(chip.get(), untouched.get(), sizeof(espresso_t)), 0);
}
} // namespace
