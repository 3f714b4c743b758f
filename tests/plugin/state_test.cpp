/*
 * Checks how the plug-in saves and restores its state: 26 plain parameter values as doubles in id
 * order, followed by a 32-bit bypass flag. Helpers build and read such byte blocks, so tests can
 * hand in damaged or unusual ones and compare what the processor stores, what the controller shows
 * and which latency is reported. The bypass needs care, since loading a state moves the
 * controller's value at once while the flag the processor saves changes only with a parameter
 * change from the host.
 */
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "VstHost.h"
#include "public.sdk/source/common/memorystream.h"

using namespace host;

namespace
{
// Plain values, not normalized ones, with the index equal to the parameter id; list parameters
// hold their index, such as 18.
const double kDefaults[26] = {-12, 12, 2, 1, 0, 28, 81.18, 10, 80, 99, 707, 372, 20,
                              30,  1,  0, 0, 0, 0,  0,     18, 12, 12, 26,  0,   0};
constexpr ParamID kBypassId = 0x10000;

std::vector<uint8_t> state_of(const std::vector<double>& values, int32 bypass)
{
  // 26 values give 26 * 8 + 4 = 212 bytes, without padding and in the machine's own byte order.
  std::vector<uint8_t> bytes(values.size() * 8 + 4);
  std::memcpy(bytes.data(), values.data(), values.size() * 8);
  std::memcpy(bytes.data() + values.size() * 8, &bypass, 4);
  return bytes;
}

double value_at(const std::vector<uint8_t>& state, int index)
{
  double value;
  // Copying the bytes avoids reading a double through an unsuitably aligned pointer. The index is
  // not checked, so the state must hold 8 * (index + 1) bytes.
  std::memcpy(&value, state.data() + 8 * index, 8);
  return value;
}

class State : public ::testing::Test
{
protected:
  Module module;
  Instance plugin{module};
  std::vector<double> defaults{std::begin(kDefaults), std::end(kDefaults)};
};
} // namespace

TEST_F(State, NewInstanceStateIsTheDefaultsAndAClearBypassFlag)
{
  const std::vector<uint8_t> state = plugin.getState();
  ASSERT_EQ(state.size(), 212u);
  // The double -12.0 in little-endian order, written out so that the byte order of saved states is
  // pinned down as well.
  const uint8_t head[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0xC0};
  EXPECT_EQ(std::memcmp(state.data(), head, 8), 0);
  EXPECT_EQ(state, state_of(defaults, 0));
  EXPECT_EQ(value_at(state, 6), 81.18);
}

TEST_F(State, LoadConstrainsValuesAndIgnoresTrailingBytes)
{
  std::vector<double> values = defaults;
  values[0] = 30.0; // Input Gain above its range
  values[1] = -1e9; // Output Gain below it
  values[3] = 1.5;  // a list value halfway
  values[2] = 2.5;  // Sample Rate halfway
  values[20] = 0.49;
  values[5] = std::numeric_limits<double>::quiet_NaN();
  // Infinity is not held at the range's end: Feedback goes to its default of 80, not to 99.
  values[8] = std::numeric_limits<double>::infinity();
  values[9] = -std::numeric_limits<double>::infinity();
  std::vector<uint8_t> bytes = state_of(values, 1);
  // Bytes after the flag must neither change the result nor make the load fail.
  bytes.insert(bytes.end(), 100, 0xFF);
  ASSERT_EQ(plugin.setState(bytes), kResultOk);

  std::vector<double> expected = defaults;
  expected[0] = 24.0;
  expected[1] = -24.0;
  expected[3] = 1.0;
  expected[2] = 3.0;
  expected[20] = 0.0;
  // Non-finite values load as the parameter's default.
  EXPECT_EQ(plugin.getState(), state_of(expected, 0)); // the audio side's bypass follows the host's next change
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(plugin.plain(i), expected[i]) << i;
  EXPECT_EQ(plugin.controller()->getParamNormalized(kBypassId), 1.0);
  EXPECT_EQ(plugin.processor()->getLatencySamples(), 13u);

  // Restored with the bypass flag off, the controller follows again.
  ASSERT_EQ(plugin.setState(state_of(defaults, 0)), kResultOk);
  EXPECT_EQ(plugin.controller()->getParamNormalized(kBypassId), 0.0);
}

TEST_F(State, ShortStateAppliesWholeValuesAndIsNotAccepted)
{
  // A flag of 7 counts as on, and the controller shows it as 1.0.
  ASSERT_EQ(plugin.setState(state_of(defaults, 7)), kResultOk);
  EXPECT_EQ(plugin.controller()->getParamNormalized(kBypassId), 1.0);

  std::vector<double> values(26, 0.0);
  values[0] = 6.0;
  values[2] = 0.0;
  std::vector<uint8_t> bytes = state_of(values, 0);
  // 29 bytes end inside the value with id 3. That value is 0 here but 1 by default, so applying
  // the cut-off part would be noticed.
  bytes.resize(8 * 3 + 5); // three whole values and part of a fourth
  EXPECT_EQ(plugin.setState(bytes), kResultFalse);

  std::vector<double> expected = defaults;
  expected[0] = 6.0;
  expected[1] = 0.0;
  expected[2] = 0.0;
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(plugin.plain(i), expected[i]) << i;
  // Without a flag in the data, the bypass set by the first load stays on.
  EXPECT_EQ(plugin.controller()->getParamNormalized(kBypassId), 1.0);
  EXPECT_EQ(plugin.processor()->getLatencySamples(), 1u);

  // 208 bytes: every value, no bypass flag.
  bytes = state_of(defaults, 0);
  // The result is a failure although all 26 values are applied, since only the flag is missing.
  bytes.resize(208);
  EXPECT_EQ(plugin.setState(bytes), kResultFalse);
  EXPECT_EQ(plugin.plain(0), -12.0);
  EXPECT_EQ(plugin.controller()->getParamNormalized(kBypassId), 1.0);
  EXPECT_EQ(plugin.setState({}), kResultFalse);
}

TEST_F(State, HostBypassIsStoredAndEditorStateCallsCarryNothing)
{
  ParameterChanges bypass;
  bypass.add(kBypassId, 1.0);
  float* none[2] = {nullptr, nullptr};
  // A block without frames still delivers its parameter changes, and this is how the processor's
  // own bypass flag gets set.
  ASSERT_EQ(plugin.process(none, none, 0, &bypass), kResultOk);
  EXPECT_EQ(plugin.getState(), state_of(defaults, 1));

  MemoryStream editorState;
  EXPECT_EQ(plugin.controller()->getState(&editorState), kResultOk);
  EXPECT_EQ(editorState.getSize(), 0);
  std::vector<uint8_t> other = state_of(std::vector<double>(26, 0.0), 0);
  MemoryStream incoming(other.data(), static_cast<TSize>(other.size()));
  EXPECT_EQ(plugin.controller()->setState(&incoming), kResultOk);
  // Both controller calls report success yet leave the parameters alone: the zeros offered would
  // have made Input Gain 0 instead of -12.
  EXPECT_EQ(plugin.controller()->setComponentState(&incoming), kResultOk);
  EXPECT_EQ(plugin.plain(0), -12.0);
}

TEST_F(State, StatesRoundTripBetweenInstances)
{
  std::vector<double> values = defaults;
  values[0] = -3.25;
  values[13] = 50.5;
  values[22] = 31.0;
  ASSERT_EQ(plugin.setState(state_of(values, 0)), kResultOk);
  Instance other(module);
  ASSERT_EQ(other.setState(plugin.getState()), kResultOk);
  // Compared byte for byte, so a save and load must not shift fractions such as -3.25 or the top
  // list index 31.
  EXPECT_EQ(other.getState(), state_of(values, 0));
}
