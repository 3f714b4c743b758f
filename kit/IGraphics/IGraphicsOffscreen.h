#pragma once

#include <string>

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

// A context without a window: it draws into its back buffer only, which can
// be written to a PNG file. For tests and for looking at the editor.
class IGraphicsOffscreen : public IGraphics
{
public:
  using IGraphics::IGraphics;
  ~IGraphicsOffscreen() override;

  // Lays out, tells the plug-in the editor is open and draws everything.
  void* OpenWindow(void* parent) override;
  void CloseWindow() override {}
  void HideMouseCursor(bool hide, bool lock) override;
  void SetMouseCursor(ECursor cursor) override { mCursor = cursor; }

  bool IsCursorHidden() const { return mCursorHidden; }
  ECursor GetCursor() const { return mCursor; }
  bool WritePNG(const std::string& path) const;
  // A back-buffer pixel, alpha not premultiplied out.
  IColor GetPixel(int x, int y) const;
  // Draws the open pop-up menu into a PNG of its own.
  bool WritePopupMenuPNG(const std::string& path) const;

private:
  bool mCursorHidden = false;
  ECursor mCursor = ECursor::ARROW;
};

} // namespace igraphics
} // namespace iplug
