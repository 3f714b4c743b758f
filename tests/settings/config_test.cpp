/*
 * Checks how conf loads and saves ui_scale against real files in a folder made anew for each test.
 * The fixture steers conf through the environment, then store and stored touch config.json
 * directly, so a test can check one direction without relying on the other. Several tests change
 * the file or the environment between calls with no reset, so they pass only if conf looks at both
 * again on each call.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "ReadFile.h"
#include "config.h"

namespace fs = std::filesystem;

namespace
{
// Points HOME and XDG_CONFIG_HOME at a fresh folder of its own.
class SettingsFile : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The process id and the test name together keep tests that run in parallel out of each
    // other's files.
    root = fs::temp_directory_path() / ("vantorel-config-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a folder with the same name behind. Removing a path that
    // doesn't exist is no error.
    fs::remove_all(root);
    // Only the root is made here; the home and xdg folders stay absent, so a test can see what
    // conf creates by itself.
    fs::create_directories(root);
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path folder() const { return root / "xdg" / "Kelderan" / "Vantorel"; }
  void store(const std::string& text)
  {
    fs::create_directories(folder());
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // conf reads it. Opening also truncates, which lets a loop store case after case.
    std::ofstream(folder() / "config.json", std::ios::binary) << text;
  }
  std::string stored() const { return testsupport::ReadFile(folder() / "config.json"); }

  fs::path root;
};
} // namespace

TEST_F(SettingsFile, MissingFileGivesDefaultsAndCreatesTheFolder)
{
  EXPECT_EQ(conf::get().ui_scale, 1.0f);
  EXPECT_TRUE(fs::is_directory(folder()));
}

// Booleans convert to numbers, and the false row proves it, because true gives the same 1.0 as the
// default. 1e39 fits a double but exceeds the largest float, about 3.4e38, while 1e400 overflows a
// double as well; both must give the default.
TEST_F(SettingsFile, ReadsNumbersAndBooleansAndFallsBackOnAnythingDamaged)
{
  struct Case
  {
    const char* text;
    float scale;
  } cases[] = {
    {R"({"ui_scale":2})", 2.0f},
    {R"({"ui_scale":0.75})", 0.75f},
    {R"({"ui_scale":true})", 1.0f},
    {R"({"ui_scale":false})", 0.0f},
    {R"({"ui_scale":1.25,"other":3})", 1.25f},
    {" {\"ui_scale\":1.5}\n", 1.5f},
    {"", 1.0f},
    {"not json", 1.0f},
    {R"({"ui_scale":1.5} trailing)", 1.0f},
    {R"({"ui_scale":1.5 /* note */})", 1.0f},
    {"[1.5]", 1.0f},
    {"1.5", 1.0f},
    {R"({"scale":1.5})", 1.0f},
    {R"({"ui_scale":"1.5"})", 1.0f},
    {R"({"ui_scale":null})", 1.0f},
    {R"({"ui_scale":1e39})", 1.0f},
    {R"({"ui_scale":1e400})", 1.0f},
  };
  for (const Case& c : cases)
  {
    store(c.text);
    EXPECT_EQ(conf::get().ui_scale, c.scale) << c.text;
  }
}

TEST_F(SettingsFile, WritesTheCompactObjectAloneAndLeavesNoTemporaryFile)
{
  // 1.1f has no exact binary form, so the file shows the float widened to double,
  // 1.100000023841858. Narrowing that back yields the same float, which is why the exact
  // comparison below holds.
  struct Case
  {
    float scale;
    const char* text;
  } cases[] = {
    {1.0f, R"({"ui_scale":1.0})"},
    {1.5f, R"({"ui_scale":1.5})"},
    {1.1f, R"({"ui_scale":1.100000023841858})"},
  };
  for (const Case& c : cases)
  {
    // The extra key is there so that a save which merged into the old object would show up in the
    // text.
    store(R"({"ui_scale":1.25,"other":3})");
    conf::set({c.scale});
    EXPECT_EQ(stored(), c.text);
    EXPECT_EQ(conf::get().ui_scale, c.scale);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

// A save renames a complete file over the old one: a reader keeps the old
// content, and config.json never exists half-written, not even for a moment.
TEST_F(SettingsFile, SavingReplacesTheFileAsAWholeUnderAnOpenReader)
{
  const std::string old = R"({"ui_scale":1.25,"other":3})";
  store(old);
  // Opened before the save, so it keeps hold of the old file even after the name points to a new
  // one.
  std::ifstream reader(folder() / "config.json", std::ios::binary);
  // Without the non-blocking flag the read loop below would wait forever once the queue is empty.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch is on the folder, since a rename into place is reported there together with the new
  // name.
  ASSERT_GE(::inotify_add_watch(watch, folder().c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO), 0);

  conf::set({2.0f});

  // What happened to config.json itself during the save, in order.
  std::vector<uint32_t> changes;
  alignas(inotify_event) char events[4096];
  for (ssize_t size; (size = ::read(watch, events, sizeof events)) > 0;)
    for (ssize_t at = 0; at < size;)
    {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->len > 0 && std::string(event->name) == "config.json")
        changes.push_back(event->mask);
      // The length counts the padding after the name, so this step lands on the next event's
      // header.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  ::close(watch);
  EXPECT_EQ(changes, std::vector<uint32_t>{IN_MOVED_TO}) << "config.json is only ever renamed into place";

  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()), old)
    << "the open reader still reads the old file whole";
  EXPECT_EQ(stored(), R"({"ui_scale":2.0})");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, FolderFollowsTheEnvironment)
{
  const fs::path viaHome = root / "home" / ".config" / "Kelderan" / "Vantorel";
  struct Case
  {
    const char* xdg; // nullptr: unset
    std::string home;
    fs::path dir;
  } cases[] = {
    {nullptr, (root / "home").string(), viaHome},
    {nullptr, (root / "home").string() + "/", viaHome},
    {"relative/xdg", (root / "home").string(), viaHome},
    {"", (root / "home").string(), viaHome},
  };
  for (const Case& c : cases)
  {
    if (c.xdg)
      ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", c.home.c_str(), 1);
    // Normalizing removes the double slash that a HOME ending in a slash can leave in the path.
    EXPECT_EQ(conf::get_config_dir_path().lexically_normal(), c.dir.lexically_normal()) << c.home;
    EXPECT_EQ(conf::get_config_file_path().filename(), "config.json");
  }
}

TEST_F(SettingsFile, WithoutAUsableFolderNothingIsWritten)
{
  ::unsetenv("XDG_CONFIG_HOME");
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"})
  {
    if (home)
      ::setenv("HOME", home, 1);
    else
      ::unsetenv("HOME");
    const fs::path cwd = fs::current_path();
    // A relative path used by mistake would now leave an entry in the empty root, where the count
    // below finds it.
    fs::current_path(root);
    EXPECT_TRUE(conf::get_config_dir_path().empty());
    conf::set({2.0f});
    EXPECT_EQ(conf::get().ui_scale, 1.0f);
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 0);
    // The working folder must move back out before TearDown deletes root.
    fs::current_path(cwd);
  }
}

TEST_F(SettingsFile, UnwritableFolderIsSilent)
{
  // A file where the folder should be: neither reading nor writing can use it.
  fs::create_directories(root / "xdg" / "Kelderan");
  std::ofstream(root / "xdg" / "Kelderan" / "Vantorel") << "x";
  conf::set({2.0f});
  EXPECT_EQ(conf::get().ui_scale, 1.0f);
}
