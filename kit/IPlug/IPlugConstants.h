#pragma once

#include <limits>

namespace iplug
{

// A Config's tailSize for output that may go on without end once the input stops.
constexpr int kTailInfinite = std::numeric_limits<int>::max();

// Where a parameter change came from, as the change hooks are told.
enum EParamSource
{
  kReset = 0,
  kHost = 1,
  kPresetRecall = 2,
  kUI = 3,
  kDelegate = 4
};

} // namespace iplug
