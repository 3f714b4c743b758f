/*
 * Tells the host which classes the module holds and makes instances of them. registerClass fills
 * the list that the info calls read by index and createInstance searches by class ID, so
 * registration belongs before the host's first query. The object counts its own references,
 * starting at one for its creator, and deletes itself when the last is released.
 */
#include "PluginFactory.h"

#include <cstring>

namespace Steinberg
{

IPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mFactoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
  // Keeps the global from pointing at a deleted factory; another factory stored there is left
  // alone.
  if (gPluginFactory == this)
    gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context)
{
  if (info == nullptr || createFunc == nullptr)
    return false;
  // The class record is copied, but context is kept as a bare pointer and has to stay valid for as
  // long as instances can be made.
  mClasses.push_back({*info, createFunc, context});
  return true;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
  if (FUnknownPrivate::iidEqual(iid, IPluginFactory3::iid) || FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid) ||
      FUnknownPrivate::iidEqual(iid, IPluginFactory::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
  {
    addRef();
    *obj = static_cast<IPluginFactory3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
  return ++mRefCount;
}

uint32 PLUGIN_API CPluginFactory::release()
{
  // Kept in a local because mRefCount must not be read after the delete.
  const uint32 count = --mRefCount;
  if (count == 0)
    delete this;
  return count;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (info == nullptr)
    return kInvalidArgument;
  *info = mFactoryInfo;
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
  return static_cast<int32>(mClasses.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  if (info == nullptr || index < 0 || index >= countClasses())
    return kInvalidArgument;
  // PClassInfo has only these leading fields of the longer record, so they are copied one by one.
  const PClassInfo2& source = mClasses[index].info;
  std::memcpy(info->cid, source.cid, sizeof(TUID));
  info->cardinality = source.cardinality;
  std::memcpy(info->category, source.category, sizeof info->category);
  std::memcpy(info->name, source.name, sizeof info->name);
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  if (info == nullptr || index < 0 || index >= countClasses())
    return kInvalidArgument;
  *info = mClasses[index].info;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  if (info == nullptr || index < 0 || index >= countClasses())
    return kInvalidArgument;
  info->fromAscii(mClasses[index].info);
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  *obj = nullptr;
  for (const ClassEntry& entry : mClasses)
  {
    // Despite its string type, cid is compared as the 16 raw bytes of a class ID, not as text.
    if (!FUnknownPrivate::iidEqual(entry.info.cid, cid))
      continue;
    FUnknown* instance = entry.createFunc(entry.context);
    if (instance == nullptr)
      return kNoInterface;
    // The host keeps the reference it asked for; ours goes.
    const tresult result = instance->queryInterface(iid, obj);
    instance->release();
    if (result != kResultOk)
      *obj = nullptr;
    return result;
  }
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*)
{
  return kNotImplemented;
}

} // namespace Steinberg
