#pragma once

// The plug-in's own editor drawn off-screen over the build's resources, with the test's clock and
// lookups of its controls.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CustomControls.h"
#include "OffscreenQuarmEffect.h"
#include "ReadFile.h"
#include "base/source/fobject.h"

namespace editortest
{
using namespace iplug::igraphics;

// The synced/free knob pairs by their switch.
struct Pair
{
  int sync, synced, free;
};
const Pair kPairs[] = {{kLfoShSync, kLfoShRateSynced, kLfoShRate},
                       {kLfoRateSync, kLfoRateSynced, kLfoRate},
                       {kDelayLeftSync, kDelayLeftTimeSynced, kDelayLeftTime},
                       {kDelayRightSync, kDelayRightTimeSynced, kDelayRightTime}};

// Gives each test its own settings folder (tests run in parallel processes).
inline std::string UseSettingsFolder(const std::string& name)
{
  const std::string dir = std::string(EDITOR_SETTINGS_DIR) + "/" + name;
  std::filesystem::remove_all(dir);
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  return dir + "/Kelderan/Vantorel/config.json";
}

using testsupport::ReadFile;

// A file for a render, its folder made on the way (tests run in parallel processes).
inline std::string RenderPath(const std::string& name)
{
  std::filesystem::create_directories(EDITOR_RENDER_DIR);
  return std::string(EDITOR_RENDER_DIR) + "/" + name;
}

inline void WriteFile(const std::string& path, const std::string& text)
{
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

class OffscreenEditor : public OffscreenQuarmEffect
{
public:
  OffscreenEditor() : OffscreenQuarmEffect(VANTOREL_RESOURCES_DIR) {}

  IGraphics* CreateGraphics() override
  {
    auto* g = static_cast<IGraphicsOffscreen*>(OffscreenQuarmEffect::CreateGraphics());
    // The off-screen context runs at the rate the plug-in's own context asks for.
    platformFPS = g->FPS();
    g->SetClock([this] { return now; });
    g->SetURLOpener([](const std::string&) { return true; });
    return g;
  }

  // Records what the display line shows once the press has told the host.
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override
  {
    QuarmEffect::BeginInformHostOfParamChangeFromUI(paramIdx);
    if (GetUI())
      textsAtPress.push_back(DisplayLine().GetStr());
  }

  // The first control of the type in the list whose rectangle is the given one.
  template <typename T>
  T* Find(const IRECT& r) const
  {
    for (int i = 0; i < UI().NControls(); ++i)
      if (auto* c = dynamic_cast<T*>(UI().GetControl(i)); c && c->GetRECT() == r)
        return c;
    return nullptr;
  }
  // The controls bound to the parameter, in list order.
  std::vector<IControl*> BoundTo(int paramIdx) const
  {
    std::vector<IControl*> found;
    for (int i = 0; i < UI().NControls(); ++i)
      if (UI().GetControl(i)->GetParamIdx() == paramIdx)
        found.push_back(UI().GetControl(i));
    return found;
  }
  IControl& Bound(int paramIdx) const { return *BoundTo(paramIdx).at(0); }
  ITextControl& DisplayLine() const { return *Find<ITextControl>(IRECT(495.f, 24.f, 785.f, 50.f)); }
  InfoView& About() const { return *Find<InfoView>(UI().GetBounds()); }

  // A press and release at the centre of the parameter's control.
  void Click(int paramIdx)
  {
    const IRECT& r = Bound(paramIdx).GetRECT();
    UI().OnMouseDown(r.MW(), r.MH(), IMouseMod(true));
    UI().OnMouseUp(r.MW(), r.MH(), IMouseMod(true));
  }

  double now = 0.0;
  int platformFPS = 0;
  std::vector<std::string> textsAtPress;
};

// One instance per test, released as a host releases it.
inline Steinberg::IPtr<OffscreenEditor> MakeEditor()
{
  return Steinberg::owned(new OffscreenEditor);
}

} // namespace editortest
