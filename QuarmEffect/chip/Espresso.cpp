#include "Espresso.h"

#include "EspressoOps.h"

using namespace espresso_ops;

namespace
{
// One period in flight: the record and the accumulator as the current step
// sees it. Each step below first issues (computes its results from the
// state as it stands), then lands them, in the landing order. The product
// scaling is a template argument so that every product shift is a constant.
template <int kShift>
struct Period
{
  espresso_t& chip;
  Acc mac = 0; // step 0's result: every period starts with the accumulator cleared

  [[gnu::always_inline]] static Acc mul(uint64_t x, uint64_t y) { return product(x, y, kShift); }

  [[gnu::always_inline]] Acc mulAdd(uint64_t x, uint64_t y) const { return accumulate(product(x, y, kShift), mac); }

  // x × y + MAC, landing with MAC result to reg.
  [[gnu::always_inline]] void mulAddTo(uint64_t x, uint64_t y, uint64_t& reg)
  {
    const SumAndHigh r = accumulateWithHigh(product(x, y, kShift), mac);
    mac = r.sum;
    reg = uint64_t(r.high) & kWordMask;
  }

  [[gnu::always_inline]] uint64_t mach() const { return highWord(mac); }

  // Flag merge of a step that is not conditional; gives the ALU result.
  [[gnu::always_inline]] uint64_t flagged(const AluResult& r)
  {
    chip.ccr = mergeFlags(chip.ccr, r);
    return r.value;
  }

  [[gnu::always_inline]] bool holds() const { return conditionHolds(chip.cmr, chip.ccr); }

  [[gnu::always_inline]] uint64_t read(uint64_t offsetRegister) const
  {
    return chip.dram[delayWordIndex(chip, offsetRegister)];
  }

  // A full all-pass section with its state in s, two steps:
  // s × a + MAC -> s | s -> MACH (the old s goes high, the new s into s);
  // then s × b + MAC, on the new s.
  [[gnu::always_inline]] void section(uint64_t& s, uint64_t a, uint64_t b)
  {
    const uint64_t old = s;
    const SumAndHigh r = accumulateWithHigh(product(old, a, kShift), mac);
    s = uint64_t(r.high) & kWordMask;
    mac = accumulate(productOfValues(r.high, wordValue(b), kShift), withHighWord(r.sum, old));
  }
};
} // namespace

void espresso_t::writeRegister(int reg, int64_t v)
{
  const uint64_t w = uint64_t(v) & kWordMask;
  if (reg < 0 || reg >= kFirstInvalidRegister)
    return;
  if (reg < SER0R)
  {
    gpr[reg] = w;
    return;
  }
  switch (reg)
  {
    case MACL:
      mac = (mac & ~kWordMask) | w;
      macSat = saturatedView(mac);
      break;
    case MACH:
      mac = accToBits(withHighWord(accFromBits(mac), w));
      macSat = saturatedView(mac);
      break;
    case MEMSIZ:
      memsiz = w;
      memshift = bitLength(w);
      break;
    case DLENGTH:
      dlength = w;
      break;
    case ABASE:
      abase = w;
      break;
    case BBASE:
      bbase = w;
      break;
    case DBASE:
      dbase = w;
      break;
    case SHIFT_SELECT:
      mulShiftSelect = uint8_t(v & 1);
      break;
    case CCR:
      break; // accepted; the live condition codes are the program's
    case CMR:
      cmr = w;
      break;
    default:
      ser[reg - SER0R] = w;
      break;
  }
}

void espresso_t::run()
{
  if (mulShiftSelect)
    runProgram<productShift(1)>();
  else
    runProgram<productShift(0)>();
}

// The program, step by step: "k: MAC -> to | ALU -> to". Step 0 issues
// nothing. Of the 85 reads only those ending steps 4 and 73 are used (by
// steps 5 and 74), and the one ending step 85 is what DIL holds at the
// period end; every other read only loads DIL, which the next used read
// overwrites before any step looks at it, so those reads are left out.
// Likewise only the flags of steps 11, 17 and 78 are merged: steps 11, 17
// and 78 replace all five flags, and only steps 12 and 18 to 21 test them,
// so the flags of every other step are replaced before anything reads them.
template <int kShift>
void espresso_t::runProgram()
{
  Period<kShift> p{*this};
  uint64_t* const g = gpr;
  Acc r;
  uint64_t a;

  // 1: MAC | G128 -> G37
  g[37] = move(g[128]);
  // 2: G21 × G138 | G129 -> G36
  r = p.mul(g[21], g[138]);
  g[36] = move(g[129]);
  p.mac = r;
  // 3: G33 × G138 | G36 − MACH -> G36
  r = p.mul(g[33], g[138]);
  a = subtract(g[36], p.mach()).value;
  p.mac = r;
  g[36] = a;
  // 4: MAC | G37 + MACH -> G37 | read M[G2], the left tap
  g[37] = add(g[37], p.mach()).value;
  dil = p.read(g[2]);
  // 5: MAC | DIL >> 1 -> MACH
  a = shiftRight(dil).value;
  p.mac = withHighWord(p.mac, a);
  // 6: G41 × G3 + MAC -> G41
  p.mulAddTo(g[41], g[3], g[41]);
  // 7: G41 × G137
  p.mac = p.mul(g[41], g[137]);
  // 8: G1 × G142 | G37 − MACH -> G37
  r = p.mul(g[1], g[142]);
  a = subtract(g[37], p.mach()).value;
  p.mac = r;
  g[37] = a;
  // 9: G0 × G142 | G0 + MACH -> G0
  r = p.mul(g[0], g[142]);
  a = add(g[0], p.mach()).value;
  p.mac = r;
  g[0] = a;
  // 10: G39 × G4 | G1 − MACH -> G1
  r = p.mul(g[39], g[4]);
  a = subtract(g[1], p.mach()).value;
  p.mac = r;
  g[1] = a;
  // 11: G40 × G5 + MAC -> G40 | G38 +w G153 -> G38
  a = p.flagged(addWrapping(g[38], g[153]));
  p.mulAddTo(g[40], g[5], g[40]);
  g[38] = a;
  // 12, conditional: MAC | G0 -> G39
  if (p.holds())
    g[39] = move(g[0]);
  // 13: MAC -> G146 | G140 -> MACH
  a = move(g[140]);
  g[146] = p.mach();
  p.mac = withHighWord(p.mac, a);
  // 14: G146 × G141 + MAC -> G146 | G6 -> CMR
  a = move(g[6]);
  p.mulAddTo(g[146], g[141], g[146]);
  cmr = a;
  // 15: MAC -> G148 | G147 − G146 -> G147
  a = subtract(g[147], g[146]).value;
  g[148] = p.mach();
  g[147] = a;
  // 16: MAC | G147 -> G149
  g[149] = move(g[147]);
  // 17: G40 × G141 | test G145
  r = p.mul(g[40], g[141]);
  p.flagged(test(g[145]));
  p.mac = r;
  // 18 to 21, conditional (their flags are discarded): MAC | G146 − MACH ->
  // G146 twice, then G147 + MACH -> G147 twice
  if (p.holds())
    g[146] = subtract(g[146], p.mach()).value;
  if (p.holds())
    g[146] = subtract(g[146], p.mach()).value;
  if (p.holds())
    g[147] = add(g[147], p.mach()).value;
  if (p.holds())
    g[147] = add(g[147], p.mach()).value;
  // 22: G146 × 0x7FFFFF -> G146
  p.mac = p.mul(g[146], kWordMax);
  g[146] = p.mach();
  // 23: G147 × 0x7FFFFF -> G147 | G34 -> MACH
  r = p.mul(g[147], kWordMax);
  a = move(g[34]);
  p.mac = r;
  g[147] = p.mach();
  p.mac = withHighWord(p.mac, a);
  // 24: G37 × G147 + MAC | G37 -> G34
  r = p.mulAdd(g[37], g[147]);
  g[34] = move(g[37]);
  p.mac = r;
  // 25 to 46: the left chain's full sections, Gn in steps 2n + 5 and 2n + 6
  p.section(g[10], g[146], g[147]);
  p.section(g[11], g[146], g[147]);
  p.section(g[12], g[146], g[147]);
  g[149] = add(g[149], g[7]).value; // 30: ALU G149 + G7 -> G149
  p.section(g[13], g[146], g[147]);
  g[148] = add(g[148], g[7]).value; // 32: ALU G148 + G7 -> G148
  p.section(g[14], g[146], g[147]);
  p.section(g[15], g[146], g[147]);
  p.section(g[16], g[146], g[147]);
  p.section(g[17], g[146], g[147]);
  p.section(g[18], g[146], g[147]);
  p.section(g[19], g[146], g[147]);
  p.section(g[20], g[146], g[147]);
  // 47: G21 × G146 + MAC -> G21 | G35 -> MACH
  a = move(g[35]);
  p.mulAddTo(g[21], g[146], g[21]);
  p.mac = withHighWord(p.mac, a);
  // 48: G36 × G149 + MAC | G36 -> G35 | write M[G46] <- G21
  r = p.mulAdd(g[36], g[149]);
  a = move(g[36]);
  dram[delayWordIndex(*this, g[46])] = g[21] & kStoredWordMask;
  p.mac = r;
  g[35] = a;
  // 49 to 70: the right chain's full sections
  p.section(g[22], g[148], g[149]);
  p.section(g[23], g[148], g[149]);
  p.section(g[24], g[148], g[149]);
  p.section(g[25], g[148], g[149]);
  p.section(g[26], g[148], g[149]);
  p.section(g[27], g[148], g[149]);
  p.section(g[28], g[148], g[149]);
  p.section(g[29], g[148], g[149]);
  p.section(g[30], g[148], g[149]);
  p.section(g[31], g[148], g[149]);
  p.section(g[32], g[148], g[149]);
  g[134] = move(g[152]); // 70: ALU G152 -> G134
  // 71: G33 × G148 + MAC -> G33
  p.mulAddTo(g[33], g[148], g[33]);
  // 72: G36 × G134 -> G134 | G33 -> G131
  r = p.mul(g[36], g[134]);
  a = move(g[33]);
  p.mac = r;
  g[134] = p.mach();
  g[131] = a;
  // 73: G134 × G8 | read M[G71], the right tap
  p.mac = p.mul(g[134], g[8]);
  dil = p.read(g[71]);
  // 74: G131 × G8 + MAC -> G131 | DIL >> 1 -> MACH
  a = shiftRight(dil).value;
  p.mulAddTo(g[131], g[8], g[131]);
  p.mac = withHighWord(p.mac, a);
  // 75: G42 × G3 + MAC -> G42 | G152 -> G134
  a = move(g[152]);
  p.mulAddTo(g[42], g[3], g[42]);
  g[134] = a;
  // 76: G42 × G137 | G21 -> G130
  r = p.mul(g[42], g[137]);
  g[130] = move(g[21]);
  p.mac = r;
  // 77: G37 × G134 -> G134 | G131 + MACH -> G131
  r = p.mul(g[37], g[134]);
  a = add(g[131], p.mach()).value;
  p.mac = r;
  g[134] = p.mach();
  g[131] = a;
  // 78: G134 × G8 | G147 − G147 -> G147
  r = p.mul(g[134], g[8]);
  a = p.flagged(subtract(g[147], g[147]));
  p.mac = r;
  g[147] = a;
  // 79: G130 × G8 + MAC -> G130 | G9 -> CMR
  a = move(g[9]);
  p.mulAddTo(g[130], g[8], g[130]);
  cmr = a;
  // 80 to 83: MAC | SER0L -> G128, SER0R -> G129, G130 -> SER2L, G131 -> SER3R
  g[128] = move(ser[SER0L - SER0R]);
  g[129] = move(ser[SER0R - SER0R]);
  ser[SER2L - SER0R] = move(g[130]);
  ser[SER3R - SER0R] = move(g[131]);
  // 84, 85 issue nothing; step 86 lands the read that ends step 85.
  dil = p.read(g[83]);
  mac = accToBits(p.mac);
  macSat = saturatedView(mac);

  dbase = nextDelayBase(*this);
}
