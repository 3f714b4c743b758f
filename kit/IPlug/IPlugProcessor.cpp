/*
 * Presents host audio to ProcessBlock as two input and two output channels of doubles, whatever
 * the host connected. SetupProcessing sizes the buffers by mBlockSize and must run before audio
 * does. The double path passes the host's own pointers on where it can, while the float path
 * converts through the buffers. Both rely on pieces no longer than mBlockSize, which is why
 * ProcessBuffers splits the block first.
 */
#include "IPlugProcessor.h"

#include <algorithm>
#include <cstdlib>

namespace iplug
{

namespace
{
// "1-2 2-2": the input and output channel counts a plug-in accepts.
std::vector<std::pair<int, int>> parse_channel_io(const char* text)
{
  std::vector<std::pair<int, int>> pairs;
  const char* c = text;
  while (*c)
  {
    char* end = nullptr;
    const long nIn = std::strtol(c, &end, 10);
    // Parsing ends at the first malformed pair and keeps those before it.
    if (end == c || *end != '-')
      break;
    c = end + 1;
    const long nOut = std::strtol(c, &end, 10);
    if (end == c)
      break;
    pairs.emplace_back(static_cast<int>(nIn), static_cast<int>(nOut));
    c = end;
    while (*c == ' ')
      ++c;
  }
  return pairs;
}

int max_channels(const std::vector<std::pair<int, int>>& channelIO, ERoute direction)
{
  int most = 0;
  for (const auto& [nIn, nOut] : channelIO)
    most = std::max(most, direction == kInput ? nIn : nOut);
  return most;
}
} // namespace

// Members are initialised in declaration order, so mChannelIO must stay declared before
// mMaxChannels, and mMaxChannels before mBypassDelay. "1-2 2-2" gives a maximum of 2 each way.
IPlugProcessor::IPlugProcessor(const Config& config)
: mChannelIO(parse_channel_io(config.channelIOStr)), mMaxChannels{max_channels(mChannelIO, kInput),
                                                                  max_channels(mChannelIO, kOutput)},
  mLatency(config.latency), mTailSize(config.tailSize),
  mBypassDelay(std::max(mMaxChannels[kInput], mMaxChannels[kOutput]))
{
  mChannelsConnected[kInput] = mMaxChannels[kInput];
  mChannelsConnected[kOutput] = mMaxChannels[kOutput];
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::SetLatency(int latency)
{
  // Stored before the flag is raised, so an audio thread that sees the flag also reads the new
  // latency.
  mLatency.store(latency);
  mBypassResetPending.store(true);
}

int IPlugProcessor::NChannelsConnected(ERoute direction) const
{
  return mChannelsConnected[direction];
}

int IPlugProcessor::MaxNChannels(ERoute direction) const
{
  return mMaxChannels[direction];
}

bool IPlugProcessor::IsChannelIOSupported(int nInputs, int nOutputs) const
{
  // Only listed pairs match: "1-2 2-2" refuses 2 in and 1 out, although neither count exceeds its
  // maximum.
  return std::find(mChannelIO.begin(), mChannelIO.end(), std::make_pair(nInputs, nOutputs)) != mChannelIO.end();
}

void IPlugProcessor::SetChannelConnections(ERoute direction, int nChannels)
{
  mChannelsConnected[direction] = std::clamp(nChannels, 0, mMaxChannels[direction]);
}

void IPlugProcessor::SetupProcessing(double sampleRate, int blockSize)
{
  mSampleRate = sampleRate;
  // At least one frame, because IsProcessingSetUp reads a block size of 0 as not set up.
  mBlockSize = std::max(blockSize, 1);
  // Both channels share one vector; Buffer finds channel 1 at offset mBlockSize.
  mInputBuffers.assign(static_cast<size_t>(2) * mBlockSize, 0.0);
  mOutputBuffers.assign(static_cast<size_t>(2) * mBlockSize, 0.0);
  mZeros.assign(static_cast<size_t>(mBlockSize), 0.0);
}

void IPlugProcessor::ProcessPiece(double** inputs, int nInputs, double** outputs, int nOutputs, int nFrames)
{
  double* in[2];
  double* out[2];
  for (int c = 0; c < 2; ++c)
  {
    in[c] = c < nInputs && c < NChannelsConnected(kInput) ? inputs[c] : mZeros.data();
    // An output the host did not supply goes to a scratch buffer, so ProcessBlock can write both
    // channels regardless.
    out[c] = c < nOutputs ? outputs[c] : Buffer(mOutputBuffers, c);
  }
  ProcessBlock(in, out, nFrames);
}

void IPlugProcessor::ProcessPiece(float** inputs, int nInputs, float** outputs, int nOutputs, int nFrames)
{
  double* in[2];
  double* out[2];
  for (int c = 0; c < 2; ++c)
  {
    if (c < nInputs && c < NChannelsConnected(kInput))
    {
      in[c] = Buffer(mInputBuffers, c);
      std::copy(inputs[c], inputs[c] + nFrames, in[c]);
    }
    else
    {
      in[c] = mZeros.data();
    }
    out[c] = Buffer(mOutputBuffers, c);
  }
  ProcessBlock(in, out, nFrames);
  // ProcessBuffers caps nOutputs at 2, the size of out. A channel beyond nOutputs is computed but
  // dropped.
  for (int c = 0; c < nOutputs; ++c)
    std::transform(out[c], out[c] + nFrames, outputs[c], [](double v) { return static_cast<float>(v); });
}

} // namespace iplug
