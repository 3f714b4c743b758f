#pragma once

// Included by the SSE2 and the AVX kernel, each compiling it for its own
// instruction set: hence the unnamed namespace.

#include <algorithm>

#include "IIRFilter.h"
#include "OversampledLowPass.h"
#include "Truncation.h"

namespace
{
// Sections 1 to 4 of the filter bank in cascade on the four oversampled
// streams at once (Lanes::V holds dry left, dry right, wet left, wet right).
// Each lane does exactly the arithmetic of IIRFilter::processSample in the
// same order, so the results are the same bits. The sections are skewed by
// two samples each (in iteration i section s works on sample i - 2s), so
// each section's input was made two iterations before: the four recurrences
// run side by side and none waits for the one before it. Only these sections,
// always in this cascade, touch their state slots, so a section's previous
// input is the previous output of the one before it: sections 2 to 4 keep no
// copy of it.
template <typename Lanes>
class ChebyshevCascade
{
public:
  using V = typename Lanes::V;
  static constexpr int kFirst = 1;
  static constexpr int kCount = 4;
  static constexpr int kSkew = 2;
  // Iterations that fill the skew, and as many that drain it.
  static constexpr int kSpan = kSkew * (kCount - 1);

  struct Coefficients
  {
    V b0, b1, b2, a1, a2;
  };
  struct State
  {
    V x1;                   // section 1's previous input
    V x2[kCount];           // each section's input before that
    V y[kCount][kSkew + 1]; // each section's latest outputs, newest first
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
      state.y[s][0] = Lanes::load(f.y1, section);
      for (int h = 1; h <= kSkew; h++)
        state.y[s][h] = Lanes::load(f.y2, section);
    }
    finished = state;
  }

  void store(IIRFilter& f) const
  {
    Lanes::save(f.x1, kFirst, finished.x1);
    for (int s = 0; s < kCount; s++)
    {
      if (s > 0)
        Lanes::save(f.x1, kFirst + s, finished.y[s - 1][0]);
      Lanes::save(f.x2, kFirst + s, finished.x2[s]);
      Lanes::save(f.y1, kFirst + s, finished.y[s][0]);
      Lanes::save(f.y2, kFirst + s, finished.y[s][1]);
    }
  }

  // n samples from source.next(), results to the output buffers. The
  // samples are made a chunk at a time ahead of the cascade: apart, each loop
  // keeps its own work in flight.
  template <typename Source>
  void run(Source& source, const OversampledSignal& signal, int n)
  {
    constexpr int kChunk = 128;
    alignas(64) V inputs[kChunk];
    for (int start = 0; start < n; start += kChunk)
    {
      const int end = std::min(n, start + kChunk);
      for (int i = start; i < end; i++)
        inputs[i - start] = source.next();
      int i = start;
      for (; i < end && i < kSpan; i++)
        edgeIteration(i, n, signal, inputs[i - start]);
      if (i < end)
      {
        if constexpr (Lanes::kOwnSteadyLoop)
          Lanes::runSteady(state, coefficients, signal, inputs + (i - start), i, end);
        else
          for (; i < end; i++)
            stages<kCount - 1>(i, signal, inputs[i - start]);
      }
    }
    if (n > kSpan)
      keepFinished(0);
    const V silence = Lanes::set1(0.0);
    for (int i = n; i < n + kSpan; i++)
      edgeIteration(i, n, signal, silence);
  }

private:
  // Sections last down to first, so that each section reads the outputs of
  // the one before it from the iterations before. input is section 1's next
  // sample.
  template <int s>
  void stages(int i, const OversampledSignal& signal, V input)
  {
    stage<s>(i, signal, input);
    if constexpr (s > 0)
      stages<s - 1>(i, signal, input);
  }

  // An iteration while the skew fills or drains. Past the last sample,
  // sections 1 to 3 go on with a silent input, so that the section after each
  // still finds its last inputs at the usual place; their state as it stood
  // after the last sample is what the block leaves.
  void edgeIteration(int i, int n, const OversampledSignal& signal, V input)
  {
    for (int s = kCount - 1; s >= 0; s--)
    {
      const int sample = i - kSkew * s;
      if (sample < 0 || (s == kCount - 1 && sample >= n))
        continue;
      switch (s)
      {
        case 0:
          stage<0>(i, signal, input);
          break;
        case 1:
          stage<1>(i, signal, input);
          break;
        case 2:
          stage<2>(i, signal, input);
          break;
        default:
          stage<3>(i, signal, input);
          break;
      }
      if (sample == n - 1)
        keepFinished(s);
    }
  }

  void keepFinished(int s)
  {
    if (s == 0)
      finished.x1 = state.x1;
    finished.x2[s] = state.x2[s];
    finished.y[s][0] = state.y[s][0];
    finished.y[s][1] = state.y[s][1];
  }

  // input is section 1's next sample (used by s == 0 only).
  template <int s>
  void stage(int i, const OversampledSignal& signal, V input)
  {
    V x, previous;
    if constexpr (s == 0)
    {
      x = input;
      previous = state.x1;
      state.x1 = x;
    }
    else
    {
      x = state.y[s - 1][kSkew - 1];
      previous = state.y[s - 1][kSkew];
    }
    const Coefficients& c = coefficients[s];
    const V v = Lanes::sub(
      Lanes::sub(Lanes::add(Lanes::add(Lanes::mul(c.b0, x), Lanes::mul(c.b1, previous)), Lanes::mul(c.b2, state.x2[s])),
                 Lanes::mul(c.a1, state.y[s][0])),
      Lanes::mul(c.a2, state.y[s][1]));
    state.x2[s] = previous;
    for (int h = kSkew; h > 0; h--)
      state.y[s][h] = state.y[s][h - 1];
    const auto y = Lanes::toFloat(v);
    state.y[s][0] = Lanes::widen(y);
    if constexpr (s == kCount - 1)
      Lanes::store(signal, i - kSkew * s, y);
  }

  Coefficients coefficients[kCount];
  State state;
  State finished; // each section's state after the block's last sample
};

// The output interpolation, one 8x-rate sample after the other.
template <typename Lanes>
class OutputInterpolation
{
public:
  OutputInterpolation(const OversampledSignal& s, double q, double step)
  : signal(s), q(q), step(step), m(truncToInt64(q)), chipIndex(static_cast<double>(m)), around(Lanes::neighbours(s, m))
  {
  }

  // The next sample, rounded to float, widened.
  typename Lanes::V next()
  {
    // q never decreases, so trunc(q) is m for as long as q < m + 1: about
    // eight samples in a row share their chip samples.
    if (!(q < chipIndex + 1.0))
    {
      m = truncToInt64(q);
      chipIndex = static_cast<double>(m);
      around = Lanes::neighbours(signal, m);
    }
    const auto x = Lanes::widen(Lanes::interpolate(around, q - chipIndex));
    q = q + step;
    return x;
  }

  double position() const { return q; }

private:
  const OversampledSignal& signal;
  double q;
  const double step;
  int64_t m;
  double chipIndex;
  typename Lanes::Neighbours around;
};

template <typename Lanes>
double runInterpolateAndLowPass(IIRFilter& filters, const OversampledSignal& signal, double q, double step, int n)
{
  OutputInterpolation<Lanes> source(signal, q, step);
  ChebyshevCascade<Lanes> cascade(filters);
  cascade.run(source, signal, n);
  cascade.store(filters);
  return source.position();
}
} // namespace
