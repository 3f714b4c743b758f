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
  using V = typename Lanes::V;

public:
  static constexpr int kFirst = 1;
  static constexpr int kCount = 4;

  explicit ChebyshevCascade(const IIRFilter& f) : x1(Lanes::load(f.x1, kFirst))
  {
    for (int s = 0; s < kCount; s++)
    {
      const int section = kFirst + s;
      b0[s] = Lanes::set1(f.b0[section]);
      b1[s] = Lanes::set1(f.b1[section]);
      b2[s] = Lanes::set1(f.b2[section]);
      a1[s] = Lanes::set1(f.a1[section]);
      a2[s] = Lanes::set1(f.a2[section]);
      x2[s] = Lanes::load(f.x2, section);
      y1[s] = Lanes::load(f.y1, section);
      y2[s] = Lanes::load(f.y2, section);
    }
  }

  void store(IIRFilter& f) const
  {
    Lanes::save(f.x1, kFirst, x1);
    for (int s = 0; s < kCount; s++)
    {
      if (s > 0)
        Lanes::save(f.x1, kFirst + s, y1[s - 1]);
      Lanes::save(f.x2, kFirst + s, x2[s]);
      Lanes::save(f.y1, kFirst + s, y1[s]);
      Lanes::save(f.y2, kFirst + s, y2[s]);
    }
  }

  // n >= kCount samples: input(i) gives sample i (floats widened to double),
  // output(i, y) takes the cascade's result for it.
  template <typename Input, typename Output>
  void run(int n, Input input, Output output)
  {
    // Filling the skew, then all four sections per iteration, then draining.
    iteration<0, 0>(0, input, output);
    iteration<1, 0>(1, input, output);
    iteration<2, 0>(2, input, output);
    for (int i = kCount - 1; i < n; i++)
      iteration<3, 0>(i, input, output);
    iteration<3, 1>(n, input, output);
    iteration<3, 2>(n + 1, input, output);
    iteration<3, 3>(n + 2, input, output);
  }

private:
  // Sections last down to first, so that each section reads the output of
  // the one before it from the previous iteration.
  template <int last, int first, typename Input, typename Output>
  void iteration(int i, Input& input, Output& output)
  {
    stage<last>(i, input, output);
    if constexpr (last > first)
      iteration<last - 1, first>(i, input, output);
  }

  template <int s, typename Input, typename Output>
  void stage(int i, Input& input, Output& output)
  {
    // Section s - 1 has not yet taken its next sample: its last output is
    // this section's input, the one before it this section's previous input.
    V x, previous;
    if constexpr (s == 0)
    {
      x = input(i);
      previous = x1;
      x1 = x;
    }
    else
    {
      x = y1[s - 1];
      previous = y2[s - 1];
    }
    const V v = Lanes::sub(
      Lanes::sub(Lanes::add(Lanes::add(Lanes::mul(b0[s], x), Lanes::mul(b1[s], previous)), Lanes::mul(b2[s], x2[s])),
                 Lanes::mul(a1[s], y1[s])),
      Lanes::mul(a2[s], y2[s]));
    x2[s] = previous;
    y2[s] = y1[s];
    y1[s] = Lanes::roundToFloat(v);
    if constexpr (s == kCount - 1)
      output(i - s, y1[s]);
  }

  V b0[kCount], b1[kCount], b2[kCount], a1[kCount], a2[kCount];
  V x1; // section 1's previous input
  V x2[kCount], y1[kCount], y2[kCount];
};

template <typename Lanes>
double runInterpolateAndLowPass(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  ChebyshevCascade<Lanes> cascade(filters);
  cascade.run(
    n,
    [&](int) {
      const auto x = Lanes::interpolate(signal, q);
      q = q + step;
      return x;
    },
    [&](int i, typename Lanes::V y) { Lanes::store(signal, i, y); });
  cascade.store(filters);
  return q;
}
} // namespace
