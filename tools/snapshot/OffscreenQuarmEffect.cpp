/*
 * Swaps the plug-in's own graphics for an off-screen context, which opening the editor then lays
 * out and draws.
 */
#include "OffscreenQuarmEffect.h"

#include <memory>
#include <utility>

using namespace iplug::igraphics;

OffscreenQuarmEffect::OffscreenQuarmEffect(std::string resourcesDir)
: QuarmEffect(iplug::InstanceInfo()), mResourcesDir(std::move(resourcesDir))
{
}

IGraphics* OffscreenQuarmEffect::CreateGraphics()
{
  // Made only to read its size, frame rate and scale; it is destroyed on return.
  std::unique_ptr<IGraphics> platform(QuarmEffect::CreateGraphics());
  auto* g =
    new IGraphicsOffscreen(*this, platform->Width(), platform->Height(), platform->FPS(), platform->GetDrawScale());
  g->SetResourcePaths({mResourcesDir});
  return g;
}

IGraphicsOffscreen& OffscreenQuarmEffect::Open()
{
  OpenWindow(nullptr);
  return UI();
}

IGraphicsOffscreen& OffscreenQuarmEffect::UI() const
{
  return static_cast<IGraphicsOffscreen&>(*GetUI());
}
