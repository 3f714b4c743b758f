#pragma once

// The general registers of the phaser and delay program that the engine sets,
// by the role the program gives them; register n is Gn of the program in
// Espresso.cpp. Every other general register is the program's own state.
namespace espresso_program
{
// The LFO oscillator: sine and cosine components, rotated once a period.
constexpr int kOscillatorSine = 0;
constexpr int kOscillatorCosine = 1;

// Delay-memory offsets, 32 address units a word: the left tap (read before the
// period's write), the write, and the right tap (read after it).
constexpr int kLeftTapOffset = 2;
constexpr int kDelayWriteOffset = 46;
constexpr int kRightTapOffset = 71;

// The program's constants, set once at power-on.
constexpr int kTapLowPass = 3;         // coefficient of the low-pass on both delay taps
constexpr int kShSmoothingInput = 4;   // weight of the held value in its smoothing
constexpr int kShSmoothingDecay = 5;   // weight of the smoothed value itself
constexpr int kEarlyConditionMask = 6; // CMR from early in the period on
constexpr int kCoefficientStep = 7;    // one lowest bit, added to the right chain's pair
constexpr int kOutputScale = 8;        // of both output words
constexpr int kLateConditionMask = 9;  // CMR from near the period's end on

// The sample-and-hold: its phase and the value it holds.
constexpr int kShPhase = 38;
constexpr int kShHeld = 39;

// The controls, written every block.
constexpr int kDelayFeedback = 137;
constexpr int kFeedback = 138;
constexpr int kLfoCenter = 140;
constexpr int kLfoWidth = 141;
constexpr int kLfoIncrement = 142;
constexpr int kLfoPhaseMode = 145; // 1 in phase, 0 the left chain mirrored
constexpr int kNotchDepth = 152;
constexpr int kShIncrement = 153;

// The coefficient pairs of the left and right all-pass chains. The program
// forms them every period, so only their power-on values come from the engine.
constexpr int kLeftCoefficient = 146;
constexpr int kLeftNegatedCoefficient = 147;
constexpr int kRightCoefficient = 148;
constexpr int kRightNegatedCoefficient = 149;
} // namespace espresso_program
