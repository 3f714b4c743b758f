#pragma once

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "BlockPieces.h"
#include "IPlugBypassDelay.h"
#include "IPlugConfig.h"
#include "IPlugRealtime.h"

namespace iplug
{

enum ERoute
{
  kInput = 0,
  kOutput = 1
};

// The host's transport as the plug-in sees it for one block.
struct ITimeInfo
{
  double mTempo = 0.0;
  double mPPQPos = 0.0;
  bool mTransportIsRunning = false;
};

// The audio side of a plug-in: sample rate, block size, latency, channel
// connections, host time, and the hand-over of a host block to ProcessBlock
// in double precision (or to the bypass delay while the host bypasses).
class IPlugProcessor
{
public:
  explicit IPlugProcessor(const Config& config);
  virtual ~IPlugProcessor();
  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // Two input and two output channels; an unconnected input reads zeros.
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames) IPLUG_NONBLOCKING = 0;
  // After every processing set-up and whenever processing stops.
  virtual void OnReset() {}

  double GetSampleRate() const { return mSampleRate; }
  int GetBlockSize() const { return mBlockSize; }
  int GetLatency() const { return mLatency.load(); }
  // The configuration's tail: a figure in samples or kTailInfinite.
  int GetTailSize() const { return mTailSize; }
  // Stores the latency; the audio thread resizes and clears the bypass delay
  // before its next block, so any thread may call this.
  virtual void SetLatency(int latency);

  int NChannelsConnected(ERoute direction) const;
  int MaxNChannels(ERoute direction) const;
  bool IsChannelIOSupported(int nInputs, int nOutputs) const;

  double GetTempo() const { return mTimeInfo.mTempo; }
  double GetPPQPos() const { return mTimeInfo.mPPQPos; }
  bool GetTransportIsRunning() const { return mTimeInfo.mTransportIsRunning; }

protected:
  // Main thread, with processing stopped: stores the set-up and allocates the
  // conversion buffers for blocks of up to blockSize frames.
  void SetupProcessing(double sampleRate, int blockSize);
  bool IsProcessingSetUp() const { return mBlockSize > 0; }
  void SetChannelConnections(ERoute direction, int nChannels);
  void SetTimeInfo(const ITimeInfo& timeInfo) { mTimeInfo = timeInfo; }

  // Audio thread. Longer blocks than the set-up allows go to ProcessBlock in
  // pieces, so no buffer ever overflows.
  template <typename T>
  void ProcessBuffers(T** inputs, int nInputs, T** outputs, int nOutputs, int nFrames, bool bypassed);

private:
  void ProcessPiece(double** inputs, int nInputs, double** outputs, int nOutputs, int nFrames);
  void ProcessPiece(float** inputs, int nInputs, float** outputs, int nOutputs, int nFrames);
  double* Buffer(std::vector<double>& buffers, int channel)
  {
    return buffers.data() + static_cast<size_t>(channel) * mBlockSize;
  }

  std::vector<std::pair<int, int>> mChannelIO;
  int mMaxChannels[2];
  int mChannelsConnected[2];
  double mSampleRate = 48000.0;
  int mBlockSize = 0;
  std::atomic<int> mLatency;
  const int mTailSize;
  std::atomic<bool> mBypassResetPending{true};
  BypassDelay mBypassDelay;
  ITimeInfo mTimeInfo;
  std::vector<double> mInputBuffers;
  std::vector<double> mOutputBuffers;
  std::vector<double> mZeros;
};

template <typename T>
void IPlugProcessor::ProcessBuffers(T** inputs, int nInputs, T** outputs, int nOutputs, int nFrames, bool bypassed)
{
  if (mBypassResetPending.exchange(false))
    mBypassDelay.Reset(GetLatency());

  if (bypassed)
  {
    mBypassDelay.Process(inputs, nInputs, outputs, nOutputs, nFrames);
    return;
  }

  T* in[2];
  T* out[2];
  const int nIn = nInputs < 2 ? nInputs : 2;
  const int nOut = nOutputs < 2 ? nOutputs : 2;
  const double ppqPos = mTimeInfo.mPPQPos;
  forEachPiece(nFrames, mBlockSize,
               [&](int start, int frames)
               {
                 mTimeInfo.mPPQPos =
                   pieceStartPosition(ppqPos, start, mSampleRate, mTimeInfo.mTempo, mTimeInfo.mTransportIsRunning);
                 for (int c = 0; c < nIn; ++c)
                   in[c] = inputs[c] + start;
                 for (int c = 0; c < nOut; ++c)
                   out[c] = outputs[c] + start;
                 ProcessPiece(in, nIn, out, nOut, frames);
               });
  mTimeInfo.mPPQPos = ppqPos;
}

} // namespace iplug
