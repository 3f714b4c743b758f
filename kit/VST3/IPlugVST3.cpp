/*
 * Connects the host's VST3 calls to the kit's parameters and processor. A parameter's value lives
 * in two places, the kit's IParam and the SDK's parameter object: setParamNormalized, edits from
 * the editor and a state load write both, while process writes only the IParam. A latency change
 * made during a block is just flagged, and later controller, state or activation calls or the run
 * loop's timer pass it on. initialize has to come before the other calls, since it creates the
 * buses and parameter objects they work with.
 */
#include "IPlugVST3.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "IGraphicsVST3View.h"
#include "IPlugConstants.h"
#include "IPlugVST3BypassParameter.h"
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug
{

namespace
{
// How often the host's run loop lets a restart request from the audio
// thread reach the host.
constexpr Linux::TimerInterval kRestartPollMilliseconds = 50;

// Marks the calling thread as the one inside process() for the call's length.
class ProcessThreadScope
{
public:
  explicit ProcessThreadScope(std::atomic<std::thread::id>& processThread) : mProcessThread(processThread)
  {
    mProcessThread.store(std::this_thread::get_id());
  }
  // A default id matches no running thread, so SetLatency takes its direct path again. Being a
  // destructor, this also covers the early returns in process.
  ~ProcessThreadScope() { mProcessThread.store(std::thread::id()); }

private:
  std::atomic<std::thread::id>& mProcessThread;
};

// AudioBusBuffers keeps the 32-bit and 64-bit pointers in a union, so the sample type has to pick
// the member that matches the block's sample size.
template <typename T>
T** channel_buffers(AudioBusBuffers& bus);
template <>
float** channel_buffers<float>(AudioBusBuffers& bus)
{
  return bus.channelBuffers32;
}
template <>
double** channel_buffers<double>(AudioBusBuffers& bus)
{
  return bus.channelBuffers64;
}
} // namespace

// Polls for restart requests on the host's main-thread run loop.
class IPlugVST3::RestartTimer : public FObject, public Linux::ITimerHandler
{
public:
  // The owner is held by plain reference, so the timer must be unregistered before the plug-in
  // goes away.
  explicit RestartTimer(IPlugVST3& owner) : mOwner(owner) {}
  void PLUGIN_API onTimer() override { mOwner.DeliverPendingRestart(); }

  OBJ_METHODS(RestartTimer, FObject)
  DEFINE_INTERFACES
    DEF_INTERFACE(Linux::ITimerHandler)
  END_DEFINE_INTERFACES(FObject)
  REFCOUNT_METHODS(FObject)

private:
  IPlugVST3& mOwner;
};

// Until setBusArrangements succeeds, MaxNChannels gives the input limit that process applies. The
// iplug:: prefix is needed because Vst::kInput is visible here too.
IPlugVST3::IPlugVST3(const InstanceInfo&, const Config& config)
: IPlugAPIBase(config), IPlugProcessor(config), mArrangedInputs(MaxNChannels(iplug::kInput))
{
}

IPlugVST3::~IPlugVST3()
{
  // A host that releases without terminate must not keep firing our timer.
  if (mRunLoop)
    mRunLoop->unregisterTimer(mRestartTimer);
}

void IPlugVST3::SetLatency(int latency)
{
  // Stored before the host hears of it, because the host answers a restart by asking
  // getLatencySamples for the new figure.
  IPlugProcessor::SetLatency(latency);
  if (mProcessThread.load() == std::this_thread::get_id())
  {
    // Never call the host from the audio thread: the request waits for the
    // next main-thread call or the run loop's timer.
    mRestartPending.store(true);
    return;
  }
  // The direct restart below also covers a request still waiting from an earlier block, so that
  // one is dropped.
  mRestartPending.store(false);
  if (componentHandler)
    componentHandler->restartComponent(kLatencyChanged);
}

void IPlugVST3::DeliverPendingRestart()
{
  // The handler is tested first, so without one the request stays pending. The exchange lets one
  // caller take it, and several changes flagged in between end in a single restart, which is
  // enough because the host reads the current latency afterwards.
  if (componentHandler && mRestartPending.exchange(false))
    componentHandler->restartComponent(kLatencyChanged);
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  const tresult result = SingleComponentEffect::initialize(context);
  if (result != kResultOk)
    return result;

  addAudioInput(STR16("Input"), SpeakerArr::kStereo);
  addAudioOutput(STR16("Output"), SpeakerArr::kStereo);

  parameters.addParameter(new IPlugVST3BypassParameter());
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam* param = GetParam(i);
    ParameterInfo info{};
    // The ID is the parameter's index, which is what lets IsPluginParam and the casts to int go
    // straight from a host tag to GetParam.
    info.id = static_cast<ParamID>(i);
    UString(info.title, str16BufferSize(String128)).fromAscii(param->GetName());
    UString(info.units, str16BufferSize(String128)).fromAscii(param->GetLabel());
    info.stepCount = param->GetStepCount();
    info.defaultNormalizedValue = param->GetDefault(true);
    info.unitId = kRootUnitId;
    info.flags = ParameterInfo::kCanAutomate | (param->GetStepped() ? ParameterInfo::kIsList : 0);
    parameters.addParameter(info);
  }

  // Runs the change hooks once for the starting values, after the parameter objects exist.
  OnParamReset(kReset);

  // A host context without a run loop leaves mRunLoop null; pending restarts then wait for the
  // next call that delivers them.
  if (hostContext)
  {
    FUnknownPtr<Linux::IRunLoop> runLoop(hostContext);
    if (runLoop)
    {
      mRestartTimer = owned(new RestartTimer(*this));
      // mRunLoop is kept only when registration worked, so a non-null mRunLoop means there is a
      // timer to unregister.
      if (runLoop->registerTimer(mRestartTimer, kRestartPollMilliseconds) == kResultOk)
        mRunLoop = runLoop;
    }
  }
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  if (mRunLoop)
    mRunLoop->unregisterTimer(mRestartTimer);
  // Cleared so that the destructor does not unregister the timer a second time.
  mRunLoop = nullptr;
  mRestartTimer = nullptr;
  return SingleComponentEffect::terminate();
}

tresult PLUGIN_API IPlugVST3::setActive(TBool)
{
  DeliverPendingRestart();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                                 int32 numOuts)
{
  if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr)
    return kResultFalse;
  const int nIn = SpeakerArr::getChannelCount(inputs[0]);
  const int nOut = SpeakerArr::getChannelCount(outputs[0]);
  AudioBus* inputBus = getAudioBus(Vst::kInput, 0);
  AudioBus* outputBus = getAudioBus(Vst::kOutput, 0);
  // Everything is checked before either bus changes, so a refused request leaves the current
  // arrangement whole.
  if (!IsChannelIOSupported(nIn, nOut) || inputBus == nullptr || outputBus == nullptr)
    return kResultFalse;
  inputBus->setArrangement(inputs[0]);
  outputBus->setArrangement(outputs[0]);
  mArrangedInputs = nIn;
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  return static_cast<uint32>(GetLatency());
}

uint32 PLUGIN_API IPlugVST3::getTailSamples()
{
  const int tail = GetTailSize();
  // A negative tail other than kTailInfinite becomes 0; cast directly, -1 would turn into the
  // largest uint32.
  return tail == kTailInfinite ? kInfiniteTail : static_cast<uint32>(std::max(tail, 0));
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  if (!HasUI() || !name || std::strcmp(name, Vst::ViewType::kEditor) != 0)
    return nullptr;
  // The lambda asks for the handler each time it is called, so the view sees one that the host
  // sets or replaces later. It captures this, so it must not be called once the plug-in is gone.
  return new igraphics::IGraphicsVST3View(*this, static_cast<IEditController*>(this),
                                          [this] { return getComponentHandler(); });
}

uint32 PLUGIN_API IPlugVST3::getProcessContextRequirements()
{
  // These flags match the fields process takes from the context: tempo, projectTimeMusic and the
  // playing bit. Reading another field there calls for its flag here.
  return IProcessContextRequirements::kNeedTempo | IProcessContextRequirements::kNeedProjectTimeMusic |
         IProcessContextRequirements::kNeedTransportState;
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  // Written as a negated comparison so that a NaN sample rate is refused along with zero and
  // negative ones.
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue || !(setup.sampleRate > 0.0))
    return kResultFalse;
  // An allocation failure becomes a result code, since an exception must not cross the plug-in's
  // interface into the host.
  try
  {
    SetupProcessing(setup.sampleRate, setup.maxSamplesPerBlock);
  }
  catch (const std::bad_alloc&)
  {
    return kOutOfMemory;
  }
  OnReset();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool state)
{
  // The reset comes when processing stops; a start does nothing here.
  if (!state)
    OnReset();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data) IPLUG_NONBLOCKING
{
  // Set before the parameter changes are applied, so a SetLatency call made from an OnParamChange
  // hook is deferred too.
  ProcessThreadScope scope(mProcessThread);
  if (!IsProcessingSetUp())
    return kNotInitialized;

  // Only the last point of each queue counts, for the whole block.
  if (IParameterChanges* changes = data.inputParameterChanges)
  {
    const int32 nQueues = changes->getParameterCount();
    for (int32 q = 0; q < nQueues; ++q)
    {
      IParamValueQueue* queue = changes->getParameterData(q);
      if (queue == nullptr || queue->getPointCount() <= 0)
        continue;
      int32 offset = 0;
      ParamValue value = 0.0;
      if (queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
        continue;
      const ParamID id = queue->getParameterId();
      if (id == IPlugVST3BypassParameter::kId)
      {
        mBypassed.store(value > 0.5);
      }
      else if (IsPluginParam(id))
      {
        GetParam(static_cast<int>(id))->SetNormalized(value);
        OnParamChange(static_cast<int>(id), kHost);
      }
    }
  }

  // The last context is kept, so a block that arrives without one reuses the previous tempo,
  // position and playing state.
  if (data.processContext)
    mProcessContext = *data.processContext;
  SetTimeInfo(
    {mProcessContext.tempo, mProcessContext.projectTimeMusic, (mProcessContext.state & ProcessContext::kPlaying) != 0});

  // Reached after the parameter changes, so a call without output buses still delivers its
  // automation.
  if (data.numOutputs < 1 || data.outputs == nullptr)
    return kResultOk;
  AudioBusBuffers* input = data.numInputs > 0 ? data.inputs : nullptr;
  AudioBusBuffers& output = data.outputs[0];
  const int nFrames = std::max<int32>(data.numSamples, 0);

  // The argument only carries the sample type, which lets one body serve float and double.
  auto run = [&](auto sampleType)
  {
    using T = decltype(sampleType);
    T** in = input ? channel_buffers<T>(*input) : nullptr;
    T** out = channel_buffers<T>(output);
    // Limits the input to what was arranged: with one arranged channel and a host bus of two, nIn
    // is 1. Without an input bus or its buffers it is 0.
    const int nIn = in ? std::min<int>(input->numChannels, mArrangedInputs) : 0;
    const int nOut = out ? output.numChannels : 0;
    SetChannelConnections(iplug::kInput, nIn);
    ProcessBuffers(in, nIn, out, nOut, nFrames, mBypassed.load());
  };
  if (data.symbolicSampleSize == kSample32)
    run(float());
  else if (data.symbolicSampleSize == kSample64)
    run(double());
  else
    return kResultFalse;
  // A set bit would tell the host that a channel is silent, so clearing them all makes it use the
  // rendered samples.
  output.silenceFlags = 0;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID tag, ParamValue valueNormalized, String128 string)
{
  DeliverPendingRestart();
  // With three parameters, tags 0 to 2 are answered by the IParam objects, while the bypass tag
  // 0x10000 goes to the SDK's string list and gives "off" or "on".
  if (!IsPluginParam(tag))
    return SingleComponentEffect::getParamStringByValue(tag, valueNormalized, string);
  std::string text;
  GetParam(static_cast<int>(tag))->GetDisplay(valueNormalized, true, text);
  UString(string, str16BufferSize(String128)).fromAscii(text.c_str());
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3::getParamValueByString(ParamID tag, TChar* string, ParamValue& valueNormalized)
{
  if (!IsPluginParam(tag))
    return SingleComponentEffect::getParamValueByString(tag, string, valueNormalized);
  char text[128];
  UString(string, str16BufferSize(String128)).toAscii(text, sizeof text);
  const IParam* param = GetParam(static_cast<int>(tag));
  double value = 0.0;
  // On text that does not parse, valueNormalized is left as the caller passed it.
  if (!param->StringToValue(text, value))
    return kResultFalse;
  valueNormalized = param->ToNormalized(value);
  return kResultTrue;
}

ParamValue PLUGIN_API IPlugVST3::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
  if (!IsPluginParam(tag))
    return SingleComponentEffect::normalizedParamToPlain(tag, valueNormalized);
  return GetParam(static_cast<int>(tag))->FromNormalized(valueNormalized);
}

ParamValue PLUGIN_API IPlugVST3::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
  if (!IsPluginParam(tag))
    return SingleComponentEffect::plainParamToNormalized(tag, plainValue);
  return GetParam(static_cast<int>(tag))->ToNormalized(plainValue);
}

ParamValue PLUGIN_API IPlugVST3::getParamNormalized(ParamID tag)
{
  DeliverPendingRestart();
  if (!IsPluginParam(tag))
    return SingleComponentEffect::getParamNormalized(tag);
  // Read from the IParam, because automation applied in process does not reach the SDK's copy.
  return GetParam(static_cast<int>(tag))->GetNormalized();
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID tag, ParamValue value)
{
  DeliverPendingRestart();
  if (!IsPluginParam(tag))
    return SingleComponentEffect::setParamNormalized(tag, value);
  const int paramIdx = static_cast<int>(tag);
  IParam* param = GetParam(paramIdx);
  param->SetNormalized(value);
  // Read back so that the SDK's copy and the editor get the value the parameter holds after
  // SetNormalized. OnParamChange is not run here; process runs it for values that arrive in a
  // block's queue.
  const double normalized = param->GetNormalized();
  SingleComponentEffect::setParamNormalized(tag, normalized);
  OnParamChangeUI(paramIdx, kHost);
  SendParameterValueFromDelegate(paramIdx, normalized, true);
  return kResultOk;
}

void IPlugVST3::UpdateParams()
{
  // Calls the base version on purpose: the override would write the IParam again and send each
  // value to the editor.
  for (int i = 0; i < NParams(); ++i)
    SingleComponentEffect::setParamNormalized(static_cast<ParamID>(i), GetParam(i)->GetNormalized());
}

tresult IPlugVST3::saveComponentState(IBStream* state)
{
  DeliverPendingRestart();
  if (state == nullptr)
    return kInvalidArgument;
  // Layout: one double per parameter in index order, then a 4-byte bypass flag, so three
  // parameters take 28 bytes. loadComponentState depends on this order, and a short write counts
  // as failure.
  std::vector<uint8_t> chunk;
  SerializeParams(chunk);
  int32 written = 0;
  if (state->write(chunk.data(), static_cast<int32>(chunk.size()), &written) != kResultOk ||
      written != static_cast<int32>(chunk.size()))
    return kResultFalse;
  int32 bypass = mBypassed.load() ? 1 : 0;
  if (state->write(&bypass, sizeof bypass, &written) != kResultOk || written != sizeof bypass)
    return kResultFalse;
  return kResultOk;
}

tresult IPlugVST3::loadComponentState(IBStream* state)
{
  DeliverPendingRestart();
  if (state == nullptr)
    return kInvalidArgument;

  // The values, then the bypass flag; anything after them is ignored.
  const size_t stateSize = static_cast<size_t>(NParams()) * sizeof(double) + sizeof(int32);
  std::vector<uint8_t> data;
  data.reserve(stateSize);
  uint8_t piece[128];
  // A stream may hand over less than asked, so reading goes on until the state is full or the
  // stream ends. Twenty parameters need 164 bytes: 128 are asked for first, then 36.
  while (data.size() < stateSize)
  {
    int32 read = 0;
    const int32 wanted = static_cast<int32>(std::min(sizeof piece, stateSize - data.size()));
    if (state->read(piece, wanted, &read) != kResultOk || read <= 0)
      break;
    data.insert(data.end(), piece, piece + std::min(read, wanted));
  }

  // A short state is still applied as far as it goes: with three parameters and 20 bytes, the
  // first two are set, the third keeps its value and the result is kResultFalse. The hooks and
  // UpdateParams read the parameters, so they have to follow.
  const size_t pos = UnserializeParams(data.data(), data.size(), 0);
  OnParamReset(kPresetRecall);
  UpdateParams();
  const bool complete = data.size() == stateSize;
  if (complete)
  {
    int32 bypass = 0;
    std::memcpy(&bypass, data.data() + pos, sizeof bypass);
    SingleComponentEffect::setParamNormalized(IPlugVST3BypassParameter::kId, bypass > 0 ? 1.0 : 0.0);
  }
  OnRestoreState();
  return complete ? kResultOk : kResultFalse;
}

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  // Opens the gesture that EndInformHostOfParamChange closes; the host treats the edits in between
  // as one.
  beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  // performEdit only notifies the host, so the SDK's copy is set here. The base version keeps the
  // edit from being sent back to the editor.
  SingleComponentEffect::setParamNormalized(static_cast<ParamID>(paramIdx), normalizedValue);
  performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  endEdit(static_cast<ParamID>(paramIdx));
}

} // namespace iplug
