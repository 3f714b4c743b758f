#pragma once

#include <cairo.h>

namespace artwork
{

// Lever switch for State and LFO Phase, 24 x 60 units: frame 0 lever down (off),
// frame 1 lever up (on).
void drawSwitchFrame(cairo_t* cr, int frame, int frames);

// Height of the lever's tip in the frame, up and down; the panel sets the position labels
// beside them. The plate ends at kSwitchPlateBottom, leaving the frame's foot clear for
// the label below the switch.
constexpr double kLeverUpTipY = 11.0;
constexpr double kLeverDownTipY = 43.0;
constexpr double kSwitchPlateBottom = 53.0;

// Push button with an indicator lamp for the sync switches and Soft Clip, 28 x 40 units:
// frame 0 off, frame 1 on (lamp lit, button held in).
void drawToggleFrame(cairo_t* cr, int frame, int frames);

} // namespace artwork
