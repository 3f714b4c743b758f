/*
 * Runs a host block through the emulated chip and mixes the result with the dry signal, in place.
 * Each block is cut into parts that fit the buffers, and each part passes the input stage, the
 * control set-up, one of two chip paths and the output stage. The host-rate path runs the chip
 * once a sample; the other resamples to the chip's rate and back through oversampled buffers.
 * Sample history, fractional read positions and the previous gains carry over from part to part,
 * so parts must run in order.
 */
#include <algorithm>
#include <cstring>

#include "BlockPieces.h"
#include "ChipSamples.h"
#include "FloatingPointMode.h"
#include "GainRamp.h"
#include "HostRateStages.h"
#include "InputInterpolation.h"
#include "OversampledLowPass.h"
#include "QuarmProcessor.h"

namespace
{
// Indices into chip.ser, counted from SER0R: inputs go to SER0L and SER0R, outputs come from SER2L
// and SER3R.
constexpr int SER0L = espresso_t::SER0L - espresso_t::SER0R;
constexpr int SER0R = 0;
constexpr int SER2L = espresso_t::SER2L - espresso_t::SER0R;
constexpr int SER3R = espresso_t::SER3R - espresso_t::SER0R;
} // namespace

void CQuarm::process(double* left, double* right, int frames)
{
  const ScopedFloatingPointMode mode;
  // A longer block runs as consecutive parts that fit the buffers, each with
  // the inputs the host sent (a part replaces some of them as it runs).
  const float inputGainValue = inputGain;
  const float outputGainValue = outputGain;
  const float lfoShRateValue = lfoShRate;
  const double ppqValue = ppqPosition;
  forEachPiece(frames, kMaxBlockFrames,
               [&](int start, int part)
               {
                 // processPart overwrites both gains with their linear values, so without this
                 // reset a second part would convert them twice.
                 inputGain = inputGainValue;
                 outputGain = outputGainValue;
                 lfoShRate = lfoShRateValue;
                 ppqPosition = pieceStartPosition(ppqValue, start, hostSampleRate, tempo, transportRunning);
                 processPart(left + start, right + start, part);
               });
  // Only the position is put back. The gain members can still hold linear values here, so they
  // need the host's settings again before the next call.
  ppqPosition = ppqValue;
}

void CQuarm::processPart(double* left, double* right, int frames)
{
  const int mode = activeSampleRateMode();
  const double chipRate = chipRates[mode];
  // A chip faster than the host would overrun the chip-rate buffers; the
  // plug-in never asks for it, and the input passes unchanged.
  if (mode != kRateHost && !(hostSampleRate >= chipRate))
    return;

  BlockControls block;
  block.chipRate = chipRate;
  block.gainIn = linearGain(inputGain);
  inputGain = block.gainIn;
  applyInputStage(left, right, frames, block.gainIn);
  checkSampleRateMode(mode, chipRate);

  setUpLfo(block);
  setUpSampleAndHold(block);
  setDelayTimes(block);
  writeControlRegisters(block);
  setMixGains(block);

  if (mode == kRateHost)
    runHostRatePath(left, right, frames, block);
  else
    runResamplingPath(left, right, frames, block);

  block.gainOut = linearGain(outputGain);
  outputGain = block.gainOut;
  applyOutputStage(left, right, frames, block.gainOut);
  // The stages above read the prev gains as the start of their ramps, so the block's end values
  // may be stored only after the last stage has run.
  storeBlockEnd(block);
}

void CQuarm::applyInputStage(double* left, double* right, int frames, float gainIn)
{
  runInputStage(filters, left, right, frames, {prevInputGain, gainIn});
}

void CQuarm::checkSampleRateMode(int mode, double chipRate)
{
  if (mode == prevSampleRateMode)
    return;
  // History and filter states made at the old chip rate do not fit the new one, so both are
  // emptied before the correction is designed for the new pair of rates.
  resetResamplingBuffers();
  filters.clearState();
  filters.designCorrection(hostSampleRate, chipRate);
  prevSampleRateMode = mode;
}

void CQuarm::runHostRatePath(double* left, double* right, int frames, BlockControls& block)
{
  for (int i = 0; i < frames; i++)
  {
    retrigger(block);
    const float xL = clampSample(static_cast<float>(left[i]));
    const float xR = clampSample(static_cast<float>(right[i]));
    chip.ser[SER0L] = encodeSample(xL);
    chip.ser[SER0R] = encodeSample(xR);
    chip.run();
    const float d = rampGain(prevDryGain, block.dry, i, frames);
    const float w = rampGain(prevWetGain, block.wet, i, frames);
    // The dry signal is the input of the sample before, kept in prevInputLeft and prevInputRight,
    // which also carry it over the block boundary.
    const float outL = prevInputLeft * d + decodeSample(chip.ser[SER2L]) * w;
    const float outR = prevInputRight * d + decodeSample(chip.ser[SER3R]) * w;
    prevInputLeft = xL;
    prevInputRight = xR;
    left[i] = outL;
    right[i] = outR;
  }
}

void CQuarm::runResamplingPath(double* left, double* right, int frames, BlockControls& block)
{
  if (frames > 0)
  {
    std::fill(chipBufferLeft.get() + kHistory, chipBufferLeft.get() + kHistory + frames, 0.0f);
    std::fill(chipBufferRight.get() + kHistory, chipBufferRight.get() + kHistory + frames, 0.0f);
    for (int i = 0; i < frames; i++)
    {
      // New samples go behind the kHistory old ones, so that the interpolation can reach back into
      // the previous block.
      inputBufferLeft[kHistory + i] = static_cast<float>(left[i]);
      inputBufferRight[kHistory + i] = static_cast<float>(right[i]);
    }
  }
  const int chipSamples = interpolateInput(frames, block.chipRate);
  chipSampleCount = chipSamples;
  runChipLoop(chipSamples, block);
  if (frames > 0)
    interpolateOutput(frames, chipSamples, block.chipRate);
  decimateAndMix(left, right, frames, block);
  keepHistory(frames, chipSamples);
}

int CQuarm::interpolateInput(int frames, double chipRate)
{
  const InputInterpolationSignal signal = {
    inputBufferLeft.get(),
    inputBufferRight.get(),
    chipBufferLeft.get() + kHistory,
    chipBufferRight.get() + kHistory,
    chipDryBufferLeft.get() + kHistory,
    chipDryBufferRight.get() + kHistory,
  };
  // The block follows 16 samples of history: centres below frames + 8 keep
  // the last tap, 7 further on, on a filled sample.
  const InputInterpolationEnd done =
    runSincInterpolation(signal, sincWindow, inputPosition, hostSampleRate / chipRate, frames + 8.0);
  // keepHistory later moves the buffer down by frames, so the position moves with it: after 64
  // frames, 72.5 becomes 8.5 and points at the same sample.
  inputPosition = done.position - frames;
  return done.chipSamples;
}

void CQuarm::runChipLoop(int chipSamples, BlockControls& block)
{
  float* bufL = chipBufferLeft.get() + kHistory;
  float* bufR = chipBufferRight.get() + kHistory;
  for (int c = 0; c < chipSamples; c++)
  {
    retrigger(block);
    chip.ser[SER0L] = encodeSample(bufL[c]);
    chip.ser[SER0R] = encodeSample(bufR[c]);
    chip.run();
    // The output replaces the input in the same buffer. The dry signal survives because
    // interpolateInput also fills separate dry buffers.
    bufL[c] = decodeSample(chip.ser[SER2L]);
    bufR[c] = decodeSample(chip.ser[SER3R]);
  }
}

void CQuarm::interpolateOutput(int frames, int chipSamples, double chipRate)
{
  const OversampledSignal signal = {
    chipDryBufferLeft.get(),        chipDryBufferRight.get(),        chipBufferLeft.get(),
    chipBufferRight.get(),          oversampledDryBufferLeft.get(),  oversampledDryBufferRight.get(),
    oversampledWetBufferLeft.get(), oversampledWetBufferRight.get(),
  };
  // The step is in chip samples per oversampled sample: at 8 times oversampling and a chip at half
  // the host rate it is 1/16. Positions here count from the start of the history, as the pointers
  // above leave out kHistory.
  const double step = chipRate / (hostSampleRate * kOversampling);
  const double q = interpolateAndLowPass(filters, signal, outputPosition, step, frames * kOversampling);
  outputPosition = q - chipSamples;
}

void CQuarm::decimateAndMix(double* left, double* right, int frames, const BlockControls& block)
{
  const OversampledStreams streams = {oversampledDryBufferLeft.get(), oversampledDryBufferRight.get(),
                                      oversampledWetBufferLeft.get(), oversampledWetBufferRight.get()};
  runDecimationAndMix(filters, streams, kOversampling, left, right, frames, {prevDryGain, block.dry},
                      {prevWetGain, block.wet});
}

// Moves the newest kHistory samples to the front of each buffer, by the same amounts that were
// taken off inputPosition and outputPosition. It must run after both interpolations, which still
// need the old layout. A short block makes source and target overlap, hence memmove: with 16
// samples of history and 10 frames, samples 10 to 25 move to 0 to 15.
void CQuarm::keepHistory(int frames, int chipSamples)
{
  const size_t bytes = kHistory * sizeof(float);
  std::memmove(inputBufferLeft.get(), inputBufferLeft.get() + frames, bytes);
  std::memmove(inputBufferRight.get(), inputBufferRight.get() + frames, bytes);
  std::memmove(chipBufferLeft.get(), chipBufferLeft.get() + chipSamples, bytes);
  std::memmove(chipBufferRight.get(), chipBufferRight.get() + chipSamples, bytes);
  std::memmove(chipDryBufferLeft.get(), chipDryBufferLeft.get() + chipSamples, bytes);
  std::memmove(chipDryBufferRight.get(), chipDryBufferRight.get() + chipSamples, bytes);
}

void CQuarm::applyOutputStage(double* left, double* right, int frames, float gainOut)
{
  runOutputStage(filters, left, right, frames, {prevOutputGain, gainOut}, softClip);
}
