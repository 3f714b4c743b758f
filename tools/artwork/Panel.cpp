/*
 * Paints the still background of the editor: metal, screws, name, recessed windows, section rules
 * and labels, with places left for the controls. Most positions derive from the layout rectangles
 * and from constants of the knob and switch strips, so the labels follow when a control moves.
 * drawPanel calls its helpers on one cairo context, and drawBase has to come first because it
 * covers the whole area. Source colour and line width carry over from helper to helper, so each
 * one sets what it needs before it draws.
 */
#include "Panel.h"

#include "Canvas.h"
#include "Colours.h"
#include "KnobStrip.h"
#include "PanelLayout.h"
#include "SwitchStrips.h"

#include <utility>

namespace artwork
{
namespace
{

using namespace layout;

constexpr Colour kLabelColour = rgb(214, 217, 220);
constexpr Colour kMinorLabelColour = rgb(150, 156, 162);
constexpr Colour kHeaderColour = withAlpha(kAccent, 0.85);
constexpr Colour kRuleColour = rgb(92, 99, 106);

// Sizes and positions from here on are in editor units; the canvas scale turns them into pixels.
constexpr double kLabelSize = 12.0;
constexpr double kSmallLabelSize = 10.5;
constexpr double kKnobLabelBaseline = 180.0;
constexpr double kHeaderBaseline = 101.0;
constexpr double kSectionTop = 96.0;
constexpr double kBrandBarBottom = 85.0;
constexpr double kSectionBottom = 228.0;

// Neighbours share an edge: each section's right is the next one's left. drawSections relies on
// this when it draws dividers from the left edges alone.
struct Section
{
  const char* title;
  double left, right;
};

// Dividers sit midway in the gaps between the knob groups.
const Section kSections[] = {
  {"INPUT", 60.0, 172.0},     {"LFO / SAMPLE & HOLD", 172.0, 579.5}, {"PHASER", 579.5, 759.5}, {"DELAY", 759.5, 1035.0},
  {"OUTPUT", 1035.0, 1220.0},
};

// Ties a text to the left edge of its knob, so the label takes its place from the same constant as
// the control.
struct KnobLabel
{
  double left;
  const char* text;
};

const KnobLabel kKnobLabels[] = {
  {editor_layout::kInputGainKnob, "GAIN"},         {editor_layout::kLfoShRateKnob, "S&H RATE"},
  {editor_layout::kLfoRateKnob, "LFO RATE"},       {editor_layout::kLfoWidthKnob, "WIDTH"},
  {editor_layout::kLfoCenterKnob, "CENTER"},       {editor_layout::kFeedbackKnob, "FEEDBACK"},
  {editor_layout::kNotchDepthKnob, "NOTCH DEPTH"}, {editor_layout::kDelayLeftTimeKnob, "TIME L"},
  {editor_layout::kDelayRightTimeKnob, "TIME R"},  {editor_layout::kDelayFeedbackKnob, "FEEDBACK"},
  {editor_layout::kDryWetKnob, "DRY/WET"},         {editor_layout::kOutputGainKnob, "GAIN"},
};

void drawBase(cairo_t* cr)
{
  // A darker bar carries the name and the windows; the controls sit on lighter metal.
  cairo_rectangle(cr, kEditor.l, kEditor.t, kEditor.width(), kBrandBarBottom);
  fillWith(cr, linearGradient(0, 0, 0, kBrandBarBottom, {{0.0, rgb(34, 37, 41)}, {1.0, rgb(26, 28, 31)}}));
  // The lower area starts exactly where the bar ends, and its height is what remains down to the
  // editor's bottom.
  cairo_rectangle(cr, kEditor.l, kBrandBarBottom, kEditor.width(), kEditor.b - kBrandBarBottom);
  fillWith(cr, linearGradient(0, kBrandBarBottom, 0, kEditor.b, {{0.0, rgb(50, 54, 59)}, {1.0, rgb(34, 37, 41)}}));

  // Fine horizontal grain, from a fixed seed so every build draws the same panel.
  unsigned seed = 0x2545F491u;
  cairo_set_line_width(cr, 0.35);
  for (double y = 0.25; y < kEditor.b; y += 0.7)
  {
    // Unsigned arithmetic wraps by definition, so the sequence is well defined. The seed must
    // advance once per line and in this order, or the grain changes.
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits keeps the better-mixed upper 24 of a 32-bit value; dividing by 2^24
    // brings them into 0 up to but not including 1.
    const double shade = (seed >> 8) / 16777216.0;
    // A shade of 0.9 gives a white line at opacity 0.01, and 0.4 gives a black one at 0.02, so the
    // grain stays barely visible.
    setColour(cr, shade > 0.5 ? rgb(255, 255, 255, 0.025 * (shade - 0.5)) : rgb(0, 0, 0, 0.05 * shade));
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kEditor.r, y);
    cairo_stroke(cr);
  }

  // Bevelled edge all round.
  cairo_set_line_width(cr, 1.0);
  // The half-unit inset keeps the one-unit stroke wholly inside the image; on the edge itself,
  // half of it would be cut off.
  cairo_rectangle(cr, 0.5, 0.5, kEditor.width() - 1.0, kEditor.height() - 1.0);
  setColour(cr, rgb(0, 0, 0, 0.8));
  cairo_stroke(cr);
  // Centred on 1.5, this highlight covers 1 to 2, directly inside the dark edge.
  cairo_move_to(cr, 1.0, 1.5);
  cairo_line_to(cr, kEditor.r - 1.0, 1.5);
  setColour(cr, rgb(255, 255, 255, 0.12));
  cairo_stroke(cr);
}

// A dark line with a faint light copy one unit right and down reads as a groove. The diagonal
// shift makes it work for horizontal and vertical lines alike.
void engravedLine(cairo_t* cr, double x0, double y0, double x1, double y1)
{
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColour(cr, rgb(0, 0, 0, 0.55));
  cairo_stroke(cr);
  cairo_move_to(cr, x0 + 1.0, y0 + 1.0);
  cairo_line_to(cr, x1 + 1.0, y1 + 1.0);
  setColour(cr, rgb(255, 255, 255, 0.06));
  cairo_stroke(cr);
}

void drawScrew(cairo_t* cr, double x, double y)
{
  circle(cr, x, y, 5.0);
  // The path is kept so that the outline can follow the same circle.
  fillWith(cr, radialGradient(x - 1.5, y - 1.5, 0.5, x, y, 5.0, {{0.0, rgb(150, 155, 160)}, {1.0, rgb(48, 51, 55)}}),
           true);
  cairo_set_line_width(cr, 0.8);
  setColour(cr, rgb(0, 0, 0, 0.7));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.3);
  cairo_move_to(cr, x - 3.2, y + 1.6);
  cairo_line_to(cr, x + 3.2, y - 1.6);
  setColour(cr, rgb(20, 22, 24));
  cairo_stroke(cr);
}

// A dark window set into the panel, with a soft shadow along its upper inner edge.
void drawWindow(cairo_t* cr, Rect inner, double radius)
{
  // The rim is 2 units wider on each side, and its radius grows by the same 2, so both outlines
  // stay parallel around the corners.
  roundedRect(cr, inner.grown(2.0), radius + 2.0);
  fillWith(cr, linearGradient(0, inner.t - 2.0, 0, inner.b + 2.0, {{0.0, rgb(10, 11, 12)}, {1.0, rgb(92, 98, 104)}}));

  roundedRect(cr, inner, radius);
  setColour(cr, rgb(9, 12, 10));
  cairo_fill(cr);
  // The plain fill consumed the path, so the shape is built again for the shadow.
  roundedRect(cr, inner, radius);
  // Past the last stop the gradient stays fully transparent, so only the top 6 units darken.
  fillWith(cr, linearGradient(0, inner.t, 0, inner.t + 6.0, {{0.0, rgb(0, 0, 0, 0.6)}, {1.0, rgb(0, 0, 0, 0.0)}}));
}

void drawTriangle(cairo_t* cr, double x, double y, double size, double dx, double dy)
{
  // Points along (dx, dy).
  cairo_move_to(cr, x + dx * size, y + dy * size);
  // The direction must have length 1. The base lies 0.6 sizes behind the point and reaches 0.8
  // sizes to either side: pointing down with size 3.6, the tip is 3.6 below y and the base corners
  // are 2.16 above it, 2.88 left and right.
  cairo_line_to(cr, x - dx * size * 0.6 - dy * size * 0.8, y - dy * size * 0.6 + dx * size * 0.8);
  cairo_line_to(cr, x - dx * size * 0.6 + dy * size * 0.8, y - dy * size * 0.6 - dx * size * 0.8);
  cairo_close_path(cr);
  // Uses the colour the caller has set.
  cairo_fill(cr);
}

void drawBrand(cairo_t* cr, const PanelFonts& fonts)
{
  const TextStyle name{&fonts.title, 31.0, 3.0};
  setColour(cr, rgb(236, 238, 240));
  drawText(cr, name, "VANTOREL", 152.0, 50.0, Align::Left);
  // The measured width places both the end of the rule and the tagline, so another font or size
  // moves them along.
  const double nameWidth = textWidth(cr, name, "VANTOREL");

  const TextStyle maker{&fonts.labels, 10.5, 4.2};
  setColour(cr, kHeaderColour);
  drawText(cr, maker, "KELDERAN", 153.0, 67.0, Align::Left);
  const double makerWidth = textWidth(cr, maker, "KELDERAN");
  cairo_set_line_width(cr, 1.0);
  // The rule fills the rest of the line after the maker's name and stops where the large name
  // ends.
  cairo_move_to(cr, 153.0 + makerWidth + 8.0, 63.5);
  cairo_line_to(cr, 152.0 + nameWidth, 63.5);
  setColour(cr, withAlpha(kAccent, 0.45));
  cairo_stroke(cr);

  const TextStyle tagline{&fonts.labels, 10.0, 2.6};
  setColour(cr, kMinorLabelColour);
  drawText(cr, tagline, "STEREO PHASER", 152.0 + nameWidth + 18.0, 35.0, Align::Left);
  drawText(cr, tagline, "DIGITAL DELAY", 152.0 + nameWidth + 18.0, 50.0, Align::Left);
}

// Where the switch strip puts a point of its frame inside a control.
double switchY(Rect control, double frameY)
{
  // The strip's frame is scaled evenly to the control's width, so heights use the width ratio too:
  // at half the frame width, a point 20 down the frame lands 10 below the control's top.
  return control.t + frameY * control.width() / kSwitchFrameWidth;
}
double leverPivotY(Rect control)
{
  // The midpoint between the two tips serves as the pivot height.
  return switchY(control, 0.5 * (kLeverUpTipY + kLeverDownTipY));
}

// Names of the two lever positions, beside the lever's tips.
void drawSwitchPositions(cairo_t* cr, const TextStyle& style, Rect control, const char* up, const char* down)
{
  // Lowers the baseline by about half a capital's height, so the text centres on the lever tip; a
  // size of 10.5 gives 3.78.
  const double halfCap = 0.36 * style.size;
  // This colour stays set afterwards, so a caller must choose its own again before drawing more
  // text.
  setColour(cr, kMinorLabelColour);
  drawText(cr, style, up, control.r + 4.0, switchY(control, kLeverUpTipY) + halfCap, Align::Left);
  drawText(cr, style, down, control.r + 4.0, switchY(control, kLeverDownTipY) + halfCap, Align::Left);
}

void drawTopRow(cairo_t* cr, const PanelFonts& fonts)
{
  const TextStyle label{&fonts.labels, kLabelSize, 1.0};
  const TextStyle small{&fonts.labels, kSmallLabelSize, 0.8};

  // State: the switch frame fills the upper part of its rectangle.
  setColour(cr, kLabelColour);
  drawText(cr, label, "STATE", kState.l - 8.0, leverPivotY(kState) + 4.0, Align::Right);
  drawSwitchPositions(cr, small, kState, "ON", "BYPASS");

  // The window leaves a margin of 4 units around the line, and drawWindow adds 2 more for the rim.
  drawWindow(cr, kDisplayLine.grown(4.0), 4.0);

  // Round recess for the info button.
  circle(cr, kInfoButton.centreX(), kInfoButton.centreY(), 0.5 * kInfoButton.width() + 3.0);
  setColour(cr, rgb(0, 0, 0, 0.5));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  setColour(cr, rgb(255, 255, 255, 0.12));
  cairo_stroke(cr);

  drawWindow(cr, kChipRateMenu.grown(4.0), 4.0);
  setColour(cr, withAlpha(kAccent, 0.8));
  // The arrow sits inside the menu's right end, pointing down.
  drawTriangle(cr, kChipRateMenu.r - 7.0, kChipRateMenu.centreY() + 0.5, 3.6, 0.0, 1.0);
  setColour(cr, kLabelColour);
  drawText(cr, label, "CHIP RATE", kChipRateMenu.l - 12.0, kChipRateMenu.centreY() + 4.0, Align::Right);
}

void drawSections(cairo_t* cr, const PanelFonts& fonts)
{
  // Centred on 84.5, the dark line is the last unit of the bar and its light copy the first unit
  // of the metal below.
  engravedLine(cr, 0.0, kBrandBarBottom - 0.5, kEditor.r, kBrandBarBottom - 0.5);
  const TextStyle header{&fonts.labels, 11.0, 2.4};
  for (const Section& s : kSections)
  {
    const double width = textWidth(cr, header, s.title);
    const double mid = 0.5 * (s.left + s.right);
    setColour(cr, kHeaderColour);
    drawText(cr, header, s.title, mid, kHeaderBaseline, Align::Centre);
    const double ruleY = kHeaderBaseline - 4.0;
    cairo_set_line_width(cr, 1.0);
    setColour(cr, kRuleColour);
    // The rule is broken around the title with 7 units of air on each side. If INPUT measured 40
    // units, its middle at 116 would give rules from 68 to 89 and from 143 to 164.
    cairo_move_to(cr, s.left + 8.0, ruleY);
    cairo_line_to(cr, mid - 0.5 * width - 7.0, ruleY);
    cairo_move_to(cr, mid + 0.5 * width + 7.0, ruleY);
    cairo_line_to(cr, s.right - 8.0, ruleY);
    cairo_stroke(cr);
  }
  // Starts at 1 because the first section has nothing on its left, so five sections get four
  // dividers.
  for (size_t i = 1; i < sizeof(kSections) / sizeof(kSections[0]); ++i)
    engravedLine(cr, kSections[i].left, kSectionTop, kSections[i].left, kSectionBottom);
}

void drawKnobLabels(cairo_t* cr, const PanelFonts& fonts)
{
  const TextStyle label{&fonts.labels, kLabelSize, 1.0};
  setColour(cr, kLabelColour);
  // Centres on the knob itself, using the offset the knob strip draws with.
  for (const KnobLabel& k : kKnobLabels)
    drawText(cr, label, k.text, knobAt(k.left).l + kKnobCentreX, kKnobLabelBaseline, Align::Centre);
}

void drawLfoControls(cairo_t* cr, const PanelFonts& fonts)
{
  const TextStyle label{&fonts.labels, kLabelSize, 1.0};
  const TextStyle small{&fonts.labels, kSmallLabelSize, 0.8};

  setColour(cr, kLabelColour);
  // Shares the baseline of the knob labels, so the switch lines up with that row.
  drawText(cr, label, "LFO PHASE", kLfoPhase.centreX(), kKnobLabelBaseline, Align::Centre);
  drawSwitchPositions(cr, small, kLfoPhase, "IN", "OUT");

  // Value fields centre their text in the rectangle widened by 6 on the right.
  for (const auto& [field, text] :
       {std::pair{kLfoShPhaseOffset, "S&H OFFSET"}, std::pair{kLfoPhaseOffset, "LFO OFFSET"}})
  {
    // Two units more on the left and eight on the right move the centre 3 to the right, which is
    // where the widened text rectangle has its own centre.
    const Rect shown{field.l - 2.0, field.t + 1.0, field.r + 8.0, field.b - 1.0};
    drawWindow(cr, shown, 3.0);
    setColour(cr, kLabelColour);
    drawText(cr, small, text, shown.centreX(), 231.0, Align::Centre);
  }
}

// One label between two neighbouring toggles, with arrows to both.
void drawSharedToggleLabel(cairo_t* cr, const PanelFonts& fonts, Rect left, Rect right, const char* text)
{
  const TextStyle label{&fonts.labels, kLabelSize, 1.0};
  // The middle of the gap between the toggles, not of the toggles as a whole. The height comes
  // from the left one alone, so both must stand in the same row.
  const double mid = 0.5 * (left.r + right.l);
  const double y = left.t + 24.5;
  const double width = textWidth(cr, label, text);
  setColour(cr, kLabelColour);
  drawText(cr, label, text, mid, y + 4.0, Align::Centre);
  setColour(cr, kMinorLabelColour);
  // The arrows are placed from the measured text width, so a longer label pushes them outwards.
  drawTriangle(cr, mid - 0.5 * width - 7.0, y, 3.2, -1.0, 0.0);
  drawTriangle(cr, mid + 0.5 * width + 7.0, y, 3.2, 1.0, 0.0);
}

void drawToggleLabels(cairo_t* cr, const PanelFonts& fonts)
{
  drawSharedToggleLabel(cr, fonts, kLfoShSync, kLfoRateSync, "SYNC");
  drawSharedToggleLabel(cr, fonts, kDelayLeftSync, kDelayRightSync, "SYNC");
  const TextStyle label{&fonts.labels, kLabelSize, 1.0};
  setColour(cr, kLabelColour);
  drawText(cr, label, "SOFT CLIP", kSoftClip.l - 6.0, kSoftClip.t + 29.0, Align::Right);
}

} // namespace

void drawPanel(cairo_t* cr, const PanelFonts& fonts)
{
  // Covers everything drawn before it, so the rest has to follow.
  drawBase(cr);
  drawScrew(cr, 14.0, 14.0);
  drawScrew(cr, kEditor.r - 14.0, 14.0);
  drawScrew(cr, 14.0, kEditor.b - 14.0);
  drawScrew(cr, kEditor.r - 14.0, kEditor.b - 14.0);
  drawBrand(cr, fonts);
  drawTopRow(cr, fonts);
  drawSections(cr, fonts);
  drawKnobLabels(cr, fonts);
  drawLfoControls(cr, fonts);
  drawToggleLabels(cr, fonts);
}

} // namespace artwork
