#include <cmath>

#include "ChipSamples.h"
#include "EspressoOps.h"
#include "Pi.h"
#include "ProgramRegisters.h"
#include "QuarmProcessor.h"
#include "Truncation.h"

using namespace espresso_program;

namespace
{
// The oscillator's amplitude: one below the largest word, as at power-on.
constexpr double kOscillatorAmplitude = 8388606.0;
// 2^32: one cycle of the engine's sample-and-hold counter.
constexpr double kShCounterCycle = 4294967296.0;
// The counter's last value before it wraps; held there with no increment, it never triggers.
constexpr uint32_t kShCounterLast = 0xffffffff;
// The delay memory's length in chip samples; the longest delay wraps to offset 0.
constexpr float kLongestDelay = static_cast<float>(espresso_t::kDelayWords);

// Linear interpolation in a table whose last entry repeats the one before it.
// The index is held inside the table, so a value outside [0, 1] cannot read
// past it; NaN stays NaN. Callers scale a normalised value to the table's last
// step, its size less 2.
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
  chip.gpr[reg] = word & espresso_ops::kWordMask;
}
} // namespace

// -24 dB to +24 dB.
float CQuarm::linearGain(float normalised)
{
  return powf(10.0f, normalised * 2.4f + (-1.2f));
}

void CQuarm::setUpLfo(BlockControls& block)
{
  if (lfoRateSync)
  {
    // One cycle per D whole notes, a whole note lasting 240 / tempo seconds.
    const double D = noteDuration(lfoNoteLengthDurations, lfoRateNote);
    block.lfoIncrement = ((kPi / block.chipRate) / D) / 120.0 * tempo;
    if (transportRunning || !(lfoPhaseOffset == prevLfoPhaseOffset))
    {
      // The cycle in quarter notes; offset 0 at position 0 is the sine's peak.
      const double L = D * 4.0;
      const double ph = std::fmod((static_cast<double>(lfoPhaseOffset) + 0.25) * L + ppqPosition, L) / L * 2 * kPi;
      storeWord(chip, kOscillatorSine, chipWord(std::sin(ph) * kOscillatorAmplitude));
      storeWord(chip, kOscillatorCosine, chipWord(std::cos(ph) * kOscillatorAmplitude));
    }
    prevLfoPhaseOffset = lfoPhaseOffset;
  }
  else
  {
    // Periods are those at the 35.7 kHz rate, whatever the block's chip rate.
    const double P = interpolate(lfoPeriodTable, lfoRate * 99.0f);
    block.lfoIncrement = kTwoPi / chipRates[kRate35k7] / P;
  }
}

void CQuarm::setUpSampleAndHold(BlockControls& block)
{
  const int rateControl = controlRegisters[kControlShIncrement];
  block.shCounter = kShCounterLast;
  block.shIncrement = 0;
  if (lfoShSync)
  {
    const double D = noteDuration(lfoNoteLengthDurations, lfoShRateNote);
    const double s = lfoShPhaseOffset;
    // The position in whole notes, as a fraction of the cycle; tempo / 240 is whole notes a second.
    const double cycle = std::fmod(ppqPosition * 0.25, D) / D;
    auto counterStart = [&](double offset)
    { return truncModulo32(((1.0 - offset) + cycle) * kShCounterCycle + (-1.0)); };
    const int64_t increment = truncToInt64(((tempo / 240.0) / D) / block.chipRate * kShCounterCycle);
    if (transportRunning && prevTransportRunning)
    {
      block.shCounter = counterStart(s);
      block.shIncrement = static_cast<uint32_t>(increment);
      chip.writeRegister(rateControl, 0);
      storeWord(chip, kShPhase, 0);
    }
    else if (transportRunning)
    {
      block.shCounter = counterStart(s);
      block.shIncrement = static_cast<uint32_t>(increment);
      // The largest phase and increment: the next period's step wraps and
      // starts the hold from a fresh phase; its outputs are not used.
      chip.writeRegister(rateControl, espresso_ops::kWordMax);
      storeWord(chip, kShPhase, espresso_ops::kWordMax);
      chip.run();
    }
    else if (prevTransportRunning || static_cast<float>(D) != prevShNoteDuration)
    {
      // The chip's own counter runs at the synced rate, its trigger point half
      // a cycle from the engine's wrap; its phase is the counter's top 24 bits.
      block.shCounter = counterStart(s + 0.5);
      block.shIncrement = static_cast<uint32_t>(increment);
      chip.writeRegister(rateControl, increment >> 8);
      storeWord(chip, kShPhase, block.shCounter >> 8);
    }
    prevShNoteDuration = static_cast<float>(D);
  }
  else if (lfoShRate == 0.0f)
  {
    chip.writeRegister(rateControl, espresso_ops::kWordMax);
  }
  else
  {
    // The phase runs through the word's range of 2 once per period P (at 35.7 kHz).
    const double P = interpolate(shPeriodTable, lfoShRate * 100.0f);
    const float v = static_cast<float>(2.0 / chipRates[kRate35k7] / P);
    chip.writeRegister(rateControl, truncToInt64(v * kWordScale));
    lfoShRate = v;
  }
  prevTransportRunning = transportRunning;
  shCounterStart = block.shCounter;
}

void CQuarm::setDelayTimes(BlockControls& block) const
{
  // Synced: whole notes at 240 / tempo seconds each. Free: up to 1.6 s, scaled
  // by 0.99375f (widened) and 1.5 chip samples longer.
  auto delay = [&](bool sync, int32_t note, float time)
  {
    if (sync)
      return static_cast<double>(noteDuration(delayNoteLengthDurations, note) * 240.0f) / tempo * block.chipRate;
    return static_cast<double>(time * 1.6f) * block.chipRate * 0.9937499761581421 + 1.5;
  };
  block.delayLeft = delay(delayLeftSync, delayLeftNote, delayLeftTime);
  block.delayRight = delay(delayRightSync, delayRightNote, delayRightTime);
}

void CQuarm::writeControlRegisters(const BlockControls& block)
{
  auto write = [&](EControl control, float value)
  { chip.writeRegister(controlRegisters[control], truncToInt64(value)); };
  // Width, the centre's positive half, feedback and delay feedback are scaled
  // to stay below full scale; the centre is inverted (0 gives the largest word).
  write(kControlLfoPhaseMode, lfoInPhase ? 1.0f : 0.0f);
  write(kControlLfoIncrement, static_cast<float>(block.lfoIncrement) * kWordScale);
  write(kControlLfoWidth, (lfoWidth * 0.9924f) * kWordScale);
  float c = 1.0f - (lfoCenter + lfoCenter);
  if (c > 0.0f)
    c = 0.9922f * c;
  write(kControlLfoCenter, c * kWordScale);
  write(kControlFeedback, (((feedback + feedback) + (-1.0f)) * 0.992f) * kWordScale);
  write(kControlNotchDepth, ((notchDepth + notchDepth) + (-1.0f)) * kWordScale);
  write(kControlDelayFeedback, (((delayFeedback + delayFeedback) + (-1.0f)) * 0.993f) * kWordScale);

  // One chip sample is 32 units of delay address (0.125 x 256).
  auto offset = [](double delay)
  {
    const float x = static_cast<float>(delay);
    const float m = x < 0.0f ? 0.0f : std::fmin(kLongestDelay, x);
    return chipWord((m * 0.125f) * 256.0f);
  };
  storeWord(chip, kLeftTapOffset, offset(block.delayLeft));
  storeWord(chip, kDelayWriteOffset, 0);
  storeWord(chip, kRightTapOffset, offset(block.delayRight));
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
  const bool wrapsNext = static_cast<uint64_t>(block.shCounter) + block.shIncrement > kShCounterLast;
  if (wrapsNext || (block.shCounter < shCounterStart && prevShPhaseOffset == lfoShPhaseOffset))
    chip.gpr[kShHeld] = chip.gpr[kOscillatorSine];
}

void CQuarm::storeBlockEnd(const BlockControls& block)
{
  prevInputGain = block.gainIn;
  prevOutputGain = block.gainOut;
  prevDryGain = block.dry;
  prevWetGain = block.wet;
  prevShPhaseOffset = lfoShPhaseOffset;
}
