#pragma once

#include <cairo.h>

namespace artwork
{

// One frame of the rotary knob: the pointer sweeps from -135 degrees (frame 0) to +135
// degrees (the last frame), measured clockwise from straight up.
void drawKnobFrame(cairo_t* cr, int frame, int frames);

// Centre of the knob inside its 60 x 75 frame; the panel sets each knob's label under it.
constexpr double kKnobCentreX = 30.0;
constexpr double kKnobCentreY = 30.0;
constexpr double kKnobScaleRadius = 28.0;
constexpr double kKnobSweepDegrees = 135.0;

} // namespace artwork
