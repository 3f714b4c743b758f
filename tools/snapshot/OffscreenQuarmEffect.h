#pragma once

#include <string>

#include "IGraphicsOffscreen.h"
#include "QuarmEffect.h"

// The plug-in with its editor drawn off-screen: its own graphics context is swapped for an off-screen
// one of the same size, frame rate and scale, reading its bitmaps and fonts from one folder only.
class OffscreenQuarmEffect : public QuarmEffect
{
public:
  explicit OffscreenQuarmEffect(std::string resourcesDir);

  iplug::igraphics::IGraphics* CreateGraphics() override;

  // Opens the editor as a host does: laid out, told it is open, drawn.
  iplug::igraphics::IGraphicsOffscreen& Open();
  iplug::igraphics::IGraphicsOffscreen& UI() const;

private:
  std::string mResourcesDir;
};
