/*
 * Applies an edit from the editor; the host is sent the value read back from the parameter, not
 * the raw one.
 */
#include "IPlugAPIBase.h"

namespace iplug
{

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  param->SetNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, param->GetNormalized());
  OnParamChange(paramIdx, kUI);
  IPluginBase::SendParameterValueFromUI(paramIdx, normalizedValue);
}

} // namespace iplug
