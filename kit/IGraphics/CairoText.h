#pragma once

#include "IGraphicsStructs.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace iplug
{
namespace igraphics
{

// Text placement shared by the editor and the pop-up menu. A null face draws
// with the system's sans-serif font; opacity multiplies the text colour's alpha.
void DrawCairoText(cairo_t* cr, cairo_font_face_t* face, const IText& text, const char* str, const IRECT& bounds,
                   float opacity);
IRECT MeasureCairoText(cairo_font_face_t* face, const IText& text, const char* str, const IRECT& bounds);

} // namespace igraphics
} // namespace iplug
