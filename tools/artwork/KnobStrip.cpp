/*
 * Draws one frame of a rotary knob in layers, from the back to the front: scale, shadow, skirt,
 * cap and pointer. Only the skirt's ribs and the pointer depend on the angle; the scale and the
 * lighting stay still while the knob turns. The radii nest around one shared centre, so changing
 * one of them shifts what the next layer covers.
 */
#include "KnobStrip.h"

#include "Canvas.h"

#include <cmath>

namespace artwork
{
namespace
{

constexpr double kSkirtRadius = 21.0;
constexpr double kCapRadius = 16.0;
constexpr int kScaleTicks = 11;
constexpr int kGripRibs = 40;

constexpr double cx = kKnobCentreX;
constexpr double cy = kKnobCentreY;

// Unit vector for an angle measured clockwise from straight up.
void direction(double degrees, double& dx, double& dy)
{
  // Cairo's y axis points down, hence the minus on the cosine: 0 degrees gives (0, -1) and 90
  // degrees gives (1, 0).
  dx = std::sin(degrees * M_PI / 180.0);
  dy = -std::cos(degrees * M_PI / 180.0);
}

// Only adds the line to the path; the caller sets width and colour and then strokes it.
void radialLine(cairo_t* cr, double degrees, double from, double to)
{
  double dx, dy;
  direction(degrees, dx, dy);
  cairo_move_to(cr, cx + dx * from, cy + dy * from);
  cairo_line_to(cr, cx + dx * to, cy + dy * to);
}

void drawScale(cairo_t* cr)
{
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < kScaleTicks; ++i)
  {
    // Ticks 0, 5 and 10 are the long ones, at -135, 0 and +135 degrees. The ticks are 270 / 10 =
    // 27 degrees apart.
    const bool major = i == 0 || i == kScaleTicks / 2 || i == kScaleTicks - 1;
    radialLine(cr, -kKnobSweepDegrees + 2.0 * kKnobSweepDegrees * i / (kScaleTicks - 1), major ? 23.8 : 25.0,
               kKnobScaleRadius);
    cairo_set_line_width(cr, major ? 1.6 : 1.1);
    setColour(cr, major ? rgb(205, 209, 212) : rgb(140, 146, 152));
    cairo_stroke(cr);
  }
}

void drawShadow(cairo_t* cr)
{
  circle(cr, cx, cy + 2.0, kSkirtRadius + 3.0);
  // The fade starts at radius 19, under the skirt that is drawn next, so no gap shows between the
  // two.
  fillWith(cr, radialGradient(cx, cy + 2.0, kSkirtRadius - 2.0, cx, cy + 2.0, kSkirtRadius + 3.0,
                              {{0.0, rgb(0, 0, 0, 0.65)}, {1.0, rgb(0, 0, 0, 0.0)}}));
}

void drawSkirt(cairo_t* cr, double angle)
{
  circle(cr, cx, cy, kSkirtRadius);
  fillWith(cr,
           linearGradient(0, cy - kSkirtRadius, 0, cy + kSkirtRadius, {{0.0, rgb(58, 62, 68)}, {1.0, rgb(16, 17, 20)}}),
           true);
  cairo_set_line_width(cr, 0.8);
  setColour(cr, rgb(8, 9, 10));
  cairo_stroke(cr);

  // The ribs turn with the knob, so every frame shows the grip where the hand left it.
  cairo_set_line_width(cr, 0.9);
  for (int i = 0; i < kGripRibs; ++i)
  {
    // Forty ribs stand 9 degrees apart, so the pattern repeats every 9 degrees of turn.
    const double ribAngle = angle + 360.0 * i / kGripRibs;
    const double light = 0.5 + 0.5 * std::cos(ribAngle * M_PI / 180.0); // ribs facing up catch the light
    radialLine(cr, ribAngle, kCapRadius + 1.2, kSkirtRadius - 0.6);
    // Opacity runs from 0.5 for a rib pointing straight up to 0.15 for one pointing straight down.
    setColour(cr, rgb(120, 126, 134, 0.15 + 0.35 * light));
    cairo_stroke(cr);
  }
}

void drawCap(cairo_t* cr)
{
  circle(cr, cx, cy, kCapRadius);
  fillWith(cr, radialGradient(cx - 5.0, cy - 7.0, 1.0, cx, cy, kCapRadius,
                              {{0.0, rgb(104, 110, 118)}, {0.55, rgb(62, 67, 73)}, {1.0, rgb(36, 39, 43)}}));
  // A bright rim on the upper edge and a dark one below give the cap its bevel.
  circle(cr, cx, cy, kCapRadius - 0.4);
  cairo_set_line_width(cr, 0.8);
  strokeWith(cr,
             linearGradient(0, cy - kCapRadius, 0, cy + kCapRadius,
                            {{0.0, rgb(170, 176, 182, 0.9)}, {0.5, rgb(90, 95, 100, 0.3)}, {1.0, rgb(0, 0, 0, 0.8)}}));
}

void drawPointer(cairo_t* cr, double angle)
{
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  radialLine(cr, angle, 5.0, kSkirtRadius - 1.2);
  cairo_set_line_width(cr, 3.6);
  setColour(cr, rgb(0, 0, 0, 0.55));
  // The path is kept and stroked again, narrower and bright, which leaves a dark border of 0.7
  // units on each side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.2);
  setColour(cr, rgb(242, 242, 234));
  cairo_stroke(cr);
}

} // namespace

void drawKnobFrame(cairo_t* cr, int frame, int frames)
{
  // A single frame would divide zero by zero, so it gets position 0. With 101 frames, frame 50
  // gives 0.5 and thus 0 degrees, straight up.
  const double position = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
  const double angle = -kKnobSweepDegrees + 2.0 * kKnobSweepDegrees * position;
  drawScale(cr);
  drawShadow(cr);
  drawSkirt(cr, angle);
  drawCap(cr);
  drawPointer(cr, angle);
}

} // namespace artwork
