/*
 * Checks how parameter values travel between the plug-in side and the editor side of a delegate. A
 * recording subclass overrides the hooks and notes what arrives; the tests then restore state,
 * send a value as the editor would, or open and close the window, and compare the notes.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "IPlugEditorDelegate.h"

namespace
{
// Records what reaches the editor-side hooks.
class RecordingDelegate : public iplug::IEditorDelegate
{
public:
  RecordingDelegate() : IEditorDelegate(3)
  {
    for (int i = 0; i < NParams(); ++i)
      GetParam(i)->InitDouble("p", 0.0, 0.0, 4.0, 1.0);
  }

  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override
  {
    delegated.emplace_back(paramIdx, value);
    EXPECT_TRUE(normalized);
    // Passing the call on keeps the base class's own handling in play; the override only listens.
    IEditorDelegate::SendParameterValueFromDelegate(paramIdx, value, normalized);
  }
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override { changes.emplace_back(paramIdx, source); }
  void OnUIOpen() override { ++opened; }
  void OnUIClose() override { ++closed; }

  std::vector<std::pair<int, double>> delegated;
  std::vector<std::pair<int, iplug::EParamSource>> changes;
  int opened = 0;
  int closed = 0;
};
} // namespace

TEST(IEditorDelegate, SourcesHaveTheirFixedNumbers)
{
  EXPECT_EQ(iplug::kReset, 0);
  EXPECT_EQ(iplug::kHost, 1);
  EXPECT_EQ(iplug::kPresetRecall, 2);
  EXPECT_EQ(iplug::kUI, 3);
  EXPECT_EQ(iplug::kDelegate, 4);
}

TEST(IEditorDelegate, RestoreStateSendsEveryNormalisedValueThenReportsDelegateSource)
{
  RecordingDelegate d;
  d.GetParam(1)->Set(1.0);
  d.GetParam(2)->Set(4.0);
  d.OnRestoreState();
  // Parameter 0 was never set but is sent too, so an editor gets the full set in index order.
  const std::vector<std::pair<int, double>> values = {{0, 0.0}, {1, 0.25}, {2, 1.0}};
  EXPECT_EQ(d.delegated, values);
  ASSERT_EQ(d.changes.size(), 3u);
  for (const auto& change : d.changes)
    EXPECT_EQ(change.second, iplug::kDelegate);
}

TEST(IEditorDelegate, EditorCallsReachTheHooks)
{
  RecordingDelegate d;
  d.SendParameterValueFromUI(2, 0.5);
  ASSERT_EQ(d.changes.size(), 1u);
  EXPECT_EQ(d.changes[0], std::make_pair(2, iplug::kUI));

  // There is no editor to return here, yet the open and close hooks must still run once each.
  EXPECT_EQ(d.OpenWindow(nullptr), nullptr);
  d.CloseWindow();
  EXPECT_EQ(d.opened, 1);
  EXPECT_EQ(d.closed, 1);
}
