#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "QuarmProcessor.h"
#include "RandomGenerators.h"

// A powered-on engine; on the heap, since its chip holds 4 MiB of delay memory.
inline std::unique_ptr<CQuarm> makeEngine()
{
  return std::make_unique<CQuarm>();
}

using testsupport::SplitMix64;

// Any chip word, equally likely.
inline uint64_t randomWord(SplitMix64& random)
{
  return random.next() & 0xFFFFFF;
}

// Every field of two chip records, delay memory included (no memcmp: the
// record has padding).
inline bool sameChipState(const espresso_t& a, const espresso_t& b)
{
  return a.flagN == b.flagN && a.flagC == b.flagC && a.flagV == b.flagV && a.flagLT == b.flagLT && a.flagZ == b.flagZ &&
         a.flagNot == b.flagNot && a.flagMask == b.flagMask && a.ccr == b.ccr && a.mulShiftSelect == b.mulShiftSelect &&
         a.dil == b.dil && a.abase == b.abase && a.bbase == b.bbase && a.dbase == b.dbase && a.dlength == b.dlength &&
         a.memsiz == b.memsiz && a.memshift == b.memshift && a.mac == b.mac && a.macSat == b.macSat && a.cmr == b.cmr &&
         std::equal(std::begin(a.ser), std::end(a.ser), std::begin(b.ser)) &&
         std::equal(std::begin(a.gpr), std::end(a.gpr), std::begin(b.gpr)) &&
         std::equal(std::begin(a.dram), std::end(a.dram), std::begin(b.dram));
}
