/*
 * Fans parameter changes out to the hooks and turns the parameters into a run of doubles and back,
 * where position alone says which parameter a value belongs to.
 */
#include "IPlugPluginBase.h"

#include <cmath>
#include <cstring>

namespace iplug
{

static_assert(sizeof(double) == 8, "the state holds 8-byte doubles");

IPluginBase::IPluginBase(const Config& config) : igraphics::IGEditorDelegate(config.nParams), mHasUI(config.plugHasUI)
{
  SetEditorSize(config.plugWidth, config.plugHeight);
  SetSizeConstraints(config.plugMinWidth, config.plugMaxWidth, config.plugMinHeight, config.plugMaxHeight);
}

void IPluginBase::OnParamChange(int paramIdx, EParamSource)
{
  OnParamChange(paramIdx);
}

void IPluginBase::OnParamReset(EParamSource source)
{
  // Both hooks run for one parameter before the next, so a hook sees later indices before their
  // own report.
  for (int i = 0; i < NParams(); ++i)
  {
    OnParamChange(i, source);
    OnParamChangeUI(i, source);
  }
}

// The host state is little-endian; so is every machine this builds for.
void IPluginBase::SerializeParams(std::vector<uint8_t>& chunk) const
{
  for (int i = 0; i < NParams(); ++i)
  {
    const double value = GetParam(i)->Value();
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    chunk.insert(chunk.end(), bytes, bytes + sizeof value);
  }
}

size_t IPluginBase::UnserializeParams(const uint8_t* data, size_t size, size_t startPos)
{
  size_t pos = startPos;
  // Testing pos against size first keeps the unsigned subtraction from wrapping when startPos lies
  // past the end. With three parameters and 20 bytes from 0, two values are read and 16 is
  // returned.
  for (int i = 0; i < NParams() && pos <= size && size - pos >= sizeof(double); ++i)
  {
    double value;
    std::memcpy(&value, data + pos, sizeof value);
    IParam* param = GetParam(i);
    param->Set(std::isfinite(value) ? value : param->GetDefault());
    pos += sizeof value;
  }
  return pos;
}

} // namespace iplug
