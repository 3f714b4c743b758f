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
