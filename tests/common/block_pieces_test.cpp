#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "BlockPieces.h"

namespace
{
using Pieces = std::vector<std::pair<int, int>>;

Pieces piecesOf(int total, int maxFrames)
{
  Pieces pieces;
  forEachPiece(total, maxFrames, [&](int start, int frames) { pieces.emplace_back(start, frames); });
  return pieces;
}
} // namespace

TEST(BlockPieces, SplitsAtTheMaximumAndKeepsTheRestForLast)
{
  const struct
  {
    int total, maxFrames;
    Pieces expected;
  } cases[] = {
    {10, 4, {{0, 4}, {4, 4}, {8, 2}}},
    {8, 4, {{0, 4}, {4, 4}}},
    {3, 4, {{0, 3}}},
    {3, 1, {{0, 1}, {1, 1}, {2, 1}}},
    {70000, 32768, {{0, 32768}, {32768, 32768}, {65536, 4464}}},
    // No frames: still one piece, so that the block's own work runs.
    {0, 4, {{0, 0}}},
    {-5, 4, {{0, 0}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(piecesOf(c.total, c.maxFrames), c.expected) << c.total << " by " << c.maxFrames;
}

TEST(BlockPieces, PiecesCoverTheBlockInOrderAndNoneIsLongerThanTheMaximum)
{
  for (int maxFrames : {1, 2, 7, 64, 512})
    for (int total = 1; total <= 1200; total += 13)
    {
      const Pieces pieces = piecesOf(total, maxFrames);
      int next = 0;
      for (const auto& [start, frames] : pieces)
      {
        ASSERT_EQ(start, next) << total << " by " << maxFrames;
        ASSERT_GT(frames, 0) << total << " by " << maxFrames;
        ASSERT_LE(frames, maxFrames) << total << " by " << maxFrames;
        next += frames;
      }
      ASSERT_EQ(next, total) << total << " by " << maxFrames;
      // Only the last piece may be short.
      ASSERT_EQ(pieces.size(), static_cast<size_t>((total + maxFrames - 1) / maxFrames));
    }
}

TEST(BlockPieces, APlayingPieceStartsLaterInTheMusic)
{
  // Half a second at 120 beats a minute is one quarter note.
  EXPECT_EQ(pieceStartPosition(3.0, 24000, 48000.0, 120.0, true), 4.0);
  EXPECT_EQ(pieceStartPosition(3.0, 24000, 48000.0, 120.0, false), 3.0);
  // The first piece keeps the block's position, whatever the host's tempo.
  EXPECT_EQ(pieceStartPosition(3.0, 0, 48000.0, std::numeric_limits<double>::quiet_NaN(), true), 3.0);
}
