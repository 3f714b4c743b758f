/*
 * Creates the parameters and gives the editor calls their plain behaviour: both send calls drop
 * the value and end in OnParamChangeUI, differing only in the source they pass.
 */
#include "IPlugEditorDelegate.h"

namespace iplug
{

IEditorDelegate::IEditorDelegate(int nParams)
{
  mParams.reserve(nParams);
  for (int i = 0; i < nParams; ++i)
    mParams.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() = default;

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  (void)normalizedValue;
  OnParamChangeUI(paramIdx, kUI);
}

void IEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  (void)value;
  (void)normalized;
  OnParamChangeUI(paramIdx, kDelegate);
}

void IEditorDelegate::OnRestoreState()
{
  // Goes through the virtual send call, so an override receives each parameter in index order,
  // already normalised.
  for (int i = 0; i < NParams(); ++i)
    SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
}

void* IEditorDelegate::OpenWindow(void* parent)
{
  (void)parent;
  OnUIOpen();
  // IGraphicsVST3View::attached takes a null result as a failed open.
  return nullptr;
}

void IEditorDelegate::CloseWindow()
{
  OnUIClose();
}

void IEditorDelegate::SetEditorSize(int width, int height)
{
  mEditorWidth = width;
  mEditorHeight = height;
}

} // namespace iplug
