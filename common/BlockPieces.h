#pragma once

// A host block longer than a buffer holds runs as consecutive pieces, each as
// if the host had sent it on its own.

// Calls piece(start, frames) for consecutive pieces of at most maxFrames
// (> 0) frames that cover frames 0 to total - 1 in order. A block without
// frames, or with a count below zero, is one piece of 0 frames, so that the
// work done once per block still happens.
template <typename Piece>
void forEachPiece(int total, int maxFrames, Piece&& piece)
{
  int start = 0;
  do
  {
    const int rest = total - start > 0 ? total - start : 0;
    const int frames = rest < maxFrames ? rest : maxFrames;
    piece(start, frames);
    start += frames;
  } while (start < total);
}

// The musical position, in quarter notes, of a piece that starts `start`
// frames into a block at position ppq: while the transport plays, that much
// later at the tempo (beats a minute); otherwise the block's own.
inline double pieceStartPosition(double ppq, int start, double sampleRate, double tempo, bool playing)
{
  return playing && start > 0 ? ppq + start / sampleRate * tempo / 60.0 : ppq;
}
