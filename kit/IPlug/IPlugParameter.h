#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace iplug
{

// One plug-in parameter: a plain value kept atomically, its range, step,
// default, texts and how it maps to the normalised 0..1 range hosts use.
class IParam
{
public:
  enum EParamType
  {
    kTypeNone,
    kTypeDouble,
    kTypeEnum
  };

  // The straight-line mapping between the plain range and 0..1.
  struct ShapeLinear
  {
    static double ToNormalized(double value, double min, double max);
    static double FromNormalized(double normalized, double min, double max);
  };

  IParam() = default;
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // Every parameter is in the root unit, mapped by ShapeLinear, its label shown as given.
  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "");
  void InitEnum(const char* name, int defaultVal, std::initializer_list<const char*> listItems);

  // Every value set is constrained: stepped values rounded to the step (half
  // away from zero), then clamped to the range; NaN takes the default.
  double Constrain(double value) const;
  void Set(double value) { mValue.store(Constrain(value)); }
  void SetNormalized(double normalized) { Set(FromNormalized(normalized)); }
  void SetToDefault() { mValue.store(mDefault); }

  double Value() const { return mValue.load(); }
  double GetNormalized() const { return ToNormalized(Value()); }

  // Constrained, mapped linearly and clamped to [0, 1].
  double ToNormalized(double value) const;
  double FromNormalized(double normalized) const;

  double GetDefault(bool normalized = false) const { return normalized ? ToNormalized(mDefault) : mDefault; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }
  bool GetStepped() const { return mType == kTypeEnum; }
  // Steps a host may offer: n - 1 for a list of n, 0 for a continuous value.
  int GetStepCount() const;

  const char* GetName() const { return mName.c_str(); }
  // The unit label, empty for lists.
  const char* GetLabel() const { return mLabel.c_str(); }

  void SetDisplayText(double value, const char* text);
  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  // The display text whose value equals value exactly, "" if there is none.
  const char* GetDisplayText(double value) const;

  // The value text shown to users: a matching display text, else the value
  // with the display precision's decimals, never with the sign of a zero.
  void GetDisplay(double value, bool normalized, std::string& display, bool withDisplayText = true) const;

  // Reads a text a user typed: a display text, or a number optionally followed
  // by the unit label. Gives the plain value, not yet constrained.
  bool StringToValue(const char* text, double& value) const;

private:
  EParamType mType = kTypeNone;
  std::string mName;
  std::string mLabel;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  int mDisplayPrecision = 0;
  std::atomic<double> mValue{0.0};
  std::vector<std::pair<double, std::string>> mDisplayTexts;
};

} // namespace iplug
