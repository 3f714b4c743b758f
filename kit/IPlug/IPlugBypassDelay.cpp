/*
 * Allocates and clears the per-channel delay lines.
 */
#include "IPlugBypassDelay.h"

#include <algorithm>
#include <cstddef>

namespace iplug
{

BypassDelay::BypassDelay(int nChannels)
: mNChannels(nChannels), mLines(static_cast<size_t>(nChannels) * kMaxLength, 0.0)
{
}

void BypassDelay::Reset(int length)
{
  mLength = std::clamp(length, 0, kMaxLength);
  mPos = 0;
  for (int c = 0; c < mNChannels; ++c)
  {
    const auto start = mLines.begin() + static_cast<std::ptrdiff_t>(c) * kMaxLength;
    // Clearing mLength samples is enough, since Process and Feed wrap the position there.
    std::fill(start, start + mLength, 0.0);
  }
}

} // namespace iplug
