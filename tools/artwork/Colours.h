#pragma once

#include "Canvas.h"

namespace artwork {

// The editor's accent colour (display line, value fields, menu label).
constexpr Colour kAccent = rgb(168, 239, 175);

constexpr Colour withAlpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

}  // namespace artwork
