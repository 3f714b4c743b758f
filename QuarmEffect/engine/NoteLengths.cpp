#include <cstring>
#include <string>

#include "QuarmProcessor.h"

char* get_note_length_label(int a, int b, bool triplet)
{
  std::string text = std::to_string(a) + "/" + std::to_string(b);
  if (triplet)
    text += ".";
  char* label = new char[text.size() + 1];
  std::memcpy(label, text.c_str(), text.size() + 1);
  return label;
}

namespace
{
// A constant expression: the tables below are fixed when the program is built,
// not by the floating-point mode of whichever thread loads it.
constexpr float noteLengthDuration(int a, int b, bool triplet)
{
  float x = static_cast<float>(a) / static_cast<float>(b);
  if (triplet)
    x = x * 0.6666667f;
  return x;
}
} // namespace

float get_note_length_duration(int a, int b, bool triplet)
{
  return noteLengthDuration(a, b, triplet);
}

// Each list once, as (numerator, denominator, triplet) rows; the labels and
// durations are both made from it. The labels live for the whole process.
// clang-format off
#define DELAY_NOTE_LENGTHS(ROW)                                                                    \
  ROW(1, 128, false) ROW(1, 64, true) ROW(1, 64, false) ROW(1, 32, true) ROW(1, 32, false)         \
  ROW(1, 16, true) ROW(1, 16, false) ROW(1, 8, true) ROW(3, 32, false) ROW(5, 32, true)            \
  ROW(1, 8, false) ROW(1, 4, true) ROW(3, 16, false) ROW(5, 16, true) ROW(1, 4, false)             \
  ROW(7, 16, true) ROW(5, 16, false) ROW(1, 2, true) ROW(3, 8, false) ROW(5, 8, true)              \
  ROW(7, 16, false) ROW(11, 16, true) ROW(1, 2, false) ROW(9, 16, false) ROW(5, 8, false)          \
  ROW(11, 16, false) ROW(3, 4, false) ROW(13, 16, false) ROW(7, 8, false) ROW(15, 16, false)       \
  ROW(1, 1, false)

#define LFO_NOTE_LENGTHS(ROW)                                                                      \
  ROW(32, 1, false) ROW(24, 1, false) ROW(16, 1, false) ROW(12, 1, false) ROW(10, 1, false)        \
  ROW(8, 1, false) ROW(6, 1, false) ROW(5, 1, false) ROW(4, 1, false) ROW(7, 2, false)             \
  ROW(3, 1, false) ROW(5, 2, false) ROW(2, 1, false) ROW(3, 2, false) ROW(5, 4, false)             \
  ROW(1, 1, false) ROW(3, 4, false) ROW(5, 8, false) ROW(1, 2, false) ROW(7, 16, false)            \
  ROW(3, 8, false) ROW(1, 2, true) ROW(5, 16, false) ROW(1, 4, false) ROW(3, 16, false)            \
  ROW(1, 4, true) ROW(1, 8, false) ROW(3, 32, false) ROW(1, 8, true) ROW(1, 16, false)             \
  ROW(1, 32, false) ROW(1, 64, false)
// clang-format on

#define NOTE_LABEL(a, b, triplet) get_note_length_label(a, b, triplet),
#define NOTE_DURATION(a, b, triplet) noteLengthDuration(a, b, triplet),

// Definition order is the labels' initialisation order: delay, then LFO. The
// durations are constants.
const std::initializer_list<const char*> CQuarm::delayNoteLengthLabels = {DELAY_NOTE_LENGTHS(NOTE_LABEL)};
const float CQuarm::delayNoteLengthDurations[31] = {DELAY_NOTE_LENGTHS(NOTE_DURATION)};
const std::initializer_list<const char*> CQuarm::lfoNoteLengthLabels = {LFO_NOTE_LENGTHS(NOTE_LABEL)};
const float CQuarm::lfoNoteLengthDurations[32] = {LFO_NOTE_LENGTHS(NOTE_DURATION)};
