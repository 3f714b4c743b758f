// The editor view as a host gets it from the built bundle.
#include <gtest/gtest.h>

#include "VstHost.h"

using namespace host;

TEST(EditorView, TheBundleOffersAnX11ViewOfTheEditorsSizeThatTheHostCannotResize)
{
  Module module;
  Instance instance(module);
  EXPECT_EQ(instance.controller()->createView("no such view"), nullptr);
  IPlugView* view = instance.controller()->createView(ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
  ViewRect size;
  ASSERT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(size.getWidth(), 1280);
  EXPECT_EQ(size.getHeight(), 234);
  EXPECT_EQ(view->canResize(), kResultFalse);
  ViewRect proposal(0, 0, 100, 1000);
  view->checkSizeConstraint(&proposal);
  EXPECT_EQ(proposal.getWidth(), 640);
  EXPECT_EQ(proposal.getHeight(), 468);
  // No frame, hence no run loop: a clear refusal.
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(1), kPlatformTypeX11EmbedWindowID), kResultFalse);
  view->release();
}
