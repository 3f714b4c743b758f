#pragma once

// Where the editor puts its controls, in units of its 1280 x 234 layout: the editor attaches its
// controls at these rectangles, and the build's artwork is drawn to fit them.
namespace editor_layout
{

struct Box
{
  float l, t, r, b;
};

constexpr int kWidth = 1280;
constexpr int kHeight = 234;

constexpr Box kDisplayLine{495, 24, 785, 50};
constexpr Box kInfoButton{800, 23, 822, 45};
constexpr Box kChipRateMenu{1075, 24, 1211, 50};

constexpr Box kState{74, 20, 90, 80};
constexpr Box kLfoPhase{196, 114, 220, 174};
constexpr Box kLfoShSync{264, 195, 292, 235};
constexpr Box kLfoRateSync{349, 195, 377, 235};
constexpr Box kDelayLeftSync{794, 195, 822, 235};
constexpr Box kDelayRightSync{879, 195, 907, 235};
constexpr Box kSoftClip{1151, 194, 1179, 234};
constexpr Box kLfoShPhaseOffset{200, 196, 241, 218};
constexpr Box kLfoPhaseOffset{400, 196, 441, 218};

// Every knob of the row shares the top, the bottom and the width; the two knobs of a
// synced/free pair share one place.
constexpr float kKnobTop = 110;
constexpr float kKnobBottom = 185;
constexpr float kKnobWidth = 60;
constexpr Box knobAt(float left)
{
  return {left, kKnobTop, left + kKnobWidth, kKnobBottom};
}

// Left edges of the knob row, left to right.
constexpr float kInputGainKnob = 89;
constexpr float kLfoShRateKnob = 252;
constexpr float kLfoRateKnob = 337;
constexpr float kLfoWidthKnob = 422;
constexpr float kLfoCenterKnob = 507;
constexpr float kFeedbackKnob = 592;
constexpr float kNotchDepthKnob = 677;
constexpr float kDelayLeftTimeKnob = 782;
constexpr float kDelayRightTimeKnob = 867;
constexpr float kDelayFeedbackKnob = 952;
constexpr float kDryWetKnob = 1058;
constexpr float kOutputGainKnob = 1143;

} // namespace editor_layout
