#pragma once

// A small VST3 host for tests and benchmarks: loads the built bundle from disk
// through its exported functions and drives one instance as a host does.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/source/fobject.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace host
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Points the settings folder of this process's instances at a fresh folder of its own, removed
// again at the end: a benchmark run never touches the user's settings file.
class TemporarySettings
{
public:
  TemporarySettings();
  ~TemporarySettings();
  TemporarySettings(const TemporarySettings&) = delete;
  TemporarySettings& operator=(const TemporarySettings&) = delete;

private:
  std::string mFolder;
};

// The bundle's shared object, opened with dlopen and entered with ModuleEntry.
class Module
{
public:
  explicit Module(const std::string& bundlePath = VANTOREL_BUNDLE_PATH);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  void* symbol(const char* name) const;
  // A new reference to the module's factory.
  IPluginFactory* factory() const;

private:
  void* mHandle = nullptr;
};

// What the plug-in told the host through its component handler.
class ComponentHandler : public FObject, public IComponentHandler
{
public:
  tresult PLUGIN_API beginEdit(ParamID id) override;
  tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) override;
  tresult PLUGIN_API endEdit(ParamID id) override;
  tresult PLUGIN_API restartComponent(int32 flags) override;

  OBJ_METHODS(ComponentHandler, FObject)
  DEFINE_INTERFACES
    DEF_INTERFACE(IComponentHandler)
  END_DEFINE_INTERFACES(FObject)
  REFCOUNT_METHODS(FObject)

  std::vector<std::string> edits; // "begin 3", "perform 3 0.5", "end 3"
  std::vector<int32> restarts;
  std::vector<std::thread::id> restartThreads;
};

// The host application, optionally with a Linux run loop whose timers the
// test fires by hand.
class HostContext : public FObject, public IHostApplication, public Linux::IRunLoop
{
public:
  explicit HostContext(bool offerRunLoop) : mOfferRunLoop(offerRunLoop) {}

  tresult PLUGIN_API getName(String128 name) override;
  tresult PLUGIN_API createInstance(TUID, TUID, void** obj) override;
  tresult PLUGIN_API registerEventHandler(Linux::IEventHandler*, Linux::FileDescriptor) override
  {
    return kNotImplemented;
  }
  tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler*) override { return kNotImplemented; }
  tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval) override;
  tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override;

  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  REFCOUNT_METHODS(FObject)

  void fireTimers();
  size_t timerCount() const { return mTimers.size(); }

private:
  bool mOfferRunLoop;
  std::vector<Linux::ITimerHandler*> mTimers;
};

// One parameter's points for a block, with room reserved up front.
class ParamValueQueue final : public IParamValueQueue
{
public:
  explicit ParamValueQueue(ParamID id) : mId(id) { mPoints.reserve(16); }
  ParamID PLUGIN_API getParameterId() override { return mId; }
  int32 PLUGIN_API getPointCount() override { return static_cast<int32>(mPoints.size()); }
  tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
  tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) override;
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override
  {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

private:
  ParamID mId;
  std::vector<std::pair<int32, ParamValue>> mPoints;
};

class ParameterChanges final : public IParameterChanges
{
public:
  ParameterChanges() { mQueues.reserve(64); }
  // Adds one point to the queue of id, making the queue when it is new.
  void add(ParamID id, ParamValue value, int32 sampleOffset = 0);
  void clear() { mQueues.clear(); }

  int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(mQueues.size()); }
  IParamValueQueue* PLUGIN_API getParameterData(int32 index) override;
  IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override;
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override
  {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

private:
  std::vector<ParamValueQueue> mQueues;
};

// One plug-in instance with its interfaces, set up for processing.
class Instance
{
public:
  struct Setup
  {
    double sampleRate = 48000.0;
    int32 maxBlock = 512;
    int32 sampleSize = kSample32;
    int32 inputChannels = 2;
    bool offerRunLoop = false;
  };

  explicit Instance(const Module& module) : Instance(module, Setup()) {}
  Instance(const Module& module, const Setup& setup);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  IComponent* component() const { return mComponent; }
  IAudioProcessor* processor() const { return mProcessor; }
  IEditController* controller() const { return mController; }
  ComponentHandler& handler() const { return *mHandler; }
  HostContext& context() const { return *mContext; }

  // One block; in and out hold inputChannels and 2 channels of nFrames.
  tresult process(float** in, float** out, int32 nFrames, IParameterChanges* changes = nullptr,
                  ProcessContext* context = nullptr);
  tresult process(double** in, double** out, int32 nFrames, IParameterChanges* changes = nullptr,
                  ProcessContext* context = nullptr);

  std::vector<uint8_t> getState() const;
  tresult setState(const std::vector<uint8_t>& bytes) const;

  // Plain value of a plug-in parameter as the controller reports it.
  double plain(ParamID id) const;

private:
  template <typename T>
  tresult run(T** in, T** out, int32 nFrames, IParameterChanges* changes, ProcessContext* context);

  Setup mSetup;
  IPluginFactory* mFactory = nullptr;
  IComponent* mComponent = nullptr;
  IAudioProcessor* mProcessor = nullptr;
  IEditController* mController = nullptr;
  IPtr<ComponentHandler> mHandler;
  IPtr<HostContext> mContext;
};

// A stereo pair of channel buffers.
template <typename T>
struct Buffers
{
  Buffers(int nChannels, int nFrames) : data(nChannels, std::vector<T>(nFrames, T(0)))
  {
    for (auto& channel : data)
      pointers.push_back(channel.data());
  }
  T** get() { return pointers.data(); }
  std::vector<std::vector<T>> data;
  std::vector<T*> pointers;
};

// A UTF-16 text of the plug-in's as ASCII.
std::string ascii(const TChar* text);

// The class id the module registers.
extern const TUID kVantorelClassId;

} // namespace host
