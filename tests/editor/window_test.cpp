// The built bundle's editor in a real X11 window, opened as a VST3 host opens it, under an Xvfb
// started here, and driven with real pointer events.
#include <cairo.h>
#include <dirent.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "VstHost.h"
#include "XvfbWindowTest.h"

// Last: X11's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

using namespace host;

namespace
{
// These indices are also the ids in the handler's records, as in "begin 0" and "perform 19".
constexpr int kInputGain = 0;
constexpr int kSoftClip = 19;

// The count includes the two dot entries and the descriptor opendir itself uses, so only the
// difference between two calls has a meaning. It is 0 if the folder cannot be opened.
int OpenDescriptors()
{
  int n = 0;
  if (DIR* dir = opendir("/proc/self/fd"))
  {
    while (readdir(dir))
      ++n;
    closedir(dir);
  }
  return n;
}

class EditorWindow : public x11test::XvfbWindowTest
{
protected:
  void SetUp() override
  {
    XvfbWindowTest::SetUp();
    // A return inside the base's SetUp does not end this one, so the stop has to be checked before
    // the bundle is loaded.
    if (SetUpStopped())
      return;
    Load(VANTOREL_BUNDLE_PATH);
  }
  void Load(const std::string& bundle)
  {
    // The instance runs code from the module, so it has to go before the assignment below destroys
    // the old module.
    instance.reset();
    module = std::make_unique<Module>(bundle);
    instance = std::make_unique<Instance>(*module);
  }
  void TearDown() override
  {
    instance.reset();
    module.reset();
    XvfbWindowTest::TearDown();
  }

  IPlugView* Open() { return window->openEditor(*instance->controller(), *frame); }
  void Close(IPlugView* view) { window->closeEditor(view); }
  // XTest takes screen positions, while Pixel() takes window positions. The tests use the same
  // numbers for both, which holds as long as the editor window sits at the screen's origin.
  void Move(int x, int y)
  {
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    Turn();
  }
  void Button(bool down)
  {
    XTestFakeButtonEvent(d, 1, down ? True : False, CurrentTime);
    Turn();
  }
  // The window's pixels as a PNG under the build folder.
  void Screenshot(Window w, const std::string& name)
  {
    XWindowAttributes attrs;
    XGetWindowAttributes(d, w, &attrs);
    XImage* image = XGetImage(d, w, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, attrs.width, attrs.height);
    unsigned char* data = cairo_image_surface_get_data(png);
    // The stride is in bytes and may exceed four times the width, so a row is found with the byte
    // pointer before the cast to 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < attrs.height; ++y)
      for (int x = 0; x < attrs.width; ++x)
        reinterpret_cast<uint32_t*>(data + y * stride)[x] = static_cast<uint32_t>(XGetPixel(image, x, y));
    // Cairo has to be told that the pixels were written behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(png);
    std::filesystem::create_directories(EDITOR_RENDER_DIR);
    EXPECT_EQ(cairo_surface_write_to_png(png, (std::string(EDITOR_RENDER_DIR) + "/" + name).c_str()),
              CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
    XDestroyImage(image);
  }
  // Reads a single pixel. A failed read gives 0, the same value as black.
  unsigned long Pixel(Window w, int x, int y)
  {
    XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long p = image ? XGetPixel(image, 0, 0) : 0;
    if (image)
      XDestroyImage(image);
    return p;
  }

  // Members are destroyed in reverse order, so the instance must stay declared after the module it
  // came from.
  std::unique_ptr<Module> module;
  std::unique_ptr<Instance> instance;
};
} // namespace

TEST_F(EditorWindow, PointerEventsEditParametersThroughTheHostsComponentHandler)
{
  IPlugView* view = Open();
  ASSERT_NE(view, nullptr);
  // 1000 / 60 is 16.67 ms, cut to whole milliseconds.
  EXPECT_EQ(frame->interval(), 16u) << "60 frames per second";
  const Window child = Child();
  ASSERT_NE(child, 0u);
  EXPECT_NE(Pixel(child, 640, 100), 0u) << "the panel art, not the black backdrop";
  std::vector<std::string>& edits = instance->handler().edits;
  // Drops what the opening may have recorded, so the list holds just the edits made by the
  // pointer.
  edits.clear();

  // Press the Input Gain knob, drag it up in two steps, release.
  Move(119, 147);
  Button(true);
  Move(119, 137);
  Move(119, 127);
  Button(false);
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(edits.front(), "begin 0");
  EXPECT_EQ(edits.back(), "end 0");
  // The default of -12 dB in a range from -24 to 24 dB is 12 / 48 = 0.25.
  double last = 0.25;
  // Skips the begin and end entries. Adding 1 to i, rather than subtracting 1 from the unsigned
  // size, cannot wrap below zero.
  for (size_t i = 1; i + 1 < edits.size(); ++i)
  {
    double value = 0.0;
    ASSERT_EQ(std::sscanf(edits[i].c_str(), "perform 0 %lf", &value), 1) << edits[i];
    EXPECT_GT(value, last) << "moving up raises the value";
    last = value;
  }
  // The pointer is held at the press point: the two steps are 10 and 20 pixels up over a 75-unit knob, gearing 4.
  EXPECT_NEAR(last, 0.25 + 30.0 / 75.0 / 4.0, 1e-6);
  // 30 of 300 units add 0.1, so the value is 0.35, and 0.35 * 48 - 24 = -7.2 dB.
  EXPECT_NEAR(instance->plain(kInputGain), -7.2, 0.01);

  // Click the Soft Clip toggle.
  edits.clear();
  const unsigned long off = Pixel(child, 1165, 214);
  Move(1165, 214);
  Button(true);
  Button(false);
  EXPECT_EQ(edits, (std::vector<std::string>{"begin 19", "perform 19 1.000000", "end 19"}));
  EXPECT_EQ(instance->plain(kSoftClip), 1.0);
  EXPECT_NE(Pixel(child, 1165, 214), off) << "the toggle shows its other frame";

  Screenshot(child, "editor_window.png");
  Close(view);
  EXPECT_EQ(Child(), 0u);
  EXPECT_FALSE(frame->registered());
}

TEST_F(EditorWindow, OpeningAndClosing50TimesLeaksNoConnectionWindowOrMemory)
{
  // One opening goes before the measurements, so that memory and descriptors set up once and then
  // kept are not counted as growth.
  Close(Open());
  const int descriptors = OpenDescriptors();
  const size_t heap = mallinfo2().uordblks;
  for (int i = 0; i < 50; ++i)
  {
    IPlugView* view = Open();
    ASSERT_NE(view, nullptr) << "opening " << i;
    ASSERT_NE(Child(), 0u);
    Close(view);
    ASSERT_EQ(Child(), 0u) << "closing " << i;
  }
  EXPECT_EQ(OpenDescriptors(), descriptors) << "every display connection closed";
  EXPECT_FALSE(frame->registered());
  // Both totals are unsigned; they are made signed first because the heap may also have shrunk.
  const long grown = static_cast<long>(mallinfo2().uordblks) - static_cast<long>(heap);
  RecordProperty("heap_growth_bytes", static_cast<int>(grown));
  // Spread over 50 openings this leaves about 1310 bytes for each, so even a leak of 2 KB per
  // opening fails.
  EXPECT_LT(grown, 64 * 1024) << "bytes still allocated after 50 openings";
}

TEST_F(EditorWindow, ResourcesMissingFromTheBundleComeFromTheUsersSharedFolder)
{
  // A bundle holding only the module, and a home whose Music/Vantorel/Resources holds the files.
  const std::string work = std::string(EDITOR_WORK_DIR) + "/shared_resources";
  const std::string bundle = work + "/Bare.vst3", shared = work + "/home/Music/Vantorel/Resources";
  namespace fs = std::filesystem;
  // Files left by an earlier run could hide a failed lookup, so the folder is built anew.
  fs::remove_all(work);
  fs::create_directories(bundle + "/Contents/x86_64-linux");
  fs::create_directories(shared);
  fs::copy_file(VANTOREL_BUNDLE_PATH "/Contents/x86_64-linux/Vantorel.so",
                bundle + "/Contents/x86_64-linux/Vantorel.so");
  fs::copy(VANTOREL_BUNDLE_PATH "/Contents/Resources", shared);
  // The home folder is changed before the module is loaded, so the new instance cannot have looked
  // in the old one.
  setenv("HOME", (work + "/home").c_str(), 1);
  Load(bundle);
  IPlugView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(Pixel(Child(), 640, 100), 0u) << "the panel art from the shared folder";
  Close(view);

  // Found nowhere: the editor still opens, over its black panel.
  fs::remove_all(shared);
  // The same instance opens again, so the resources have to be looked up anew, and their absence
  // must not stop the view from opening.
  view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Pixel(Child(), 640, 100), 0u);
  Close(view);
}

TEST_F(EditorWindow, AStoredScaleOpensTheWindowAtThatSizeAndTheCloseStoresItAgain)
{
  const std::string settings = std::string(EDITOR_WORK_DIR) + "/stored_scale";
  const std::string file = settings + "/Kelderan/Vantorel/config.json";
  std::filesystem::remove_all(settings);
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file) << "{\"ui_scale\":1.5}";
  // The file and the variable are both in place before the bundle is loaded again, so the new
  // instance finds the stored scale.
  setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
  Load(VANTOREL_BUNDLE_PATH);
  IPlugView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(frame->resizes.empty()) << "the view asks the host for its scaled size";
  // 1280 * 1.5 = 1920 and 234 * 1.5 = 351.
  EXPECT_EQ(frame->resizes.back().getWidth(), 1920);
  EXPECT_EQ(frame->resizes.back().getHeight(), 351);
  XWindowAttributes attrs;
  XGetWindowAttributes(d, Child(), &attrs);
  EXPECT_EQ(attrs.width, 1920);
  Close(view);
  // The file is read only after the close, which is when the scale is stored.
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "{\"ui_scale\":1.5}");
}
