#include <vector>

#include <gtest/gtest.h>

#include "IPlugBypassDelay.h"

using iplug::BypassDelay;

TEST(BypassDelay, DelaysEachChannelByItsLengthEvenInPlace)
{
  BypassDelay delay(2);
  delay.Reset(3);
  // The host may hand the same buffers as input and output.
  std::vector<float> left = {1, 2, 3, 4, 5}, right = {-1, -2, -3, -4, -5};
  float* channels[2] = {left.data(), right.data()};
  delay.Process(channels, 2, channels, 2, 5);
  EXPECT_EQ(left, (std::vector<float>{0, 0, 0, 1, 2}));
  EXPECT_EQ(right, (std::vector<float>{0, 0, 0, -1, -2}));

  // The line carries over between blocks; a missing input reads silence.
  std::vector<double> in = {9, 9}, out0(2), out1(2);
  double* inputs[1] = {in.data()};
  double* outputs[2] = {out0.data(), out1.data()};
  delay.Process(inputs, 1, outputs, 2, 2);
  EXPECT_EQ(out0, (std::vector<double>{3, 4}));
  EXPECT_EQ(out1, (std::vector<double>{-3, -4}));
}

TEST(BypassDelay, ResetClearsAndLengthZeroCopiesStraightThrough)
{
  BypassDelay delay(2);
  delay.Reset(2);
  std::vector<double> a = {1, 1, 1}, b = {1, 1, 1};
  double* io[2] = {a.data(), b.data()};
  delay.Process(io, 2, io, 2, 3);
  delay.Reset(2);
  std::vector<double> c = {5, 6, 7}, d = {5, 6, 7};
  double* next[2] = {c.data(), d.data()};
  delay.Process(next, 2, next, 2, 3);
  EXPECT_EQ(c, (std::vector<double>{0, 0, 5}));

  delay.Reset(0);
  std::vector<double> in = {1, 2}, out0(2, 7.0), out1(2, 7.0);
  double* inputs[1] = {in.data()};
  double* outputs[2] = {out0.data(), out1.data()};
  delay.Process(inputs, 1, outputs, 2, 2);
  EXPECT_EQ(out0, in);
  EXPECT_EQ(out1, (std::vector<double>{0, 0}));

  delay.Reset(BypassDelay::kMaxLength + 1);
  EXPECT_EQ(delay.Length(), BypassDelay::kMaxLength);
}
