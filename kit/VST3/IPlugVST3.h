#pragma once

#include <atomic>
#include <thread>

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "IPlugRealtime.h"
#include "SingleComponentEffect.h"
#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace iplug
{

// The kit's VST3 plug-in: one component that is processor and controller at
// once, with the plug-in's parameters, the host bypass, the host state and
// the latency reports.
class IPlugVST3 : public IPlugAPIBase, public IPlugProcessor, public Steinberg::Vst::SingleComponentEffect
{
public:
  using tresult = Steinberg::tresult;
  using TBool = Steinberg::TBool;
  using ParamID = Steinberg::Vst::ParamID;
  using ParamValue = Steinberg::Vst::ParamValue;

  IPlugVST3(const InstanceInfo& info, const Config& config);
  ~IPlugVST3() override;

  // Asks the host to restart for the new latency: right away on a main-thread
  // call, later from the main thread when called during a block.
  void SetLatency(int latency) override;

  tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  tresult PLUGIN_API terminate() override;
  tresult PLUGIN_API setActive(TBool state) override;

  tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                        Steinberg::Vst::SpeakerArrangement* outputs, Steinberg::int32 numOuts) override;
  tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  tresult PLUGIN_API setProcessing(TBool state) override;
  tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) IPLUG_NONBLOCKING override;
  Steinberg::uint32 PLUGIN_API getTailSamples() override;

  Steinberg::uint32 PLUGIN_API getProcessContextRequirements() override;

  // The editor view, when the plug-in has an editor.
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                           Steinberg::Vst::String128 string) override;
  tresult PLUGIN_API getParamValueByString(ParamID tag, Steinberg::Vst::TChar* string,
                                           ParamValue& valueNormalized) override;
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
  tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;

protected:
  tresult loadComponentState(Steinberg::IBStream* state) override;
  tresult saveComponentState(Steinberg::IBStream* state) override;

  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

private:
  class RestartTimer;

  bool IsPluginParam(ParamID tag) const { return tag < static_cast<ParamID>(NParams()); }
  // Brings the controller's parameter objects in line with the parameters.
  void UpdateParams();
  void DeliverPendingRestart();

  std::atomic<bool> mBypassed{false};
  std::atomic<bool> mRestartPending{false};
  std::atomic<std::thread::id> mProcessThread{};
  int mArrangedInputs;
  Steinberg::Vst::ProcessContext mProcessContext{};
  Steinberg::IPtr<RestartTimer> mRestartTimer;
  Steinberg::IPtr<Steinberg::Linux::IRunLoop> mRunLoop;
};

// Made by the plug-in: constructs one instance, serialised across threads.
IPlugVST3* MakePlug(const InstanceInfo& info);

} // namespace iplug
