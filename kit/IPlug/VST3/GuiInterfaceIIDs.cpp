// The ids of the view and Linux run-loop interfaces, which the SDK's sources
// leave to the module.
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg
{
DEF_CLASS_IID(IPlugView)
DEF_CLASS_IID(IPlugFrame)

namespace Linux
{
DEF_CLASS_IID(IRunLoop)
DEF_CLASS_IID(ITimerHandler)
} // namespace Linux
} // namespace Steinberg
