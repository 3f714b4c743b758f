/*
 * Draws the two-state pictures of a lever switch and a lamp button as cairo shapes in frame units.
 * Each frame is painted back to front, so the order of calls matters: the plate and its slot go
 * under the lever, and the lamp's glow goes under the button. Frame 1 gives the on picture, any
 * other number the off one.
 */
#include "SwitchStrips.h"

#include "Canvas.h"
#include "Colours.h"
#include "PanelLayout.h"

namespace artwork
{
namespace
{

cairo_pattern_t* chrome(double x, double y, double radius)
{
  // The inner circle sits up and left of the centre, so the ball looks lit from there: for radius
  // 7 at (12, 27) it is centred at (9.55, 24.2).
  return radialGradient(x - 0.35 * radius, y - 0.4 * radius, 0.1 * radius, x, y, radius,
                        {{0.0, rgb(250, 251, 252)}, {0.45, rgb(170, 176, 182)}, {1.0, rgb(64, 68, 74)}});
}

void drawSwitchPlate(cairo_t* cr)
{
  const Rect plate{1.0, 1.0, layout::kSwitchFrameWidth - 1.0, kSwitchPlateBottom};
  roundedRect(cr, plate, 3.0);
  fillWith(cr, linearGradient(0, plate.t, 0, plate.b, {{0.0, rgb(44, 48, 53)}, {1.0, rgb(24, 26, 29)}}), true);
  cairo_set_line_width(cr, 1.0);
  setColour(cr, rgb(6, 7, 8));
  cairo_stroke(cr);
  // Slot the lever travels in.
  roundedRect(cr, {9.0, kLeverUpTipY - 4.0, 15.0, kLeverDownTipY + 4.0}, 3.0);
  setColour(cr, rgb(8, 9, 10));
  cairo_fill(cr);
}

void drawLever(cairo_t* cr, bool up)
{
  // The pivot lies midway between the two tip heights, at 0.5 * (11 + 43) = 27, so the shaft is 16
  // units long either way.
  const double x = 0.5 * layout::kSwitchFrameWidth, pivotY = 0.5 * (kLeverUpTipY + kLeverDownTipY);
  const double tipY = up ? kLeverUpTipY : kLeverDownTipY;
  // Bushing the lever pivots in.
  circle(cr, x, pivotY, 7.0);
  fillWith(cr, chrome(x, pivotY, 7.0));
  circle(cr, x, pivotY, 3.8);
  setColour(cr, rgb(20, 21, 24));
  cairo_fill(cr);

  // Shaft, tapering towards the tip, lit from the left.
  cairo_move_to(cr, x - 3.0, pivotY);
  cairo_line_to(cr, x - 2.0, tipY);
  cairo_line_to(cr, x + 2.0, tipY);
  cairo_line_to(cr, x + 3.0, pivotY);
  cairo_close_path(cr);
  fillWith(cr, linearGradient(x - 3.0, 0, x + 3.0, 0,
                              {{0.0, rgb(90, 95, 102)}, {0.35, rgb(236, 238, 240)}, {1.0, rgb(70, 74, 80)}}));

  // Shadow of the lever's ball, offset down and right; drawn first so that the ball covers most of
  // it.
  circle(cr, x + 0.6, tipY + 1.6, 4.6);
  setColour(cr, rgb(0, 0, 0, 0.45));
  cairo_fill(cr);
  circle(cr, x, tipY, 4.3);
  fillWith(cr, chrome(x, tipY, 4.3));
}

void drawLamp(cairo_t* cr, bool lit)
{
  const double x = 0.5 * layout::kToggleFrameWidth, y = 7.5;
  circle(cr, x, y, 3.6);
  setColour(cr, rgb(6, 7, 8));
  cairo_fill(cr);
  if (lit)
  {
    // The glow's radius equals y, so it just reaches the frame's top edge, where it has faded to
    // nothing.
    circle(cr, x, y, 7.5);
    fillWith(cr,
             radialGradient(x, y, 1.0, x, y, 7.5, {{0.0, withAlpha(kAccent, 0.7)}, {1.0, withAlpha(kAccent, 0.0)}}));
  }
  circle(cr, x, y, 2.8);
  fillWith(cr, radialGradient(x - 0.8, y - 1.0, 0.2, x, y, 2.8,
                              {{0.0, lit ? rgb(240, 255, 242) : rgb(70, 92, 74)},
                               {0.6, lit ? kAccent : rgb(34, 52, 38)},
                               {1.0, lit ? rgb(70, 150, 80) : rgb(18, 28, 20)}}));
}

void drawButton(cairo_t* cr, bool pressed)
{
  roundedRect(cr, {3.5, 14.0, 24.5, 36.0}, 3.5);
  setColour(cr, rgb(6, 7, 8));
  cairo_fill(cr);

  // A held button sits lower and darker in its bezel.
  const double sink = pressed ? 1.0 : 0.0;
  // When pressed, the top moves from 15 to 16 but the bottom only from 33.5 to 34, so the cap also
  // gets shorter.
  const Rect cap{5.0, 15.0 + sink, 23.0, 33.5 + sink * 0.5};
  roundedRect(cr, cap, 2.5);
  fillWith(cr, linearGradient(0, cap.t, 0, cap.b,
                              {{0.0, pressed ? rgb(64, 69, 75) : rgb(96, 102, 109)},
                               {1.0, pressed ? rgb(30, 33, 36) : rgb(40, 44, 48)}}));
  cairo_set_line_width(cr, 0.7);
  roundedRect(cr, cap.grown(-0.6), 2.0);
  setColour(cr, rgb(255, 255, 255, pressed ? 0.08 : 0.18));
  cairo_stroke(cr);
}

} // namespace

void drawSwitchFrame(cairo_t* cr, int frame, int /*frames*/)
{
  drawSwitchPlate(cr);
  drawLever(cr, frame == 1);
}

void drawToggleFrame(cairo_t* cr, int frame, int /*frames*/)
{
  drawLamp(cr, frame == 1);
  drawButton(cr, frame == 1);
}

} // namespace artwork
