#pragma once

#include <cmath>
#include <vector>

#include "VstHost.h"

namespace host
{

// A test signal and the blocks that carry it through an instance.
template <typename T>
std::vector<T> sine(int nFrames, double frequency = 441.0, double sampleRate = 48000.0, double amplitude = 0.5)
{
  std::vector<T> signal(nFrames);
  for (int i = 0; i < nFrames; ++i)
    signal[i] = static_cast<T>(amplitude * std::sin(6.283185307179586 * frequency * i / sampleRate));
  return signal;
}

// Runs the signals through the instance in blocks of blockSize; the changes
// go with the first block. Gives the two output channels.
template <typename T>
std::vector<std::vector<T>> run_blocks(Instance& plugin, const std::vector<std::vector<T>>& input, int blockSize,
                                       ParameterChanges* changes = nullptr, ProcessContext* context = nullptr)
{
  const int nFrames = static_cast<int>(input[0].size());
  std::vector<std::vector<T>> output(2, std::vector<T>(nFrames));
  std::vector<T*> in(input.size());
  T* out[2];
  for (int start = 0; start < nFrames; start += blockSize)
  {
    const int n = std::min(blockSize, nFrames - start);
    for (size_t c = 0; c < input.size(); ++c)
      in[c] = const_cast<T*>(input[c].data()) + start;
    out[0] = output[0].data() + start;
    out[1] = output[1].data() + start;
    EXPECT_EQ(plugin.process(in.data(), out, n, start == 0 ? changes : nullptr, context), kResultOk);
  }
  return output;
}

} // namespace host
