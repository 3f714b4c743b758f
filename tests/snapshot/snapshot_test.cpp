// The editor picture program: the whole editor at scale 1, whatever the user's settings hold.
#include <cairo.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReadFile.h"

namespace
{
namespace fs = std::filesystem;

std::string Quoted(const std::string& word)
{
  return "'" + word + "'";
}

// Runs the program with its error output discarded: its exit status, -1 if it did not exit.
int RenderEditor(const std::vector<std::string>& arguments, const fs::path& settingsFolder)
{
  std::string command = "XDG_CONFIG_HOME=" + Quoted(settingsFolder.string()) + " " + Quoted(RENDER_EDITOR);
  for (const std::string& argument : arguments)
    command += " " + Quoted(argument);
  const int status = std::system((command + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using testsupport::ReadFile;

// Spaced as the plug-in never writes it, so that a rewrite shows.
const char* const kStored = "{ \"ui_scale\": 2.0 }";

class Snapshot : public ::testing::Test
{
protected:
  // A work folder of each test's own, with a user settings file that keeps scale 2.
  void SetUp() override
  {
    work = fs::path(SNAPSHOT_WORK_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(work);
    settingsFile = work / "settings" / "Kelderan" / "Vantorel" / "config.json";
    fs::create_directories(settingsFile.parent_path());
    std::ofstream(settingsFile) << kStored;
    picture = work / "editor.png";
  }

  fs::path work, settingsFile, picture;
};
} // namespace

TEST_F(Snapshot, WritesTheWholeEditorAtScaleOneAndLeavesTheUsersSettings)
{
  ASSERT_EQ(RenderEditor({VANTOREL_RESOURCES_DIR, picture.string()}, work / "settings"), 0);
  cairo_surface_t* s = cairo_image_surface_create_from_png(picture.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 1280);
  EXPECT_EQ(cairo_image_surface_get_height(s), 234);
  // The panel art covers the black backdrop.
  const unsigned char* row = cairo_image_surface_get_data(s) + 100 * cairo_image_surface_get_stride(s);
  EXPECT_NE(reinterpret_cast<const uint32_t*>(row)[640] & 0xFFFFFF, 0u);
  cairo_surface_destroy(s);
  EXPECT_EQ(ReadFile(settingsFile), kStored);
}

TEST_F(Snapshot, AWrongCallFailsAndWritesNothing)
{
  const struct
  {
    const char* name;
    std::vector<std::string> arguments;
  } cases[] = {
    {"no arguments", {}},
    {"a folder without the editor's resources", {(work / "settings").string(), picture.string()}},
    {"a picture in a missing folder", {VANTOREL_RESOURCES_DIR, (work / "none" / "editor.png").string()}},
  };
  for (const auto& [name, arguments] : cases)
  {
    SCOPED_TRACE(name);
    EXPECT_GT(RenderEditor(arguments, work / "settings"), 0);
    const std::vector<fs::path> written(fs::directory_iterator(work), fs::directory_iterator{});
    EXPECT_EQ(written, std::vector<fs::path>{work / "settings"}) << "nothing written beside the settings";
  }
}
