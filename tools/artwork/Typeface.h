#pragma once

#include <cairo.h>

#include <string>

namespace artwork
{

enum class Align
{
  Left,
  Centre,
  Right
};

// A font file opened through FreeType, so the panel never depends on what fontconfig finds.
class Typeface
{
public:
  // Throws std::runtime_error when the file cannot be opened as a font.
  explicit Typeface(const std::string& path);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  cairo_font_face_t* face() const { return mFace; }

private:
  cairo_font_face_t* mFace;
};

// One line of text set in `size` units with `tracking` units added after every character;
// x is the left edge, centre or right edge by `align`, y the baseline.
struct TextStyle
{
  const Typeface* typeface;
  double size;
  double tracking = 0.0;
};

double textWidth(cairo_t* cr, const TextStyle& style, const std::string& text);
void drawText(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double y, Align align);

} // namespace artwork
