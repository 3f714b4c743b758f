/*
 * Checks what a VST3 host can learn and set about the plug-in without processing audio: the
 * parameter list, conversions between values and texts, value limits, buses, latency and offered
 * interfaces. The fixture gives each test a fresh instance, and the tests call its controller,
 * component and processor interfaces and compare the answers with tables. Position carries meaning
 * in the main table, because a row's index is also the parameter id. Most value checks work on
 * normalized values from 0 to 1; the constraint test reads the plain value back through the
 * instance.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "VstHost.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstunits.h"

using namespace host;

namespace
{

// The instance is built from the module, so the module must be declared first; it is then also
// destroyed last.
class Parameters : public ::testing::Test
{
protected:
  Module module;
  Instance plugin{module};
  IEditController* controller() { return plugin.controller(); }

  // A failed conversion is reported without ending the test, so the caller's own text comparison
  // still runs.
  std::string text(ParamID id, ParamValue normalized)
  {
    String128 string{};
    EXPECT_EQ(controller()->getParamStringByValue(id, normalized, string), kResultTrue);
    return ascii(string);
  }
};

struct Expected
{
  const char* title;
  const char* units;
  // Zero marks a continuous parameter; a count of n marks a list of n + 1 values, so 3 gives four
  // Sample Rate choices.
  int32 stepCount;
  // The plain default mapped onto its range: -12 dB within -24 to 24 is 12 / 48 = 0.25. For a list
  // it is index / stepCount, such as 18 / 30 = 0.6.
  double defaultNormalized;
};

// As the host lists them after the bypass, ids 0 to 25.
const Expected kExpected[] = {
  {"Input Gain", "dB", 0, 0.25},
  {"Output Gain", "dB", 0, 0.75},
  {"Sample Rate", "", 3, 2.0 / 3.0},
  {"LFO Phase", "", 1, 1.0},
  {"LFO S&H Rate", "", 0, 0.0},
  {"LFO Rate", "", 0, 28.0 / 99.0},
  {"LFO Width", "", 0, 81.18 / 99.0},
  {"LFO Center", "", 0, (10.0 + 99.0) / 198.0},
  {"Feedback", "", 0, (80.0 + 99.0) / 198.0},
  {"Notch Depth", "", 0, 1.0},
  {"Delay Left Time", "ms", 0, 707.0 / 1600.0},
  {"Delay Right Time", "ms", 0, 372.0 / 1600.0},
  {"Delay Feedback", "", 0, (20.0 + 99.0) / 198.0},
  {"Dry / Wet", "", 0, 30.0 / 99.0},
  {"State", "", 1, 1.0},
  {"Delay Left Sync", "", 1, 0.0},
  {"Delay Right Sync", "", 1, 0.0},
  {"LFO S&H Sync", "", 1, 0.0},
  {"LFO Rate Sync", "", 1, 0.0},
  {"Soft Clip", "", 1, 0.0},
  {"Delay Left Time", "", 30, 0.6},
  {"Delay Right Time", "", 30, 0.4},
  {"LFO Rate", "", 31, 12.0 / 31.0},
  {"LFO S&H Rate", "", 31, 26.0 / 31.0},
  {"LFO S&H Phase Offset", "deg", 0, 0.0},
  {"LFO Phase Offset", "deg", 0, 0.0},
};
} // namespace

TEST_F(Parameters, HostSeesBypassFirstThenTheTwentySix)
{
  // A wrong count ends the test here, before the loop asks for entries that may not exist.
  ASSERT_EQ(controller()->getParameterCount(), 27);

  ParameterInfo bypass{};
  ASSERT_EQ(controller()->getParameterInfo(0, bypass), kResultTrue);
  EXPECT_EQ(bypass.id, 0x10000u);
  EXPECT_EQ(ascii(bypass.title), "Bypass");
  // The SDK's kIsBypass (0x10000), kIsList (8) and kCanAutomate (1) combined.
  EXPECT_EQ(bypass.flags, 0x10009);
  EXPECT_EQ(bypass.stepCount, 1);
  EXPECT_EQ(bypass.unitId, kRootUnitId);
  EXPECT_EQ(text(0x10000, 0.0), "off");
  EXPECT_EQ(text(0x10000, 1.0), "on");

  // The bypass holds host index 0, so the parameter with id i is found at index i + 1.
  for (int32 i = 0; i < 26; ++i)
  {
    ParameterInfo info{};
    ASSERT_EQ(controller()->getParameterInfo(i + 1, info), kResultTrue);
    const Expected& e = kExpected[i];
    EXPECT_EQ(info.id, static_cast<ParamID>(i));
    EXPECT_EQ(ascii(info.title), e.title) << i;
    EXPECT_EQ(ascii(info.units), e.units) << i;
    EXPECT_EQ(info.stepCount, e.stepCount) << i;
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, e.defaultNormalized) << i;
    // A new instance must already stand at its default, not merely report it.
    EXPECT_DOUBLE_EQ(controller()->getParamNormalized(i), e.defaultNormalized) << i;
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate | (e.stepCount ? ParameterInfo::kIsList : 0)) << i;
    EXPECT_EQ(info.unitId, kRootUnitId);
  }
}

TEST_F(Parameters, ValueTextsBothWays)
{
  // List values go to the nearest index: with one step, 0.5 reads as In Phase and 0.49 as Out of
  // Phase. The phase offset text leaves its unit out, so 0.25 of 360 degrees reads 90.
  struct Case
  {
    ParamID id;
    double normalized;
    const char* text;
  } cases[] = {
    {0, 0.25, "-12.00"},
    {0, 0.5, "0.00"},
    {2, 2.0 / 3.0, "35.7 kHz (DP/4)"},
    {2, 0.0, "Host"},
    {3, 0.5, "In Phase"},
    {3, 0.49, "Out of Phase"},
    {10, 707.0 / 1600.0, "707.00"},
    {20, 0.6, "3/8"},
    {22, 12.0 / 31.0, "2/1"},
    {23, 26.0 / 31.0, "1/8"},
    {25, 0.25, "90"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(c.id, c.normalized), c.text) << c.id << " " << c.normalized;

  // Typed text may carry a unit, and numbers beyond the range stop at its limit: "-6 dB" gives 18
  // / 48 = 0.375, while "100" is held at 24 and gives 1.0.
  struct Typed
  {
    ParamID id;
    const char* text;
    double normalized;
  } typed[] = {
    {0, "0", 0.5},         {0, "-6 dB", 0.375}, {0, "100", 1.0},      {2, "44.1 kHz (ASR-10)", 1.0 / 3.0},
    {14, "Bypassed", 0.0}, {20, "3/8", 0.6},    {24, "180 deg", 0.5},
  };
  for (const Typed& t : typed)
  {
    String128 string{};
    UString(string, 128).fromAscii(t.text);
    // No valid result is negative, so a call that reports success without writing a value fails
    // the comparison below.
    ParamValue normalized = -1.0;
    EXPECT_EQ(controller()->getParamValueByString(t.id, string, normalized), kResultTrue) << t.text;
    EXPECT_DOUBLE_EQ(normalized, t.normalized) << t.text;
  }
  String128 nonsense{};
  UString(nonsense, 128).fromAscii("loud");
  ParamValue normalized = 0.0;
  EXPECT_EQ(controller()->getParamValueByString(0, nonsense, normalized), kResultFalse);
}

TEST_F(Parameters, HostValuesAreConstrainedPlainValues)
{
  // Range limits hold 1.5 and -1.0 at the ends, lists round (0.5 * 3 = 1.5 becomes 2), and NaN
  // becomes the default.
  struct Case
  {
    ParamID id;
    double normalized;
    double plain;
  } cases[] = {
    {19, 0.5, 1.0}, {19, 0.49, 0.0}, {2, 0.5, 2.0}, {0, 1.5, 24.0}, {0, -1.0, -24.0}, {0, std::nan(""), -12.0},
  };
  for (const Case& c : cases)
  {
    // Values that need correcting still return success, so only the plain value shows the
    // correction.
    EXPECT_EQ(controller()->setParamNormalized(c.id, c.normalized), kResultOk);
    EXPECT_EQ(plugin.plain(c.id), c.plain) << c.id << " " << c.normalized;
  }
  // Feedback runs from -99 to 99: (0 + 99) / 198 = 0.5, and 0.25 * 198 - 99 = -49.5.
  EXPECT_DOUBLE_EQ(controller()->plainParamToNormalized(8, 0.0), 0.5);
  EXPECT_DOUBLE_EQ(controller()->normalizedParamToPlain(8, 0.25), -49.5);
}

TEST_F(Parameters, BusesLatencyAndWhatIsNotThere)
{
  IComponent* component = plugin.component();
  EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
  EXPECT_EQ(component->getBusCount(kEvent, kOutput), 0);
  BusInfo info{};
  ASSERT_EQ(component->getBusInfo(kAudio, kInput, 0, info), kResultTrue);
  EXPECT_EQ(ascii(info.name), "Input");
  EXPECT_EQ(info.channelCount, 2);
  ASSERT_EQ(component->getBusInfo(kAudio, kOutput, 0, info), kResultTrue);
  EXPECT_EQ(ascii(info.name), "Output");
  EXPECT_EQ(info.channelCount, 2);

  SpeakerArrangement monoIn = SpeakerArr::kMono, stereo = SpeakerArr::kStereo, mono = SpeakerArr::kMono;
  // The mono output is what gets refused; the same mono input with a stereo output is accepted
  // next.
  EXPECT_EQ(plugin.processor()->setBusArrangements(&monoIn, 1, &mono, 1), kResultFalse);
  EXPECT_EQ(plugin.processor()->setBusArrangements(&monoIn, 1, &stereo, 1), kResultTrue);
  EXPECT_EQ(plugin.processor()->canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(plugin.processor()->canProcessSampleSize(kSample64), kResultTrue);
  EXPECT_EQ(plugin.processor()->canProcessSampleSize(7), kResultFalse);

  EXPECT_EQ(plugin.processor()->getLatencySamples(), 13u);
  EXPECT_EQ(plugin.processor()->getTailSamples(), kInfiniteTail);

  FUnknownPtr<IProcessContextRequirements> requirements(plugin.component());
  ASSERT_TRUE(requirements);
  // Compared for equality, so one request too many fails just like a missing one.
  EXPECT_EQ(requirements->getProcessContextRequirements(), IProcessContextRequirements::kNeedTempo |
                                                             IProcessContextRequirements::kNeedProjectTimeMusic |
                                                             IProcessContextRequirements::kNeedTransportState);

  EXPECT_FALSE(FUnknownPtr<IUnitInfo>(plugin.component()));
  // No restart was asked for before the host gave a handler.
  EXPECT_TRUE(plugin.handler().restarts.empty());
}
