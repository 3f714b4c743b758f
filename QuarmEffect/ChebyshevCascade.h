#pragma once

// Included by the SSE2 and the AVX kernel, each compiling it for its own
// instruction set: hence the unnamed namespace.

#include "IIRFilter.h"
#include "OversampledLowPass.h"

namespace
{
// Sections 1 to 4 of the filter bank in cascade on the four oversampled
// streams at once (Lanes::V holds dry left, dry right, wet left, wet right).
// Each lane does exactly the arithmetic of IIRFilter::processSample in the
// same order, so the results are the same bits. The sections are skewed by
// one sample each (section s works on sample i - s while section 1 takes
// sample i), so the four recurrences of an iteration are independent and run
// side by side; the state stays in registers for the whole block. Only these
// sections, always in this cascade, touch their state slots, so a section's
// previous input is the previous output of the one before it: sections 2 to 4
// keep no copy of it.
template <typename Lanes>
class ChebyshevCascade
{
public:
  using V = typename Lanes::V;
  static constexpr int kFirst = 1;
  static constexpr int kCount = 4;

  struct Coefficients
  {
    V b0, b1, b2, a1, a2;
  };
  struct State
  {
    V x1; // section 1's previous input
    V x2[kCount], y1[kCount], y2[kCount];
  };

  explicit ChebyshevCascade(const IIRFilter& f)
  {
    state.x1 = Lanes::load(f.x1, kFirst);
    for (int s = 0; s < kCount; s++)
    {
      const int section = kFirst + s;
      coefficients[s] = {Lanes::set1(f.b0[section]), Lanes::set1(f.b1[section]), Lanes::set1(f.b2[section]),
                         Lanes::set1(f.a1[section]), Lanes::set1(f.a2[section])};
      state.x2[s] = Lanes::load(f.x2, section);
      state.y1[s] = Lanes::load(f.y1, section);
      state.y2[s] = Lanes::load(f.y2, section);
    }
  }

  void store(IIRFilter& f) const
  {
    Lanes::save(f.x1, kFirst, state.x1);
    for (int s = 0; s < kCount; s++)
    {
      if (s > 0)
        Lanes::save(f.x1, kFirst + s, state.y1[s - 1]);
      Lanes::save(f.x2, kFirst + s, state.x2[s]);
      Lanes::save(f.y1, kFirst + s, state.y1[s]);
      Lanes::save(f.y2, kFirst + s, state.y2[s]);
    }
  }

  // n >= kCount samples, in place: the output buffers hold the interpolated
  // samples and take the cascade's results.
  void run(const OversampledSignal& signal, int n)
  {
    // Filling the skew, then all four sections per iteration, then draining.
    iteration<0, 0>(0, signal);
    iteration<1, 0>(1, signal);
    iteration<2, 0>(2, signal);
    if constexpr (Lanes::kOwnSteadyLoop)
      Lanes::runSteady(state, coefficients, signal, kCount - 1, n);
    else
      for (int i = kCount - 1; i < n; i++)
        iteration<3, 0>(i, signal);
    iteration<3, 1>(n, signal);
    iteration<3, 2>(n + 1, signal);
    iteration<3, 3>(n + 2, signal);
  }

private:
  // Sections last down to first, so that each section reads the output of
  // the one before it from the previous iteration.
  template <int last, int first>
  void iteration(int i, const OversampledSignal& signal)
  {
    stage<last>(i, signal);
    if constexpr (last > first)
      iteration<last - 1, first>(i, signal);
  }

  template <int s>
  void stage(int i, const OversampledSignal& signal)
  {
    // Section s - 1 has not yet taken its next sample: its last output is
    // this section's input, the one before it this section's previous input.
    V x, previous;
    if constexpr (s == 0)
    {
      x = Lanes::widen(Lanes::loadOutput(signal, i));
      previous = state.x1;
      state.x1 = x;
    }
    else
    {
      x = state.y1[s - 1];
      previous = state.y2[s - 1];
    }
    const Coefficients& c = coefficients[s];
    const V v = Lanes::sub(Lanes::sub(Lanes::add(Lanes::add(Lanes::mul(c.b0, x), Lanes::mul(c.b1, previous)),
                                                 Lanes::mul(c.b2, state.x2[s])),
                                      Lanes::mul(c.a1, state.y1[s])),
                           Lanes::mul(c.a2, state.y2[s]));
    state.x2[s] = previous;
    state.y2[s] = state.y1[s];
    const auto y = Lanes::toFloat(v);
    state.y1[s] = Lanes::widen(y);
    if constexpr (s == kCount - 1)
      Lanes::store(signal, i - s, y);
  }

  Coefficients coefficients[kCount];
  State state;
};

template <typename Lanes>
double runInterpolateAndLowPass(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  // The interpolated samples wait in the output buffers, which the cascade
  // then overwrites: apart, each loop keeps its own work in flight.
  for (int i = 0; i < n; i++)
  {
    Lanes::store(signal, i, Lanes::interpolate(signal, q));
    q = q + step;
  }
  ChebyshevCascade<Lanes> cascade(filters);
  cascade.run(signal, n);
  cascade.store(filters);
  return q;
}
} // namespace
