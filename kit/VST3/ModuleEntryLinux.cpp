// The entry points a Linux VST3 host calls when it loads and unloads the module.
#include <mutex>

#include "pluginterfaces/base/fplatform.h"

bool InitModule();
bool DeinitModule();

namespace
{
std::mutex gModuleMutex;
// One count serves both pairs of entry points: after two enters InitModule has run once, and
// DeinitModule waits for the second exit.
int gModuleReferences = 0;

bool enter_module()
{
  std::lock_guard<std::mutex> lock(gModuleMutex);
  if (++gModuleReferences == 1)
    return InitModule();
  return true;
}

bool exit_module()
{
  std::lock_guard<std::mutex> lock(gModuleMutex);
  // An exit without a matching enter is refused, so the count cannot go negative and upset later
  // pairs.
  if (gModuleReferences == 0)
    return false;
  if (--gModuleReferences == 0)
    return DeinitModule();
  return true;
}
} // namespace

extern "C"
{
  SMTG_EXPORT_SYMBOL bool ModuleEntry(void*)
  {
    return enter_module();
  }

  SMTG_EXPORT_SYMBOL bool ModuleExit()
  {
    return exit_module();
  }

  SMTG_EXPORT_SYMBOL bool bundleEntry(void*)
  {
    return enter_module();
  }

  SMTG_EXPORT_SYMBOL bool bundleExit()
  {
    return exit_module();
  }
}
