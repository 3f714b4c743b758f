#pragma once

namespace iplug
{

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
