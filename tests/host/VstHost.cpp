/*
 * Loads the plug-in's shared object, makes one instance of its effect and drives it through the
 * VST3 host calls, while small host-side objects record what the plug-in reports back. A Module
 * resolves the exported functions by name; an Instance takes the factory from it, brings the
 * component up to the processing state and wraps each block in a ProcessData. Parameter changes
 * travel in queues that the caller fills before the block. The Module must outlive each Instance
 * made from it, because the Instance destructor still calls into the loaded code.
 */
#include "VstHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "pluginterfaces/base/ustring.h"
#include "public.sdk/source/common/memorystream.h"

namespace host
{

TemporarySettings::TemporarySettings()
{
  // mkdtemp replaces the six X characters in place, which is why the path is held in a writable
  // string.
  std::string folder = (std::filesystem::temp_directory_path() / "vantorel-settings-XXXXXX").string();
  if (!mkdtemp(folder.data()))
    throw std::runtime_error("cannot make a settings folder");
  mFolder = folder;
  // The variable belongs to the whole process, so this object has to exist before the plug-in
  // looks up its settings folder. The final 1 overwrites a value that is already set.
  setenv("XDG_CONFIG_HOME", mFolder.c_str(), 1);
}

TemporarySettings::~TemporarySettings()
{
  // The overload with an error_code reports a failed removal instead of throwing, which would end
  // the process from inside a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(mFolder, ignored);
}

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header gives it external linkage.
const TUID kVantorelClassId = INLINE_UID(0xF2AEE70D, 0x00DE4F4E, 0x4B656C64, 0x56616E74);

namespace
{
// The returned pointer carries a reference that the caller has to release. Null means that the
// object lacks the interface.
template <typename I>
I* query(FUnknown* object)
{
  void* face = nullptr;
  if (object->queryInterface(I::iid, &face) != kResultOk)
    return nullptr;
  return static_cast<I*>(face);
}
} // namespace

std::string ascii(const TChar* text)
{
  char buffer[256];
  UString(const_cast<TChar*>(text), 128).toAscii(buffer, sizeof buffer);
  return buffer;
}

namespace
{
// LeakSanitizer looks for leaks at exit. By then an unloaded module's frames could not be named in a
// report, and what it and its libraries keep for the whole process (the note-length labels, pixman's
// tables) would look lost, with no name a suppression could match: under the sanitizer it stays mapped.
#ifdef __SANITIZE_ADDRESS__
constexpr int kKeepMapped = RTLD_NODELETE;
#else
constexpr int kKeepMapped = 0;
#endif
} // namespace

Module::Module(const std::string& bundlePath)
{
  const std::string so = bundlePath + "/Contents/x86_64-linux/Vantorel.so";
  // RTLD_NOW resolves function symbols during the load, so an unresolved one fails here and not in
  // the middle of a test. RTLD_LOCAL keeps the module's symbols out of the lookup of libraries
  // loaded later.
  mHandle = ::dlopen(so.c_str(), RTLD_NOW | RTLD_LOCAL | kKeepMapped);
  if (mHandle == nullptr)
    throw std::runtime_error(std::string("cannot load ") + so + ": " + ::dlerror());
  auto entry = reinterpret_cast<bool (*)(void*)>(symbol("ModuleEntry"));
  if (entry == nullptr || !entry(mHandle))
    throw std::runtime_error("ModuleEntry failed");
}

Module::~Module()
{
  // The exit function is optional and has to run while the module's code is still mapped, hence
  // before dlclose.
  if (auto exit = reinterpret_cast<bool (*)()>(symbol("ModuleExit")))
    exit();
  ::dlclose(mHandle);
}

void* Module::symbol(const char* name) const
{
  return ::dlsym(mHandle, name);
}

IPluginFactory* Module::factory() const
{
  auto get = reinterpret_cast<IPluginFactory* (*)()>(symbol("GetPluginFactory"));
  return get ? get() : nullptr;
}

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id)
{
  edits.push_back("begin " + std::to_string(id));
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
  // std::to_string writes six decimals, so 0.5 for parameter 3 is stored as "perform 3 0.500000".
  edits.push_back("perform " + std::to_string(id) + " " + std::to_string(valueNormalized));
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id)
{
  edits.push_back("end " + std::to_string(id));
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
  // Both vectors grow together: entry i of restartThreads is the thread that made request i of
  // restarts.
  restarts.push_back(flags);
  restartThreads.push_back(std::this_thread::get_id());
  return kResultOk;
}

tresult PLUGIN_API HostContext::getName(String128 name)
{
  UString(name, str16BufferSize(String128)).fromAscii("Vantorel test host");
  return kResultOk;
}

tresult PLUGIN_API HostContext::createInstance(TUID, TUID, void** obj)
{
  *obj = nullptr;
  return kNotImplemented;
}

tresult PLUGIN_API HostContext::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval)
{
  // The interval is ignored, because time passes only when a test calls fireTimers. The raw
  // pointer is kept without a reference, so a handler must unregister before it goes away.
  mTimers.push_back(handler);
  return kResultOk;
}

tresult PLUGIN_API HostContext::unregisterTimer(Linux::ITimerHandler* handler)
{
  mTimers.erase(std::remove(mTimers.begin(), mTimers.end(), handler), mTimers.end());
  return kResultOk;
}

tresult PLUGIN_API HostContext::queryInterface(const TUID iid, void** obj)
{
  if (FUnknownPrivate::iidEqual(iid, IHostApplication::iid))
  {
    addRef();
    *obj = static_cast<IHostApplication*>(this);
    return kResultOk;
  }
  // Without offerRunLoop the request falls through to FObject. The casts matter because each
  // interface is a separate base with its own address inside this object.
  if (mOfferRunLoop && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
  {
    addRef();
    *obj = static_cast<Linux::IRunLoop*>(this);
    return kResultOk;
  }
  return FObject::queryInterface(iid, obj);
}

void HostContext::fireTimers()
{
  // A handler must not register or unregister a timer from onTimer, since that would change the
  // vector being walked.
  for (Linux::ITimerHandler* timer : mTimers)
    timer->onTimer();
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  if (index < 0 || index >= getPointCount())
    return kInvalidArgument;
  sampleOffset = mPoints[index].first;
  value = mPoints[index].second;
  return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  // The new point's index is the count before the append. Points stay in the order of the calls
  // and are not sorted by offset.
  index = getPointCount();
  mPoints.emplace_back(sampleOffset, value);
  return kResultOk;
}

void ParameterChanges::add(ParamID id, ParamValue value, int32 sampleOffset)
{
  int32 index = 0;
  addParameterData(id, index)->addPoint(sampleOffset, value, index);
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= getParameterCount())
    return nullptr;
  return &mQueues[index];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  // One queue per id: adding points for 3, 5 and 3 again gives two queues, the first with two
  // points. Pointers handed out earlier stay valid up to the 64 queues reserved by the
  // constructor, as no reallocation happens before that.
  for (size_t i = 0; i < mQueues.size(); ++i)
  {
    if (mQueues[i].getParameterId() == id)
    {
      index = static_cast<int32>(i);
      return &mQueues[i];
    }
  }
  index = getParameterCount();
  mQueues.emplace_back(id);
  return &mQueues.back();
}

Instance::Instance(const Module& module, const Setup& setup)
: mSetup(setup), mHandler(owned(new ComponentHandler())), mContext(owned(new HostContext(setup.offerRunLoop)))
{
  mFactory = module.factory();
  if (mFactory == nullptr)
    throw std::runtime_error("no factory");
  void* object = nullptr;
  if (mFactory->createInstance(kVantorelClassId, IComponent::iid, &object) != kResultOk || object == nullptr)
    throw std::runtime_error("createInstance failed");
  mComponent = static_cast<IComponent*>(object);
  // The cast picks one base, since HostContext reaches FUnknown by several paths and a plain
  // conversion would be ambiguous.
  if (mComponent->initialize(static_cast<IHostApplication*>(mContext.get())) != kResultOk)
    throw std::runtime_error("initialize failed");
  mProcessor = query<IAudioProcessor>(mComponent);
  mController = query<IEditController>(mComponent);
  if (mProcessor == nullptr || mController == nullptr)
    throw std::runtime_error("not a single-component effect");
  mController->setComponentHandler(mHandler);

  SpeakerArrangement in = setup.inputChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
  SpeakerArrangement out = SpeakerArr::kStereo;
  if (mProcessor->setBusArrangements(&in, 1, &out, 1) != kResultTrue)
    throw std::runtime_error("bus arrangement refused");
  // Buses and processing setup are settled while the component is inactive; activation comes next
  // and the processing state last.
  ProcessSetup processSetup{kRealtime, setup.sampleSize, setup.maxBlock, setup.sampleRate};
  if (mProcessor->setupProcessing(processSetup) != kResultOk)
    throw std::runtime_error("setupProcessing failed");
  mComponent->setActive(true);
  mProcessor->setProcessing(true);
}

Instance::~Instance()
{
  // Undoes the constructor in reverse. The handler and context are smart-pointer members, released
  // after this body, so both are still alive during terminate.
  mProcessor->setProcessing(false);
  mComponent->setActive(false);
  mController->setComponentHandler(nullptr);
  mComponent->terminate();
  mController->release();
  mProcessor->release();
  mComponent->release();
  mFactory->release();
}

template <typename T>
tresult Instance::run(T** in, T** out, int32 nFrames, IParameterChanges* changes, ProcessContext* context)
{
  AudioBusBuffers input{};
  input.numChannels = mSetup.inputChannels;
  AudioBusBuffers output{};
  output.numChannels = 2;
  // The sample type picks the buffer pointer and, below, the symbolic size. It has to agree with
  // the sampleSize given to setupProcessing: float with kSample32, double with kSample64.
  if constexpr (sizeof(T) == 4)
  {
    input.channelBuffers32 = reinterpret_cast<Sample32**>(in);
    output.channelBuffers32 = reinterpret_cast<Sample32**>(out);
  }
  else
  {
    input.channelBuffers64 = reinterpret_cast<Sample64**>(in);
    output.channelBuffers64 = reinterpret_cast<Sample64**>(out);
  }
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = sizeof(T) == 4 ? kSample32 : kSample64;
  data.numSamples = nFrames;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &input;
  data.outputs = &output;
  data.inputParameterChanges = changes;
  data.processContext = context;
  return mProcessor->process(data);
}

tresult Instance::process(float** in, float** out, int32 nFrames, IParameterChanges* changes, ProcessContext* context)
{
  return run(in, out, nFrames, changes, context);
}

tresult Instance::process(double** in, double** out, int32 nFrames, IParameterChanges* changes, ProcessContext* context)
{
  return run(in, out, nFrames, changes, context);
}

std::vector<uint8_t> Instance::getState() const
{
  MemoryStream stream;
  if (mComponent->getState(&stream) != kResultOk)
    throw std::runtime_error("getState failed");
  // The bytes are copied out because the stream owns its memory and ends with this call.
  const char* data = stream.getData();
  return std::vector<uint8_t>(data, data + stream.getSize());
}

tresult Instance::setState(const std::vector<uint8_t>& bytes) const
{
  MemoryStream stream;
  int32 written = 0;
  stream.write(const_cast<uint8_t*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
  // Writing leaves the position at the end; without the rewind the component would find nothing to
  // read.
  stream.seek(0, IBStream::kIBSeekSet, nullptr);
  return mComponent->setState(&stream);
}

double Instance::plain(ParamID id) const
{
  return mController->normalizedParamToPlain(id, mController->getParamNormalized(id));
}

} // namespace host
