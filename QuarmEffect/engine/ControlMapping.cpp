#include <cmath>

#include "ChipSamples.h"
#include "Pi.h"
#include "QuarmProcessor.h"
#include "Truncation.h"

namespace
{
// Linear interpolation in a table whose last entry repeats the one before it.
// The index is held inside the table, so a value outside [0, 1] cannot read
// past it; NaN stays NaN.
template <int size>
float interpolate(const float (&table)[size], float x)
{
  const float last = static_cast<float>(size - 2);
  if (x < 0.0f)
    x = 0.0f;
  if (x > last)
    x = last;
  const int64_t k = truncToInt64(x);
  const float f = x - static_cast<float>(k);
  return (1.0f - f) * table[k] + f * table[k + 1];
}

// A note row from the host, held inside its table.
template <int size>
float noteDuration(const float (&table)[size], int32_t row)
{
  return table[row < 0 ? 0 : (row >= size ? size - 1 : row)];
}

void storeWord(espresso_t& chip, int reg, uint64_t word)
{
  chip.gpr[reg] = word & 0xFFFFFF;
}
} // namespace

float CQuarm::linearGain(float normalised)
{
  return powf(10.0f, normalised * 2.4f + (-1.2f));
}

void CQuarm::setUpLfo(BlockControls& block)
{
  if (lfoRateSync)
  {
    const double D = noteDuration(lfoNoteLengthDurations, lfoRateNote);
    block.lfoIncrement = ((kPi / block.chipRate) / D) / 120.0 * tempo;
    if (transportRunning || !(lfoPhaseOffset == prevLfoPhaseOffset))
    {
      const double L = D * 4.0;
      const double ph = std::fmod((static_cast<double>(lfoPhaseOffset) + 0.25) * L + ppqPosition, L) / L * 2 * kPi;
      storeWord(chip, 0, chipWord(std::sin(ph) * 8388606.0));
      storeWord(chip, 1, chipWord(std::cos(ph) * 8388606.0));
    }
    prevLfoPhaseOffset = lfoPhaseOffset;
  }
  else
  {
    const double P = interpolate(lfoPeriodTable, lfoRate * 99.0f);
    block.lfoIncrement = kTwoPi / chipRates[kRate35k7] / P;
  }
}

void CQuarm::setUpSampleAndHold(BlockControls& block)
{
  const int rateControl = controlRegisters[1];
  block.shCounter = 0xffffffff;
  block.shIncrement = 0;
  if (lfoShSync)
  {
    const double D = noteDuration(lfoNoteLengthDurations, lfoShRateNote);
    const double s = lfoShPhaseOffset;
    const double cycle = std::fmod(ppqPosition * 0.25, D) / D;
    auto counterStart = [&](double offset) { return truncModulo32(((1.0 - offset) + cycle) * 4294967296.0 + (-1.0)); };
    const int64_t increment = truncToInt64(((tempo / 240.0) / D) / block.chipRate * 4294967296.0);
    if (transportRunning && prevTransportRunning)
    {
      block.shCounter = counterStart(s);
      block.shIncrement = static_cast<uint32_t>(increment);
      chip.writeRegister(rateControl, 0);
      storeWord(chip, 38, 0);
    }
    else if (transportRunning)
    {
      block.shCounter = counterStart(s);
      block.shIncrement = static_cast<uint32_t>(increment);
      chip.writeRegister(rateControl, 0x7fffff);
      storeWord(chip, 38, 0x7fffff);
      // Starts the hold from a fresh phase; its outputs are not used.
      chip.run();
    }
    else if (prevTransportRunning || static_cast<float>(D) != prevShNoteDuration)
    {
      // The chip's own counter runs at the synced rate, its trigger point half
      // a cycle from the engine's wrap.
      block.shCounter = counterStart(s + 0.5);
      block.shIncrement = static_cast<uint32_t>(increment);
      chip.writeRegister(rateControl, increment >> 8);
      storeWord(chip, 38, block.shCounter >> 8);
    }
    prevShNoteDuration = static_cast<float>(D);
  }
  else if (lfoShRate == 0.0f)
  {
    chip.writeRegister(rateControl, 0x7fffff);
  }
  else
  {
    const double P = interpolate(shPeriodTable, lfoShRate * 100.0f);
    const float v = static_cast<float>(2.0 / chipRates[kRate35k7] / P);
    chip.writeRegister(rateControl, truncToInt64(v * 8388607.0f));
    lfoShRate = v;
  }
  prevTransportRunning = transportRunning;
  shCounterStart = block.shCounter;
}

void CQuarm::setDelayTimes(BlockControls& block) const
{
  auto delay = [&](bool sync, int32_t note, float time) {
    if (sync)
      return static_cast<double>(noteDuration(delayNoteLengthDurations, note) * 240.0f) / tempo * block.chipRate;
    return static_cast<double>(time * 1.6f) * block.chipRate * 0.9937499761581421 + 1.5;
  };
  block.delayLeft = delay(delayLeftSync, delayLeftNote, delayLeftTime);
  block.delayRight = delay(delayRightSync, delayRightNote, delayRightTime);
}

void CQuarm::writeControlRegisters(const BlockControls& block)
{
  auto write = [&](int control, float value) { chip.writeRegister(controlRegisters[control], truncToInt64(value)); };
  write(6, lfoInPhase ? 1.0f : 0.0f);
  write(0, static_cast<float>(block.lfoIncrement) * 8388607.0f);
  write(4, (lfoWidth * 0.9924f) * 8388607.0f);
  float c = 1.0f - (lfoCenter + lfoCenter);
  if (c > 0.0f)
    c = 0.9922f * c;
  write(5, c * 8388607.0f);
  write(2, (((feedback + feedback) + (-1.0f)) * 0.992f) * 8388607.0f);
  write(3, ((notchDepth + notchDepth) + (-1.0f)) * 8388607.0f);
  write(7, (((delayFeedback + delayFeedback) + (-1.0f)) * 0.993f) * 8388607.0f);

  // One chip sample is 32 units of delay address; 524288 samples wrap to 0.
  auto offset = [](double delay) {
    const float x = static_cast<float>(delay);
    const float m = x < 0.0f ? 0.0f : std::fmin(524288.0f, x);
    return chipWord((m * 0.125f) * 256.0f);
  };
  storeWord(chip, 2, offset(block.delayLeft));
  storeWord(chip, 46, 0);
  storeWord(chip, 71, offset(block.delayRight));
}

void CQuarm::setMixGains(BlockControls& block) const
{
  block.dry = interpolate(mixLawTable, (1.0f - dryWet) * 127.0f);
  block.wet = interpolate(mixLawTable, dryWet * 127.0f);
}

void CQuarm::retrigger(BlockControls& block)
{
  if (!(transportRunning && lfoShSync))
    return;
  block.shCounter += block.shIncrement;
  const bool wrapsNext = static_cast<uint64_t>(block.shCounter) + block.shIncrement > 0xffffffffu;
  if (wrapsNext || (block.shCounter < shCounterStart && prevShPhaseOffset == lfoShPhaseOffset))
    chip.gpr[39] = chip.gpr[0];
}

void CQuarm::storeBlockEnd(const BlockControls& block)
{
  prevInputGain = block.gainIn;
  prevOutputGain = block.gainOut;
  prevDryGain = block.dry;
  prevWetGain = block.wet;
  prevShPhaseOffset = lfoShPhaseOffset;
}
