/*
 * Lets one object answer as component, audio processor and edit controller, and keeps its audio
 * buses. Subclasses add buses, and the host then counts, inspects and activates them by media
 * type, direction and index. These calls go through getBusList, and an unknown type or index ends
 * in a zero count or kInvalidArgument. terminate empties the lists, so buses have to be added
 * again after each initialize.
 */
#include "SingleComponentEffect.h"

namespace Steinberg
{
namespace Vst
{

SingleComponentEffect::SingleComponentEffect() : audioInputs(kAudio, kInput), audioOutputs(kAudio, kOutput) {}

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
  return EditController::initialize(context);
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
  audioInputs.clear();
  audioOutputs.clear();
  parameters.removeAll();
  return EditController::terminate();
}

// Each interface is a separate base with its own address, so the pointer is cast to exactly the
// one asked for. Everything else, FUnknown included, is left to EditController.
tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
  if (FUnknownPrivate::iidEqual(iid, IComponent::iid))
  {
    addRef();
    *obj = static_cast<IComponent*>(this);
    return kResultOk;
  }
  if (FUnknownPrivate::iidEqual(iid, IAudioProcessor::iid))
  {
    addRef();
    *obj = static_cast<IAudioProcessor*>(this);
    return kResultOk;
  }
  if (FUnknownPrivate::iidEqual(iid, IProcessContextRequirements::iid))
  {
    addRef();
    *obj = static_cast<IProcessContextRequirements*>(this);
    return kResultOk;
  }
  return EditController::queryInterface(iid, obj);
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
  // There are no event buses: for kEvent the count is 0 and the info call fails.
  if (type != kAudio)
    return nullptr;
  return dir == kInput ? &audioInputs : &audioOutputs;
}

AudioBus* SingleComponentEffect::getAudioBus(BusDirection dir, int32 index)
{
  BusList* list = getBusList(kAudio, dir);
  if (list == nullptr || index < 0 || index >= static_cast<int32>(list->size()))
    return nullptr;
  // The cast holds because only addAudioInput and addAudioOutput fill these lists, and both store
  // an AudioBus.
  return static_cast<AudioBus*>(list->at(index).get());
}

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr)
{
  auto* bus = new AudioBus(name, kMain, BusInfo::kDefaultActive, arr);
  // Passing false makes the list take over the reference from new; adding another would leak the
  // bus.
  audioInputs.push_back(IPtr<Bus>(bus, false));
  return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr)
{
  auto* bus = new AudioBus(name, kMain, BusInfo::kDefaultActive, arr);
  audioOutputs.push_back(IPtr<Bus>(bus, false));
  return bus;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
  BusList* list = getBusList(type, dir);
  return list ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
  BusList* list = getBusList(type, dir);
  if (list == nullptr || index < 0 || index >= static_cast<int32>(list->size()))
    return kInvalidArgument;
  // Filled in here because a bus does not know its own media type or direction; getInfo supplies
  // the rest.
  info.mediaType = type;
  info.direction = dir;
  return list->at(index)->getInfo(info) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  BusList* list = getBusList(type, dir);
  if (list == nullptr || index < 0 || index >= static_cast<int32>(list->size()))
    return kInvalidArgument;
  list->at(index)->setActive(state);
  return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  AudioBus* bus = getAudioBus(dir, index);
  if (bus == nullptr)
    return kInvalidArgument;
  arr = bus->getArrangement();
  return kResultTrue;
}

} // namespace Vst
} // namespace Steinberg
