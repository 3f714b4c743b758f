#pragma once

// A test with an X server of its own and a host window at the editor's size, with the host's
// frame and run loop; skipped where Xvfb cannot run.

#include <memory>

#include <gtest/gtest.h>

#include "EditorHost.h"

namespace x11test
{
class XvfbWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!xserver.spawned())
      GTEST_SKIP() << "no Xvfb on this machine";
    ASSERT_FALSE(xserver.display().empty()) << "Xvfb did not start";
    window = std::make_unique<host::HostWindow>(1280, 234);
    d = window->display();
  }
  void TearDown() override { window.reset(); }
  // For a fixture that adds to SetUp: whether this one skipped or failed, leaving no window.
  bool SetUpStopped() const { return IsSkipped() || HasFatalFailure(); }

  // The embedded editor window, 0 when there is none.
  unsigned long Child() const { return window->child(); }
  // One turn of the host's loop.
  void Turn() { window->turn(*frame); }

  host::XServer xserver;
  std::unique_ptr<host::HostWindow> window;
  Display* d = nullptr;
  Steinberg::IPtr<host::EditorFrame> frame = Steinberg::owned(new host::EditorFrame);
};
} // namespace x11test
