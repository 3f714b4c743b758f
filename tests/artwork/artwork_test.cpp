// The bitmaps the build draws for the editor: sizes the layout relies on, frames that
// change, and resolution variants that show one picture.
#include "Image.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>

extern char** environ;

namespace
{

struct Size
{
  int width, height;
};

TEST(Artwork, FilesHaveTheirPixelSizes)
{
  const struct
  {
    const char* file;
    Size pixels;
  } cases[] = {
    {"knob.png", {60, 75 * 63}},      {"knob@2x.png", {120, 150 * 63}}, {"switch.png", {24, 60 * 2}},
    {"switch@2x.png", {48, 120 * 2}}, {"toggle.png", {28, 40 * 2}},     {"toggle@2x.png", {56, 80 * 2}},
    {"bg.png", {2560, 468}},          {"bg@2x.png", {5120, 936}},       {"bg_50.png", {1280, 234}},
    {"bg_50@2x.png", {2560, 468}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.file);
    const Image image = loadPng(c.file);
    EXPECT_EQ(image.width, c.pixels.width);
    EXPECT_EQ(image.height, c.pixels.height);
  }
}

struct Strip
{
  const char* file;
  int frames;
  Size control; // the layout rectangle whose proportions the frame must keep, in units
};

const Strip kStrips[] = {
  {"knob.png", 63, {60, 75}},  {"knob@2x.png", 63, {60, 75}},  // the knob row
  {"switch.png", 2, {24, 60}}, {"switch@2x.png", 2, {24, 60}}, // LFO Phase
  {"toggle.png", 2, {28, 40}}, {"toggle@2x.png", 2, {28, 40}}, // sync switches, Soft Clip
};

// The kit draws a frame as wide as its control with the frame's own aspect.
TEST(Artwork, FramesKeepTheirControlsProportions)
{
  for (const Strip& s : kStrips)
  {
    SCOPED_TRACE(s.file);
    const Image image = loadPng(s.file);
    ASSERT_GT(image.height, 0);
    EXPECT_EQ(image.height % s.frames, 0);
    const int frameHeight = image.height / s.frames;
    EXPECT_EQ(image.width * s.control.height, frameHeight * s.control.width);
  }
  // State (16 x 60) shares the switch strip with LFO Phase and must not spill below its own.
  const Image sw = loadPng("switch.png");
  ASSERT_GT(sw.width, 0);
  EXPECT_LE(16.0 * (sw.height / 2) / sw.width, 60.0);
}

TEST(Artwork, EveryFrameDiffersFromTheNext)
{
  for (const Strip& s : kStrips)
  {
    SCOPED_TRACE(s.file);
    const Image image = loadPng(s.file);
    ASSERT_GT(image.height, 0);
    const int frameHeight = image.height / s.frames;
    for (int i = 0; i + 1 < s.frames; ++i)
      EXPECT_NE(image.rows(i * frameHeight, frameHeight).pixels, image.rows((i + 1) * frameHeight, frameHeight).pixels)
        << "frames " << i + 1 << " and " << i + 2;
    const double firstToLast =
      meanDifference(image.rows(0, frameHeight), image.rows((s.frames - 1) * frameHeight, frameHeight));
    EXPECT_GT(firstToLast, 1.0) << "the first and the last frame look alike";
  }
}

// The kit shows frame 1 at the lowest value and the last at the highest, so the pointer
// must start lower left and turn clockwise to lower right.
TEST(Artwork, KnobPointerTurnsClockwiseWithTheValue)
{
  const Image strip = loadPng("knob.png");
  ASSERT_EQ(strip.height, 75 * 63);
  const double centreX = 30.0, centreY = 30.0; // the knob's middle in its 60 x 75 frame
  double previous = -1e9;
  for (int frame = 0; frame < 63; ++frame)
  {
    SCOPED_TRACE(frame + 1);
    // Only the pointer is this bright inside the knob; the scale lies further out.
    Image knob = strip.rows(frame * 75, 75);
    for (int y = 0; y < knob.height; ++y)
      for (int x = 0; x < knob.width; ++x)
        if (std::hypot(x + 0.5 - centreX, y + 0.5 - centreY) > 21.0)
          knob.pixels[y * knob.width + x] = 0;
    double x, y;
    ASSERT_TRUE(brightCentroid(knob, 200, x, y));
    const double clockwiseFromUp = std::atan2(x - centreX, centreY - y) * 180.0 / M_PI;
    EXPECT_GT(clockwiseFromUp, previous);
    previous = clockwiseFromUp;
    const double expected = -135.0 + 270.0 * frame / 62;
    EXPECT_NEAR(clockwiseFromUp, expected, 6.0);
  }
}

// Frame 2 is the parameter's value 1: State On, LFO Phase In Phase, a sync or Soft Clip on.
TEST(Artwork, TwoFrameStripsShowOnInTheSecondFrame)
{
  const Image lever = loadPng("switch.png");
  ASSERT_EQ(lever.height, 120);
  double offX, offY, onX, onY;
  ASSERT_TRUE(brightCentroid(lever.rows(0, 60), 200, offX, offY));
  ASSERT_TRUE(brightCentroid(lever.rows(60, 60), 200, onX, onY));
  EXPECT_GT(offY, 30.0) << "off: lever down";
  EXPECT_LT(onY, 30.0) << "on: lever up";

  const Image toggle = loadPng("toggle.png");
  ASSERT_EQ(toggle.height, 80);
  double x, y;
  EXPECT_FALSE(brightCentroid(toggle.rows(0, 14), 200, x, y)) << "off: lamp dark";
  EXPECT_TRUE(brightCentroid(toggle.rows(40, 14), 200, x, y)) << "on: lamp lit";
}

// Same picture at twice the pixels: halving the larger must give back the smaller, up to
// the antialiasing of edges.
TEST(Artwork, LargerVariantsShowTheSamePicture)
{
  const struct
  {
    const char* smaller;
    const char* larger;
  } cases[] = {
    {"knob.png", "knob@2x.png"}, {"switch.png", "switch@2x.png"}, {"toggle.png", "toggle@2x.png"},
    {"bg_50.png", "bg.png"},     {"bg.png", "bg@2x.png"},         {"bg_50.png", "bg_50@2x.png"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.smaller) + " vs " + c.larger);
    const Image small = loadPng(c.smaller);
    const Image halved = loadPng(c.larger).halved();
    ASSERT_EQ(small.width, halved.width);
    ASSERT_EQ(small.height, halved.height);
    EXPECT_LT(meanDifference(small, halved), 1.2);
  }
}

// A hole in the background would show the black panel beneath it.
TEST(Artwork, BackgroundsAreOpaque)
{
  for (const char* file : {"bg.png", "bg@2x.png", "bg_50.png", "bg_50@2x.png"})
  {
    SCOPED_TRACE(file);
    const Image image = loadPng(file);
    ASSERT_FALSE(image.pixels.empty());
    size_t seeThrough = 0;
    for (uint32_t p : image.pixels)
      seeThrough += (p >> 24) != 0xFF;
    EXPECT_EQ(seeThrough, 0u);
  }
}

// Runs the generator with these arguments, its error output discarded: its exit status, -1 if it did not run or exit.
int runGenerator(const std::string& folder, const char* labelFont, const char* titleFont)
{
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = MAKE_ARTWORK;
  std::string out = folder, label = labelFont, title = titleFont;
  char* argv[] = {program.data(), out.data(), label.data(), title.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

TEST(Artwork, GeneratorFailsWithoutItsFonts)
{
  EXPECT_GT(runGenerator(::testing::TempDir() + "artwork_out", "/no/such/font.ttf", "/no/such/font.ttf"), 0);
}

} // namespace
