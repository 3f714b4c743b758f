/*
 * Checks a delay line that holds samples back by a fixed count on each channel. Reset sets the
 * length and empties the line, Process takes a block in and writes the delayed one, and Feed only
 * takes input in. The tests compare exact samples, so what one call leaves in the line decides
 * what the next must give.
 */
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
  // With length 3 the outputs are three zeros, then samples 1 and 2, while 3, 4 and 5 stay in the
  // line. Input and output share memory, so a sample must be read before its place is overwritten.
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
  // Leaves two ones in each line, so the Reset that follows has something to clear; otherwise c
  // would begin 1, 1.
  delay.Process(io, 2, io, 2, 3);
  delay.Reset(2);
  std::vector<double> c = {5, 6, 7}, d = {5, 6, 7};
  double* next[2] = {c.data(), d.data()};
  delay.Process(next, 2, next, 2, 3);
  EXPECT_EQ(c, (std::vector<double>{0, 0, 5}));

  delay.Reset(0);
  // The 7.0 filling shows that the output without an input is really written with zeros.
  std::vector<double> in = {1, 2}, out0(2, 7.0), out1(2, 7.0);
  double* inputs[1] = {in.data()};
  double* outputs[2] = {out0.data(), out1.data()};
  delay.Process(inputs, 1, outputs, 2, 2);
  EXPECT_EQ(out0, in);
  EXPECT_EQ(out1, (std::vector<double>{0, 0}));

  delay.Reset(BypassDelay::kMaxLength + 1);
  EXPECT_EQ(delay.Length(), BypassDelay::kMaxLength);
}

TEST(BypassDelay, FedBlocksKeepTheLineAsIfItHadProcessedThem)
{
  // 0 processes a block, 1 only feeds it; each line must match one that processed every block.
  const std::vector<std::vector<int>> patterns = {{1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 0, 1}};
  for (int length : {0, 3, 7})
  {
    for (const auto& pattern : patterns)
    {
      BypassDelay fed(2), straight(2);
      fed.Reset(length);
      straight.Reset(length);
      for (size_t block = 0; block < pattern.size(); ++block)
      {
        // Blocks of 5: shorter and longer than the lines; the right channel has no input.
        std::vector<double> in(5), fedOut0(5), fedOut1(5, 7.0), out0(5), out1(5);
        // Samples count up across blocks, so a shift by one place shows. With length 7, block 2
        // must begin with 4, which came in with block 0.
        for (int s = 0; s < 5; ++s)
          in[s] = 1.0 + static_cast<double>(block * 5 + s);
        double* inputs[1] = {in.data()};
        double* fedOutputs[2] = {fedOut0.data(), fedOut1.data()};
        double* outputs[2] = {out0.data(), out1.data()};
        straight.Process(inputs, 1, outputs, 2, 5);
        if (pattern[block])
        {
          // Feeding gives no output to compare; a line it left wrong shows in the next processed
          // block.
          fed.Feed(inputs, 1, 5);
          continue;
        }
        fed.Process(inputs, 1, fedOutputs, 2, 5);
        EXPECT_EQ(fedOut0, out0) << length << " block " << block;
        EXPECT_EQ(fedOut1, out1) << length << " block " << block;
      }
    }
  }
}
