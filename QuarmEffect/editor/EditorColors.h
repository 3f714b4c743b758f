#pragma once

// The colours the editor draws with, as 0 to 255 channels: the build's artwork takes the accent
// from here too, so the lamps and headers it paints match the editor's texts.
namespace editor_colors
{

struct Rgb
{
  int r, g, b;
};

// The display line, the value fields and the menu label; in the artwork the lit lamps and the
// section headers.
constexpr Rgb kAccent{168, 239, 175};
// The about panel's description, credit lines and link.
constexpr Rgb kInfoText{204, 204, 204};
// The about panel's title.
constexpr Rgb kInfoTitle{255, 255, 255};

} // namespace editor_colors
