#pragma once

#include "IPlugPluginBase.h"

namespace iplug
{

// The editor's edits reach the parameters and the host through here; the
// API wrapper supplies the three host calls.
class IPlugAPIBase : public IPluginBase
{
public:
  using IPluginBase::IPluginBase;

  // The parameter takes the value, the host is told, then the change hooks run.
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override { BeginInformHostOfParamChange(paramIdx); }
  void EndInformHostOfParamChangeFromUI(int paramIdx) override { EndInformHostOfParamChange(paramIdx); }

protected:
  virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) = 0;
  virtual void EndInformHostOfParamChange(int paramIdx) = 0;
};

} // namespace iplug
