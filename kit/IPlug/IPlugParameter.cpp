/*
 * Holds a parameter's plain value and converts it to and from the normalised range and text. Both
 * Init calls set type, range and step before they call Constrain, which reads them, and then store
 * the constrained default as the value. Conversions in either direction pass through Constrain,
 * while StringToValue hands back the typed number as it stands.
 */
#include "IPlugParameter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace iplug
{

namespace
{
// Decimals needed to show a value of this step: 2 for 0.01, 0 for 1.
int decimals_of_step(double step)
{
  double scaled = step;
  // Multiplies by ten until the step is whole within a small tolerance for binary rounding: 0.25,
  // 2.5, 25 gives 2 decimals.
  for (int decimals = 0; decimals < 6; ++decimals, scaled *= 10.0)
  {
    if (std::fabs(scaled - std::round(scaled)) < 1e-9)
      return decimals;
  }
  return 6;
}

bool is_zero_text(const char* text)
{
  for (const char* c = text; *c; ++c)
  {
    if (*c != '-' && *c != '0' && *c != '.')
      return false;
  }
  return true;
}

const char* skip_blanks(const char* text)
{
  while (*text == ' ' || *text == '\t')
    ++text;
  return text;
}
} // namespace

double IParam::ShapeLinear::ToNormalized(double value, double min, double max)
{
  return (value - min) / (max - min);
}

double IParam::ShapeLinear::FromNormalized(double normalized, double min, double max)
{
  return min + normalized * (max - min);
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                        const char* label)
{
  mType = kTypeDouble;
  mName = name;
  mLabel = label;
  mMin = minVal;
  mMax = maxVal;
  mStep = step;
  mDisplayPrecision = decimals_of_step(step);
  mDisplayTexts.clear();
  mDefault = Constrain(defaultVal);
  SetToDefault();
}

void IParam::InitEnum(const char* name, int defaultVal, std::initializer_list<const char*> listItems)
{
  mType = kTypeEnum;
  mName = name;
  mLabel.clear();
  mMin = 0.0;
  // Each item's value is its index, so three items give the range 0 to 2.
  mMax = static_cast<double>(std::max<int>(static_cast<int>(listItems.size()) - 1, 0));
  mStep = 1.0;
  mDisplayPrecision = 0;
  mDisplayTexts.clear();
  int value = 0;
  for (const char* item : listItems)
    SetDisplayText(value++, item);
  mDefault = Constrain(defaultVal);
  SetToDefault();
}

double IParam::Constrain(double value) const
{
  // Must come before the clamp: comparisons with NaN are false, so std::clamp would let it
  // through.
  if (std::isnan(value))
    return mDefault;
  // Only lists snap to the step. For a double the step just sets the decimals shown, so 0.123 with
  // a step of 0.01 stays 0.123.
  if (GetStepped())
    value = std::round(value / mStep) * mStep;
  return std::clamp(value, mMin, mMax);
}

double IParam::ToNormalized(double value) const
{
  return std::clamp(ShapeLinear::ToNormalized(Constrain(value), mMin, mMax), 0.0, 1.0);
}

double IParam::FromNormalized(double normalized) const
{
  // For a list of three, 0.4 maps to 0.8 and is rounded to item 1.
  return Constrain(ShapeLinear::FromNormalized(normalized, mMin, mMax));
}

int IParam::GetStepCount() const
{
  return GetStepped() ? static_cast<int>(std::lround(GetRange() / mStep)) : 0;
}

void IParam::SetDisplayText(double value, const char* text)
{
  mDisplayTexts.emplace_back(value, text);
}

const char* IParam::GetDisplayText(double value) const
{
  for (const auto& [textValue, text] : mDisplayTexts)
  {
    if (textValue == value)
      return text.c_str();
  }
  return "";
}

void IParam::GetDisplay(double value, bool normalized, std::string& display, bool withDisplayText) const
{
  if (normalized)
    value = FromNormalized(value);

  if (withDisplayText)
  {
    const char* text = GetDisplayText(value);
    // An empty text counts as no text, and the number is shown instead.
    if (*text)
    {
      display = text;
      return;
    }
  }

  // snprintf cuts longer output to fit. The explicit round takes halves away from zero, so 2.5
  // shows as 3, where the format alone would give 2.
  char buffer[64];
  if (mDisplayPrecision == 0)
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(value));
  else
    std::snprintf(buffer, sizeof buffer, "%.*f", mDisplayPrecision, value);
  // "-0.00" and "-0" read as zero.
  const char* shown = (buffer[0] == '-' && is_zero_text(buffer)) ? buffer + 1 : buffer;
  display = shown;
}

bool IParam::StringToValue(const char* text, double& value) const
{
  const char* start = skip_blanks(text);
  for (const auto& [textValue, displayText] : mDisplayTexts)
  {
    // Texts are tried before numbers and must match to the end, including case and trailing
    // blanks.
    if (displayText == start)
    {
      value = textValue;
      return true;
    }
  }

  char* end = nullptr;
  const double parsed = std::strtod(start, &end);
  if (end == start)
    return false;
  const char* rest = skip_blanks(end);
  // With the label "dB", "-6 dB" leaves nothing after the label and is accepted, while "-6 dBx"
  // leaves "x" and is refused. On failure value is left untouched.
  if (!mLabel.empty() && std::strncmp(rest, mLabel.c_str(), mLabel.size()) == 0)
    rest = skip_blanks(rest + mLabel.size());
  if (*rest != '\0' || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

} // namespace iplug
