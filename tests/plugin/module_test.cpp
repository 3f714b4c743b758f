/*
 * Loads the built plug-in module as a host would and checks its binary face: entry points, factory
 * records, reference counts, instance creation and exported names. A Module holds the library with
 * one entry reference of its own, and its factory() gives out a counted reference that the caller
 * must release. Instances come from the factory by class id and interface id.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Version.h"
#include "VstHost.h"

using namespace host;

TEST(Module, EntryPointsCountReferences)
{
  Module module;
  auto entry = reinterpret_cast<bool (*)(void*)>(module.symbol("bundleEntry"));
  auto exit = reinterpret_cast<bool (*)()>(module.symbol("bundleExit"));
  ASSERT_TRUE(entry && exit);
  // The Module already holds one reference, so the count goes 1, 2, 1, 0. The third exit finds
  // nothing to give up and returns false.
  EXPECT_TRUE(entry(nullptr));
  EXPECT_TRUE(exit());
  EXPECT_TRUE(exit()); // the Module's own reference
  EXPECT_FALSE(exit());
  EXPECT_TRUE(entry(nullptr)); // back to the one the Module gives up
}

TEST(Module, FactoryAndClassRecords)
{
  Module module;
  IPluginFactory* factory = module.factory();
  ASSERT_NE(factory, nullptr);

  PFactoryInfo info;
  ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "Kelderan");
  EXPECT_STREQ(info.url, "");
  EXPECT_STREQ(info.email, "");
  EXPECT_EQ(info.flags, 16);
  ASSERT_EQ(factory->countClasses(), 1);

  PClassInfo basic;
  ASSERT_EQ(factory->getClassInfo(0, &basic), kResultOk);
  const uint8_t expectedId[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                  0x4B, 0x65, 0x6C, 0x64, 0x56, 0x61, 0x6E, 0x74};
  // The id contains a zero byte, so the 16 bytes are compared as memory; a string comparison would
  // stop there.
  EXPECT_EQ(std::memcmp(basic.cid, expectedId, 16), 0);
  EXPECT_EQ(basic.cardinality, 0x7FFFFFFF);
  EXPECT_STREQ(basic.category, "Audio Module Class");
  EXPECT_STREQ(basic.name, "Vantorel");

  // The smart pointer asks for the wider interface and releases it at the end of the test, so only
  // the first pointer needs a release by hand.
  FUnknownPtr<IPluginFactory2> factory2(factory);
  ASSERT_TRUE(factory2);
  PClassInfo2 extended;
  ASSERT_EQ(factory2->getClassInfo2(0, &extended), kResultOk);
  EXPECT_EQ(std::memcmp(extended.cid, expectedId, 16), 0);
  EXPECT_EQ(extended.classFlags, 2u);
  EXPECT_STREQ(extended.subCategories, "Fx");
  // The vendor is empty in the class record, although the factory record names one.
  EXPECT_STREQ(extended.vendor, "");
  EXPECT_STREQ(extended.version, version::kString);
  EXPECT_STREQ(extended.sdkVersion, "VST 3.7.4");

  FUnknownPtr<IPluginFactory3> factory3(factory);
  ASSERT_TRUE(factory3);
  PClassInfoW wide;
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
  EXPECT_EQ(ascii(wide.name), "Vantorel");
  EXPECT_EQ(ascii(wide.vendor), "");
  EXPECT_EQ(ascii(wide.sdkVersion), "VST 3.7.4");
  EXPECT_EQ(factory3->setHostContext(nullptr), kNotImplemented);
  // There is one class, so index 1 is the first one out of range.
  EXPECT_EQ(factory->getClassInfo(1, &basic), kInvalidArgument);
  factory->release();
}

TEST(Module, FactoryIsSharedWhileItLivesAndMadeAgainAfterwards)
{
  Module module;
  IPluginFactory* first = module.factory();
  IPluginFactory* second = module.factory();
  EXPECT_EQ(first, second);
  // Two calls to factory() gave two references to one object, so this one makes three.
  EXPECT_EQ(first->addRef(), 3u);
  EXPECT_EQ(first->release(), 2u);
  EXPECT_EQ(second->release(), 1u);
  EXPECT_EQ(first->countClasses(), 1);
  // Gives up the last reference. The next call to factory() must build a working object and not
  // hand out the old pointer.
  first->release();

  IPluginFactory* again = module.factory();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->countClasses(), 1);
  void* object = nullptr;
  EXPECT_EQ(again->createInstance(kVantorelClassId, IAudioProcessor::iid, &object), kResultOk);
  ASSERT_NE(object, nullptr);
  // The cast matches the interface asked for. With several base classes, a pointer to another
  // interface may have a different address.
  static_cast<IAudioProcessor*>(object)->release();
  again->release();
}

TEST(Module, CreateInstanceAnswersOnlyOurClassAndItsInterfaces)
{
  Module module;
  IPluginFactory* factory = module.factory();
  // Differs from the real class id only in its last byte, so a comparison that stops early would
  // let it through.
  const TUID otherId = INLINE_UID(0xF2AEE70D, 0x00DE4F4E, 0x4B656C64, 0x56616E75);
  // Points at itself just to be non-null, so that the null afterwards proves that the failed call
  // cleared it.
  void* object = &object;
  EXPECT_EQ(factory->createInstance(otherId, IComponent::iid, &object), kNoInterface);
  EXPECT_EQ(object, nullptr);

  object = &object;
  // Here the class is right and the interface is one that the plug-in object does not offer.
  EXPECT_EQ(factory->createInstance(kVantorelClassId, IPluginFactory::iid, &object), kNoInterface);
  EXPECT_EQ(object, nullptr);

  for (const FUID* iid : {&IComponent::iid, &IAudioProcessor::iid, &IEditController::iid, &FUnknown::iid})
  {
    object = nullptr;
    EXPECT_EQ(factory->createInstance(kVantorelClassId, iid->toTUID(), &object), kResultOk);
    ASSERT_NE(object, nullptr);
    FUnknown* unknown = static_cast<FUnknown*>(object);
    // The host holds the only reference.
    unknown->addRef();
    // addRef takes the count to 2 and this release back to 1, which shows that createInstance left
    // exactly one reference.
    EXPECT_EQ(unknown->release(), 1u);
    unknown->release();
  }
  factory->release();
}

TEST(Module, InstancesCreatedFromManyThreadsAllWork)
{
  Module module;
  IPluginFactory* factory = module.factory();
  // Sized before the threads start, so the addresses stay valid, and each thread writes to its own
  // slot.
  std::vector<void*> objects(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < objects.size(); ++i)
    threads.emplace_back([&, i] { factory->createInstance(kVantorelClassId, IComponent::iid, &objects[i]); });
  // The joins must come before the slots are read; until then a thread may still be writing.
  for (std::thread& thread : threads)
    thread.join();
  for (void* object : objects)
  {
    ASSERT_NE(object, nullptr);
    auto* component = static_cast<IComponent*>(object);
    EXPECT_EQ(component->initialize(nullptr), kResultOk);
    component->terminate();
    component->release();
  }
  factory->release();
}

TEST(Module, ADamagedSettingsFileNeverStopsAnInstance)
{
  // Settings go to a temporary folder, so the test neither reads nor damages those of the user.
  // The variable stays set for the rest of the process.
  const std::string folder = ::testing::TempDir() + "vantorel-module-settings";
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  const std::string settings = folder + "/Kelderan/Vantorel";
  Module module;
  {
    // The scope ends this instance before the file is written, so it cannot write its own settings
    // over the damaged ones.
    Instance first(module);
  }
  // The first instance made the settings folder on its way.
  std::FILE* file = std::fopen((settings + "/config.json").c_str(), "w");
  ASSERT_NE(file, nullptr);
  // The text breaks off after the key, so it is not valid JSON.
  std::fputs("{\"ui_scale\":", file);
  std::fclose(file);
  Instance second(module);
  // 27 is the 26 parameters with ids 0 to 25 and the host bypass.
  EXPECT_EQ(second.controller()->getParameterCount(), 27);
  // Removes the damaged file so that later instances do not start from it.
  std::remove((settings + "/config.json").c_str());
}

TEST(Module, ExportsOnlyTheEntryPoints)
{
  Module module;
  for (const char* name : {"GetPluginFactory", "ModuleEntry", "ModuleExit", "bundleEntry", "bundleExit"})
    EXPECT_NE(module.symbol(name), nullptr) << name;
  // Three of these are mangled C++ names from inside the module. Hosts load many plug-ins into one
  // process, where exported names of this kind could clash with those of another.
  for (const char* name :
       {"InitModule", "_Z10InitModulev", "_ZN9Steinberg14gPluginFactoryE", "_ZN5iplug8MakePlugERKNS_12InstanceInfoE"})
    EXPECT_EQ(module.symbol(name), nullptr) << name;
}
