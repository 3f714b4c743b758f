#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace iplug
{

// The host's own bypass switch: a two-entry list flagged as the bypass.
class IPlugVST3BypassParameter : public Steinberg::Vst::StringListParameter
{
public:
  static constexpr Steinberg::Vst::ParamID kId = 0x10000;

  IPlugVST3BypassParameter()
  : StringListParameter(STR16("Bypass"), kId, nullptr,
                        Steinberg::Vst::ParameterInfo::kCanAutomate | Steinberg::Vst::ParameterInfo::kIsList |
                          Steinberg::Vst::ParameterInfo::kIsBypass)
  {
    appendString(STR16("off"));
    appendString(STR16("on"));
  }
};

} // namespace iplug
