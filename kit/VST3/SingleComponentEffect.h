#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg
{
namespace Vst
{

// The controller face of a one-object effect. Its own state calls (the
// editor state and the component state handed to a separate controller)
// carry nothing: the component's state holds everything.
class SingleComponentController : public EditController
{
public:
  tresult PLUGIN_API setComponentState(IBStream*) override { return kResultOk; }
  tresult PLUGIN_API setState(IBStream*) override { return kResultOk; }
  tresult PLUGIN_API getState(IBStream*) override { return kResultOk; }
};

// The component face's state calls, kept apart from the controller's calls of
// the same signature.
class SingleComponentState : public IComponent
{
public:
  tresult PLUGIN_API setState(IBStream* state) final { return loadComponentState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return saveComponentState(state); }

protected:
  virtual tresult loadComponentState(IBStream* state) = 0;
  virtual tresult saveComponentState(IBStream* state) = 0;
};

// One object that is component, audio processor and edit controller at once,
// with audio buses kept in the SDK's bus lists.
class SingleComponentEffect : public SingleComponentController,
                              public SingleComponentState,
                              public IAudioProcessor,
                              public IProcessContextRequirements
{
public:
  SingleComponentEffect();

  tresult PLUGIN_API initialize(FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // IComponent
  tresult PLUGIN_API getControllerClassId(TUID) override { return kNotImplemented; }
  tresult PLUGIN_API setIoMode(IoMode) override { return kNotImplemented; }
  int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
  tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
  tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  tresult PLUGIN_API setActive(TBool) override { return kResultOk; }

  // IAudioProcessor
  tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;

  OBJ_METHODS(SingleComponentEffect, EditController)
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  REFCOUNT_METHODS(EditController)

protected:
  AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr);
  AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr);
  BusList* getBusList(MediaType type, BusDirection dir);
  AudioBus* getAudioBus(BusDirection dir, int32 index);

  BusList audioInputs;
  BusList audioOutputs;
};

} // namespace Vst
} // namespace Steinberg
