// The module's class record, its factory and instance creation.
#include <mutex>
#include <new>

#include "PluginFactory.h"
#include "QuarmEffect.h"
#include "Version.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

using namespace Steinberg;

bool InitModule()
{
  return true;
}

bool DeinitModule()
{
  return true;
}

// The lock lets one constructor run at a time, even when the host creates instances from several
// threads. The caller gets the new object to own.
iplug::IPlugVST3* iplug::MakePlug(const iplug::InstanceInfo& info)
{
  static std::mutex sMutex;
  std::lock_guard<std::mutex> lock(sMutex);
  return new QuarmEffect(info);
}

namespace
{
FUnknown* createInstance(void*)
{
  try
  {
    // The plug-in class reaches FUnknown through several bases; going by way of IAudioProcessor
    // picks one of them and makes the conversion unambiguous.
    return static_cast<Vst::IAudioProcessor*>(iplug::MakePlug(iplug::InstanceInfo()));
  }
  catch (...)
  {
    // An exhausted allocation: the host is told there is no such object.
    return nullptr;
  }
}
} // namespace

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
  if (gPluginFactory)
  {
    gPluginFactory->addRef();
    return gPluginFactory;
  }

  static const PFactoryInfo factoryInfo("Kelderan", "", "", PFactoryInfo::kUnicode);
  auto* factory = new (std::nothrow) CPluginFactory(factoryInfo);
  if (factory == nullptr)
    return nullptr;

  // Hosts find the plug-in in saved projects by this identifier, so it has to stay the same
  // between releases.
  const FUID uid(0xF2AEE70D, 0x00DE4F4E, 0x4B656C64, 0x56616E74); // ..., 'Keld', 'Vant'
  const TUID cid = INLINE_UID_FROM_FUID(uid);
  static const PClassInfo2 componentClass(cid, PClassInfo::kManyInstances, kVstAudioEffectClass, "Vantorel",
                                          Vst::kSimpleModeSupported, "Fx", nullptr, version::kString, "VST 3.7.4");
  // The class is registered before the global is set, so later calls hand out a complete factory.
  factory->registerClass(&componentClass, createInstance);
  gPluginFactory = factory;
  return factory;
}
