#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "IPlugConfig.h"
#include "IGEditorDelegate.h"

namespace iplug
{

// The plug-in's identity, its parameter change hooks and the default state
// serialisation: every parameter's plain value as a little-endian double.
class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  explicit IPluginBase(const Config& config);

  const char* GetPluginName() const { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  int GetPluginVersion() const { return mVersion; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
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
  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  bool mHasUI;
};

} // namespace iplug
