/*
 * Opens font files through FreeType, wraps them as cairo font faces, and measures and draws single
 * lines of text with them. Drawing measures first, which both selects the font on the context and
 * gives the width for alignment. Text without tracking goes to cairo whole, tracked text one char
 * at a time.
 */
#include "Typeface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace artwork
{
namespace
{

FT_Library freetype()
{
  // Initialised on the first call; if that throws, the next call tries again. The library is never
  // shut down, so faces released late by cairo still have it.
  static FT_Library library = []
  {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
      throw std::runtime_error("FreeType failed to start");
    return lib;
  }();
  return library;
}

void selectFont(cairo_t* cr, const TextStyle& style)
{
  cairo_set_font_face(cr, style.typeface->face());
  cairo_set_font_size(cr, style.size);
  // Unhinted outlines keep the picture the same at every resolution it is rendered at.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double advance(cairo_t* cr, const std::string& glyph)
{
  cairo_text_extents_t extents;
  cairo_text_extents(cr, glyph.c_str(), &extents);
  return extents.x_advance;
}

} // namespace

Typeface::Typeface(const std::string& path) : mFace(nullptr)
{
  FT_Face face = nullptr;
  if (FT_New_Face(freetype(), path.c_str(), 0, &face) != 0)
    throw std::runtime_error("cannot open font " + path);
  mFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // cairo may hold the face in its caches after we let go: it closes the file when done.
  static const cairo_user_data_key_t ownsFace{};
  // cairo tells user data apart by the key's address, which is why the key is static.
  cairo_font_face_set_user_data(mFace, &ownsFace, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
}

Typeface::~Typeface()
{
  cairo_font_face_destroy(mFace);
}

double textWidth(cairo_t* cr, const TextStyle& style, const std::string& text)
{
  selectFont(cr, style);
  if (style.tracking == 0.0)
    return advance(cr, text);
  double width = 0.0;
  for (char c : text)
    width += advance(cr, std::string(1, c)) + style.tracking;
  // No tracking follows the last character: three characters at tracking 2 gain 4 units, not 6.
  return text.empty() ? 0.0 : width - style.tracking;
}

void drawText(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double y, Align align)
{
  // Needed for left-aligned text too, because this call selects the font that the drawing and
  // advances below use.
  const double width = textWidth(cr, style, text);
  if (align == Align::Centre)
    x -= 0.5 * width;
  if (align == Align::Right)
    x -= width;
  if (style.tracking == 0.0)
  {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    return;
  }
  // Tracked capitals are set glyph by glyph; panel texts are plain ASCII.
  for (char c : text)
  {
    const std::string glyph(1, c);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, glyph.c_str());
    x += advance(cr, glyph) + style.tracking;
  }
}

} // namespace artwork
