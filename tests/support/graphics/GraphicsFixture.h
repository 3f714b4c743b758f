#pragma once

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "IGEditorDelegate.h"
#include "IGraphicsOffscreen.h"

namespace gfxtest
{
using namespace iplug::igraphics;

// The colour of frame i (1-based) of a generated strip: distinct, opaque, exact in PNG.
inline IColor FrameColor(int frame)
{
  return IColor(255, (frame * 37) % 256, (frame * 91 + 17) % 256, 200 - frame);
}

// Writes a PNG of nFrames frames of w x h pixels stacked vertically, each filled with FrameColor.
inline void WriteStrip(const std::string& path, int w, int h, int nFrames)
{
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h * nFrames);
  cairo_t* cr = cairo_create(s);
  for (int i = 0; i < nFrames; ++i)
  {
    const IColor c = FrameColor(i + 1);
    cairo_set_source_rgb(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0);
    cairo_rectangle(cr, 0, i * h, w, h);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

inline void WriteSolid(const std::string& path, int w, int h, const IColor& c)
{
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// A folder of generated resources, one per test process (tests run in parallel), gone at exit.
struct TempDir
{
  TempDir()
  {
    char pattern[] = "/tmp/graphics_tests_XXXXXX";
    const char* d = mkdtemp(pattern);
    EXPECT_NE(d, nullptr);
    path = d ? d : "/tmp";
  }
  ~TempDir()
  {
    if (path != "/tmp")
      std::filesystem::remove_all(path);
  }
  std::string path;
};

inline const std::string& ResourceDir()
{
  static const TempDir dir;
  return dir.path;
}

inline std::string RenderPath(const std::string& name)
{
  std::filesystem::create_directories(GRAPHICS_OUTPUT_DIR);
  return std::string(GRAPHICS_OUTPUT_DIR) + "/" + name + ".png";
}

constexpr const char* kFontFile = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// A plug-in stand-in: parameters, a layout function and a record of what the editor told it.
class TestDelegate : public IGEditorDelegate
{
public:
  using Layout = std::function<void(IGraphics*)>;

  explicit TestDelegate(int nParams, int w = 1280, int h = 234) : IGEditorDelegate(nParams), mW(w), mH(h)
  {
    SetSizeConstraints(w / 2, w * 2, h / 2, h * 2);
  }

  IGraphics* CreateGraphics() override
  {
    auto* g = new IGraphicsOffscreen(*this, mW, mH, 60, 1.f);
    g->SetResourcePaths({ResourceDir()});
    g->SetClock([this] { return now; });
    g->SetURLOpener(
      [this](const std::string& url)
      {
        opened.push_back(url);
        return true;
      });
    return g;
  }
  void LayoutUI(IGraphics* g) override
  {
    g->LoadFont("Roboto-Regular", kFontFile);
    g->LoadFont("TextFont", kFontFile);
    if (layout)
      layout(g);
  }

  void SendParameterValueFromUI(int paramIdx, double normalized) override
  {
    GetParam(paramIdx)->SetNormalized(normalized);
    sent.emplace_back(paramIdx, normalized);
    IGEditorDelegate::SendParameterValueFromUI(paramIdx, normalized);
  }
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override
  {
    gestures.push_back("begin " + std::to_string(paramIdx));
  }
  void EndInformHostOfParamChangeFromUI(int paramIdx) override
  {
    gestures.push_back("end " + std::to_string(paramIdx));
  }

  IGraphicsOffscreen& Open()
  {
    OpenWindow(nullptr);
    return static_cast<IGraphicsOffscreen&>(*GetUI());
  }

  Layout layout;
  double now = 0.0;
  std::vector<std::pair<int, double>> sent;
  std::vector<std::string> gestures;
  std::vector<std::string> opened;

private:
  int mW, mH;
};

// A pixel of the back buffer at a point in editor units.
inline IColor PixelAt(IGraphicsOffscreen& g, float x, float y)
{
  const float k = g.GetDrawScale() * g.GetScreenScale();
  return g.GetPixel(static_cast<int>(x * k), static_cast<int>(y * k));
}

} // namespace gfxtest
