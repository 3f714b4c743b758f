#pragma once

#include "Typeface.h"

#include <cairo.h>

namespace artwork
{

struct PanelFonts
{
  const Typeface& labels; // condensed, for every control label
  const Typeface& title;  // heavy, for the product name
};

// The editor's background: the whole 1280 x 234 unit panel with every label, section and
// window the controls sit in.
void drawPanel(cairo_t* cr, const PanelFonts& fonts);

} // namespace artwork
