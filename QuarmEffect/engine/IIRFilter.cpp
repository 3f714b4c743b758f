/*
 * Computes the coefficients that processSample runs on, and clears its history. Every design
 * divides through by its leading denominator term, since the recursion has no place for one.
 * Coefficients are shared by a section's four streams, while history is separate for each. The
 * designs read the member pi, so it must be set before they are called.
 */
#include "IIRFilter.h"

#include <cmath>

void IIRFilter::updateChebyshev(double fc, int poles, int firstSection)
{
  const double n = poles;
  // asinh(1/eps) and acosh(1/eps) for a passband ripple of 0.2 dB.
  const double v = 2.23216455120896 * (1 / n);
  const double u = (1 / n) * 2.208589361847658;
  const double coshU = (std::exp(u) + std::exp(-u)) * 0.5;
  const double sinhV = (std::exp(v) - std::exp(-v)) * 0.5;
  const double coshV = (std::exp(v) + std::exp(-v)) * 0.5;
  if (poles < 2)
    return;

  // Bilinear transform with T = 2 tan(1/2), then a low-pass to low-pass warp.
  const double T = 1.092604979687581;
  const double T2 = 1.1937856416380992;
  const double twoT2 = 2.3875712832761984;
  for (int i = 0; i < poles / 2; i++)
  {
    // One section per conjugate pole pair: 8 poles from section 1 fill sections 1 to 4, with theta
    // at 1, 3, 5 and 7 sixteenths of pi.
    const int j = firstSection + i;
    const double theta = (i * pi) / n + pi / (2 * n);
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    // Dividing by coshU puts the -3 dB point at the cutoff, not the edge of the ripple.
    const double rp = (-c * sinhV) / coshU;
    const double ip = (s * coshV) / coshU;

    const double m = ip * ip + rp * rp;
    const double t1 = (rp * 4) * T;
    const double d = (4 - t1) + (m * T) * T;
    const double x0 = T2 / d;
    const double x1p = twoT2 / d;
    const double y1p = (8 - ((m + m) * T) * T) / d;
    const double y2p = ((-4 - t1) - (m * T) * T) / d;

    const double w = (2 * pi) * fc;
    // fc is a fraction of the sampling rate. At w = 1 K is 0, and the prototype passes through
    // unwarped.
    const double K = std::sin(0.5 - w / 2) / std::sin(w / 2 + 0.5);
    const double D = (K * y1p + 1) - (K * y2p) * K;
    // Negated because processSample subtracts the feedback terms.
    a1[j] = -((K * (K * y1p) + (2 * K + y1p)) - 2 * y2p * K) / D;
    a2[j] = -((-K * K - K * y1p) + y2p) / D;
    b0[j] = ((K * x0) * K + (x0 - K * x1p)) / D;
    b1[j] = (((K * x1p) * K + (x1p - 2 * x0 * K)) - 2 * x0 * K) / D;
    b2[j] = b0[j];
  }
}

void IIRFilter::designHighPass(double hostRate)
{
  const double w0 = (4 * pi) / hostRate; // 2 pi x 2 Hz
  const double s = std::sin(w0);
  const double c = std::cos(w0);
  const double alpha = s / 1.414; // Q about 1 / sqrt(2)
  const double a0 = alpha + 1;
  a1[0] = (c * -2.0) / a0;
  a2[0] = (1 - alpha) / a0;
  b0[0] = ((c + 1) * 0.5) / a0;
  // Minus twice b0, so the three b terms cancel for a constant input.
  b1[0] = -(c + 1) / a0;
  b2[0] = b0[0];
}

void IIRFilter::designCorrection(double hostRate, double chipRate)
{
  const double h = hostRate;
  const double r = chipRate;
  // The peak widens as the chip rate nears the host rate; A = 10^(10 / 40) for +10 dB.
  const double Q = 1.01 - (r * r) / (h * h);
  const double A = std::pow(10.0, 0.25);
  const double w0 = ((2 * pi) * (r * 0.5)) / h;
  const double s = std::sin(w0);
  const double c = std::cos(w0);
  const double alpha = s / (Q + Q);
  const double a0 = alpha / A + 1;
  a1[5] = (c * -2.0) / a0;
  b1[5] = a1[5];
  a2[5] = (1 - alpha / A) / a0;
  b0[5] = (A * alpha + 1) / a0;
  b2[5] = (1 - A * alpha) / a0;
}

void IIRFilter::clearState()
{
  // Coefficients stay; a new design likewise leaves the history alone.
  for (int t = 0; t < kSlots; t++)
  {
    x1[t] = 0;
    x2[t] = 0;
    y1[t] = 0;
    y2[t] = 0;
  }
}
