#pragma once

#include <cstddef>
#include <vector>

namespace iplug
{

// A latency-true pass-through (the host bypass's, or a plug-in's own): each
// input channel delayed by the latency, in lines of fixed capacity so that a
// new length never allocates.
class BypassDelay
{
public:
  static constexpr int kMaxLength = 4096;

  explicit BypassDelay(int nChannels);

  // Clears the lines and sets their length, at most kMaxLength.
  void Reset(int length);
  int Length() const { return mLength; }

  // Channels without an input read silence; with a length of 0 the inputs
  // are copied straight through.
  template <typename T>
  void Process(T** inputs, int nInputs, T** outputs, int nOutputs, int nFrames);
  // Takes the inputs into the lines as Process does, with no output: a later
  // Process goes on from the input of Length() samples before, as if it had
  // run all along.
  template <typename T>
  void Feed(T** inputs, int nInputs, int nFrames);

private:
  int mNChannels;
  int mLength = 0;
  int mPos = 0;
  std::vector<double> mLines; // channel c at c * kMaxLength
};

template <typename T>
void BypassDelay::Process(T** inputs, int nInputs, T** outputs, int nOutputs, int nFrames)
{
  const int nChannels = nOutputs < mNChannels ? nOutputs : mNChannels;
  if (mLength == 0)
  {
    for (int c = 0; c < nOutputs; ++c)
    {
      for (int s = 0; s < nFrames; ++s)
        outputs[c][s] = c < nInputs ? inputs[c][s] : T(0);
    }
    return;
  }
  for (int s = 0; s < nFrames; ++s)
  {
    for (int c = 0; c < nChannels; ++c)
    {
      // Read first: the host may pass the same buffer as input and output.
      const double in = c < nInputs ? static_cast<double>(inputs[c][s]) : 0.0;
      double& slot = mLines[static_cast<size_t>(c) * kMaxLength + mPos];
      outputs[c][s] = static_cast<T>(slot);
      slot = in;
    }
    if (++mPos == mLength)
      mPos = 0;
  }
}

template <typename T>
void BypassDelay::Feed(T** inputs, int nInputs, int nFrames)
{
  if (mLength == 0)
    return;
  for (int s = 0; s < nFrames; ++s)
  {
    for (int c = 0; c < mNChannels; ++c)
      mLines[static_cast<size_t>(c) * kMaxLength + mPos] = c < nInputs ? static_cast<double>(inputs[c][s]) : 0.0;
    if (++mPos == mLength)
      mPos = 0;
  }
}

} // namespace iplug
