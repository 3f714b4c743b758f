// Writes the editor's bitmaps: make_artwork <output folder> <label font> <title font>
#include "Canvas.h"
#include "KnobStrip.h"
#include "Panel.h"
#include "PanelLayout.h"
#include "SwitchStrips.h"
#include "Typeface.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace
{

using namespace artwork;

// The kit picks "name@2x.png" on screens of backing scale 2.
void writeStripVariants(const std::filesystem::path& folder, const std::string& name, double frameWidth,
                        double frameHeight, int frames, const FrameDrawer& draw)
{
  writeStrip((folder / (name + ".png")).string(), frameWidth, frameHeight, frames, 1.0, draw);
  writeStrip((folder / (name + "@2x.png")).string(), frameWidth, frameHeight, frames, 2.0, draw);
}

void writePanel(const std::filesystem::path& file, const PanelFonts& fonts, double pixelsPerUnit)
{
  Canvas canvas(layout::kEditor.width(), layout::kEditor.height(), pixelsPerUnit);
  drawPanel(canvas.context(), fonts);
  canvas.writePng(file.string());
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 4)
  {
    std::cerr << "usage: make_artwork <output folder> <label font> <title font>\n";
    return 2;
  }
  try
  {
    const Typeface labels(argv[2]);
    const Typeface title(argv[3]);
    const PanelFonts fonts{labels, title};
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    writeStripVariants(folder, "knob", layout::kKnobFrameWidth, layout::kKnobFrameHeight, layout::kKnobFrames,
                       drawKnobFrame);
    writeStripVariants(folder, "switch", layout::kSwitchFrameWidth, layout::kSwitchFrameHeight, layout::kSwitchFrames,
                       drawSwitchFrame);
    writeStripVariants(folder, "toggle", layout::kToggleFrameWidth, layout::kToggleFrameHeight, layout::kSwitchFrames,
                       drawToggleFrame);

    // The background chooses between a twice-size and a design-size picture by draw scale;
    // each has its own variant for screens of backing scale 2.
    writePanel(folder / "bg.png", fonts, 2.0);
    writePanel(folder / "bg@2x.png", fonts, 4.0);
    writePanel(folder / "bg_50.png", fonts, 1.0);
    writePanel(folder / "bg_50@2x.png", fonts, 2.0);
  }
  catch (const std::exception& e)
  {
    std::cerr << "make_artwork: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
