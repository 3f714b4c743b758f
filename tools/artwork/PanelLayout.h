#pragma once

#include "Canvas.h"
#include "EditorLayout.h"

// Where the editor puts its controls, in editor units; the artwork is drawn to fit them.
namespace artwork::layout
{

constexpr Rect toRect(const editor_layout::Box& box)
{
  return {box.l, box.t, box.r, box.b};
}

constexpr Rect kEditor{0, 0, editor_layout::kWidth, editor_layout::kHeight};

constexpr Rect kDisplayLine = toRect(editor_layout::kDisplayLine);
constexpr Rect kInfoButton = toRect(editor_layout::kInfoButton);
constexpr Rect kChipRateMenu = toRect(editor_layout::kChipRateMenu);

constexpr Rect kState = toRect(editor_layout::kState);
constexpr Rect kLfoPhase = toRect(editor_layout::kLfoPhase);
constexpr Rect kLfoShSync = toRect(editor_layout::kLfoShSync);
constexpr Rect kLfoRateSync = toRect(editor_layout::kLfoRateSync);
constexpr Rect kDelayLeftSync = toRect(editor_layout::kDelayLeftSync);
constexpr Rect kDelayRightSync = toRect(editor_layout::kDelayRightSync);
constexpr Rect kSoftClip = toRect(editor_layout::kSoftClip);
constexpr Rect kLfoShPhaseOffset = toRect(editor_layout::kLfoShPhaseOffset);
constexpr Rect kLfoPhaseOffset = toRect(editor_layout::kLfoPhaseOffset);

inline Rect knobAt(double left)
{
  return toRect(editor_layout::knobAt(static_cast<float>(left)));
}

// Frames are drawn as wide as their control, keeping their own aspect, so each strip's
// frame has its controls' proportions. State (16 x 60) and LFO Phase (24 x 60) share the
// switch strip: with LFO Phase's proportions State draws 16 x 40 and spills over nothing.
constexpr double kKnobFrameWidth = 60, kKnobFrameHeight = 75;
constexpr double kSwitchFrameWidth = 24, kSwitchFrameHeight = 60;
constexpr double kToggleFrameWidth = 28, kToggleFrameHeight = 40;
constexpr int kKnobFrames = 63;
constexpr int kSwitchFrames = 2;

} // namespace artwork::layout
