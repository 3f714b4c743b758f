#pragma once

#include <cstdint>
#include <vector>

#include "IPlugConfig.h"
#include "IGEditorDelegate.h"

namespace iplug
{

// The plug-in's parameter change hooks and the default state serialisation:
// every parameter's plain value as a little-endian double.
class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  explicit IPluginBase(const Config& config);

  bool HasUI() const { return mHasUI; }

  // Called after a parameter took a new value, on the thread that set it.
  virtual void OnParamChange(int paramIdx) { (void)paramIdx; }
  void OnParamChange(int paramIdx, EParamSource source);
  // Reports every parameter as changed, to OnParamChange and OnParamChangeUI.
  void OnParamReset(EParamSource source);

  void SerializeParams(std::vector<uint8_t>& chunk) const;
  // Sets parameters in index order while a whole double remains, from
  // startPos on; a non-finite value takes the parameter's default. Gives the
  // position after the last value read.
  size_t UnserializeParams(const uint8_t* data, size_t size, size_t startPos);

private:
  bool mHasUI;
};

} // namespace iplug
