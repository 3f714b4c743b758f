#pragma once

#include <cstdint>

// The ESP signal-processing chip running its one fixed phaser and delay
// program. A plain record: the engine constructor and CQuarm::funkka fill it
// in, and it is never copied (the delay memory alone is 4 MiB).
struct espresso_t
{
  static constexpr int kNumGeneralRegisters = 234;
  static constexpr int kNumSerialRegisters = 8;
  static constexpr uint64_t kDelayWords = 1u << 19;

  // Register numbers as writeRegister takes them.
  enum Register : int
  {
    SER0R = 234,
    SER0L,
    SER1R,
    SER1L,
    SER2R,
    SER2L,
    SER3R,
    SER3L,
    MACL = 242,
    MACH,
    MEMSIZ,
    DLENGTH,
    ABASE,
    BBASE,
    DBASE,
    SHIFT_SELECT = 249,
    CCR = 250,
    CMR = 251,
    kFirstInvalidRegister = 252
  };

  uint64_t flagN;
  uint64_t flagC;
  uint64_t flagV;
  uint64_t flagLT;
  uint64_t flagZ;
  uint64_t flagNot;
  uint64_t flagMask;
  uint64_t ccr;
  uint8_t mulShiftSelect;
  uint64_t dil;
  uint64_t abase;
  uint64_t bbase;
  uint64_t dbase;
  uint64_t dlength;
  uint64_t memsiz;
  uint64_t memshift;
  uint64_t mac;
  uint64_t macSat;
  uint64_t cmr;
  uint64_t ser[kNumSerialRegisters];
  uint64_t gpr[kNumGeneralRegisters];
  uint64_t dram[kDelayWords];

  // Register-write rule by register number; numbers outside 0..251 are ignored.
  void writeRegister(int reg, int64_t v);

  // One chip sample period: the whole program, then the period end.
  void run();

private:
  // run() for one product scaling, fixed at compile time.
  template <int kProductShift>
  void runProgram();
};
