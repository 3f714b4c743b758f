// Draws the plug-in's editor as a host opens it, at scale 1, into a PNG:
// render_editor <resources folder> <png file>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "OffscreenQuarmEffect.h"
#include "base/source/fobject.h"

namespace
{
// A new, empty settings folder for this process: the editor opens at the design scale whatever scale the
// user keeps, and the user's file stays as it is.
class FreshSettingsFolder
{
public:
  FreshSettingsFolder()
  {
    std::string folder = (std::filesystem::temp_directory_path() / "render_editor.XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
      return;
    mFolder = folder;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~FreshSettingsFolder()
  {
    std::error_code ignored;
    if (!mFolder.empty())
      std::filesystem::remove_all(mFolder, ignored);
  }
  bool Made() const { return !mFolder.empty(); }

private:
  std::filesystem::path mFolder;
};
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::cerr << "usage: render_editor <resources folder> <png file>\n";
    return 2;
  }
  const FreshSettingsFolder settings;
  if (!settings.Made())
  {
    std::cerr << "render_editor: cannot make a settings folder\n";
    return 1;
  }
  auto plug = Steinberg::owned(new OffscreenQuarmEffect(argv[1]));
  iplug::igraphics::IGraphicsOffscreen& g = plug->Open();
  // The editor's fonts missing means the folder is not its resources: the picture would be blank.
  if (!g.GetFontFace("Roboto-Regular") || !g.GetFontFace("TextFont"))
  {
    std::cerr << "render_editor: no editor resources in " << argv[1] << "\n";
    return 1;
  }
  if (!g.WritePNG(argv[2]))
  {
    std::cerr << "render_editor: cannot write " << argv[2] << "\n";
    return 1;
  }
  plug->CloseWindow();
  return 0;
}
