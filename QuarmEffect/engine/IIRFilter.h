#pragma once

// Six second-order sections with four independent state slots each (slot =
// section * 4 + stream): 0 the 2 Hz high-pass at the host rate, 1 to 4 the
// eight-pole Chebyshev low-pass at 8x the host rate, 5 the +10 dB peak at
// half the chip rate.
struct IIRFilter
{
  static constexpr int kSections = 6;
  static constexpr int kStreams = 4;
  static constexpr int kSlots = kSections * kStreams;

  double pi;
  double a1[kSections];
  double a2[kSections];
  double b0[kSections];
  double b1[kSections];
  double b2[kSections];
  double x1[kSlots];
  double x2[kSlots];
  double y1[kSlots];
  double y2[kSlots];

  float processSample(int section, int stream, float x);
  void updateChebyshev(double fc, int poles, int firstSection);
  // Section 0: the 2 Hz high-pass at the host rate.
  void designHighPass(double hostRate);
  // Section 5: +10 dB at half the chip rate, run at the host rate.
  void designCorrection(double hostRate, double chipRate);
  void clearState();
};

// Inline: the engine runs it for every filtered sample at the host rate.
inline float IIRFilter::processSample(int section, int stream, float x)
{
  const int s = section;
  const int t = section * kStreams + stream;
  const double in = x;
  const double v = ((b0[s] * in + b1[s] * x1[t]) + b2[s] * x2[t]) - a1[s] * y1[t] - a2[s] * y2[t];
  const float y = static_cast<float>(v);
  x2[t] = x1[t];
  x1[t] = in;
  y2[t] = y1[t];
  y1[t] = y;
  return y;
}
