#pragma once

#include "Canvas.h"
#include "EditorColors.h"

namespace artwork
{

// A colour the editor draws with too.
constexpr Colour editorColour(editor_colors::Rgb c)
{
  return rgb(c.r, c.g, c.b);
}

// The editor's accent colour (display line, value fields, menu label).
constexpr Colour kAccent = editorColour(editor_colors::kAccent);

constexpr Colour withAlpha(Colour c, double a)
{
  return {c.r, c.g, c.b, a};
}

} // namespace artwork
