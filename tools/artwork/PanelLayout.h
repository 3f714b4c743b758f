#pragma once

#include "Canvas.h"

// Where the editor puts its controls, in editor units; the artwork is drawn to fit them.
namespace artwork::layout {

constexpr Rect kEditor{0, 0, 1280, 234};

constexpr Rect kDisplayLine{495, 24, 785, 50};
constexpr Rect kInfoButton{800, 23, 822, 45};
constexpr Rect kChipRateMenu{1075, 24, 1211, 50};

constexpr Rect kState{74, 20, 90, 80};
constexpr Rect kLfoPhase{196, 114, 220, 174};
constexpr Rect kLfoShSync{264, 195, 292, 235};
constexpr Rect kLfoRateSync{349, 195, 377, 235};
constexpr Rect kDelayLeftSync{794, 195, 822, 235};
constexpr Rect kDelayRightSync{879, 195, 907, 235};
constexpr Rect kSoftClip{1151, 194, 1179, 234};
constexpr Rect kLfoShPhaseOffset{200, 196, 241, 218};
constexpr Rect kLfoPhaseOffset{400, 196, 441, 218};

// Every knob of the row shares the top, the bottom and the width.
constexpr double kKnobTop = 110;
constexpr double kKnobBottom = 185;
constexpr double kKnobWidth = 60;
inline Rect knobAt(double left) { return {left, kKnobTop, left + kKnobWidth, kKnobBottom}; }

// Frames are drawn as wide as their control, keeping their own aspect, so each strip's
// frame has its controls' proportions. State (16 x 60) and LFO Phase (24 x 60) share the
// switch strip: with LFO Phase's proportions State draws 16 x 40 and spills over nothing.
constexpr double kKnobFrameWidth = 60, kKnobFrameHeight = 75;
constexpr double kSwitchFrameWidth = 24, kSwitchFrameHeight = 60;
constexpr double kToggleFrameWidth = 28, kToggleFrameHeight = 40;
constexpr int kKnobFrames = 63;
constexpr int kSwitchFrames = 2;

}  // namespace artwork::layout
