// Bitmaps and fonts of the graphics context, found in its resource folders.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <sys/stat.h>

#include "IGraphics.h"

namespace iplug
{
namespace igraphics
{

APIBitmap::APIBitmap(cairo_surface_t* surface, int scale)
: mSurface(surface), mWidth(cairo_image_surface_get_width(surface)), mHeight(cairo_image_surface_get_height(surface)),
  mScale(scale)
{
}

APIBitmap::~APIBitmap()
{
  cairo_surface_destroy(mSurface);
}

namespace
{
// Decoded images shared by every context of the process, kept while a bitmap uses them.
std::mutex sBitmapCacheMutex;
std::map<std::string, std::weak_ptr<APIBitmap>> sBitmapCache;

// One face per font file for the whole process, never freed. cairo keeps the scaled fonts of a
// face it saw last alive after its users are gone; a new face at every editor opening would pile
// those up, and freeing a face later could call into this module after the host unloaded it.
std::mutex sFontMutex;
FT_Library sFreeType = nullptr;
std::map<std::string, cairo_font_face_t*> sFontFaces;

bool FileExists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string VariantName(const std::string& name, int scale)
{
  if (scale == 1)
    return name;
  const size_t dot = name.rfind('.');
  const std::string suffix = "@" + std::to_string(scale) + "x";
  return dot == std::string::npos ? name + suffix : name.substr(0, dot) + suffix + name.substr(dot);
}

std::shared_ptr<APIBitmap> LoadPNG(const std::string& path, int scale)
{
  std::lock_guard<std::mutex> lock(sBitmapCacheMutex);
  if (auto cached = sBitmapCache[path].lock())
    return cached;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  auto data = std::make_shared<APIBitmap>(surface, scale);
  sBitmapCache[path] = data;
  return data;
}

// A new reference to the process's face of the file; null when FreeType cannot read it.
cairo_font_face_t* SharedFontFace(const std::string& path)
{
  std::lock_guard<std::mutex> lock(sFontMutex);
  cairo_font_face_t*& face = sFontFaces[path];
  if (!face)
  {
    FT_Face ftFace = nullptr;
    if (!sFreeType && FT_Init_FreeType(&sFreeType) != 0)
      return nullptr;
    if (FT_New_Face(sFreeType, path.c_str(), 0, &ftFace) != 0)
      return nullptr;
    face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  }
  return cairo_font_face_reference(face);
}
} // namespace

std::vector<std::string> IGraphics::BundleResourcePaths()
{
  // The module lies in <bundle>/Contents/x86_64-linux/; its resources in <bundle>/Contents/Resources.
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&IGraphics::BundleResourcePaths), &info) && info.dli_fname)
  {
    const std::string module = info.dli_fname;
    const size_t contents = module.rfind("/Contents/");
    if (contents != std::string::npos)
      return {module.substr(0, contents) + "/Contents/Resources"};
  }
  return {};
}

void IGraphics::SetSharedResourcesSubPath(const char* name)
{
  if (const char* home = std::getenv("HOME"))
    mResourcePaths.push_back(std::string(home) + "/Music/" + name + "/Resources");
}

IBitmap IGraphics::LoadBitmap(const char* name, int nStates, bool framesAreHorizontal, int targetScale)
{
  if (targetScale <= 0)
    targetScale = GetRoundedScreenScale();
  // The wanted scale first, then the smaller ones down to 1x, then the larger ones.
  std::vector<int> scales{targetScale};
  for (int s = targetScale - 1; s >= 1; --s)
    scales.push_back(s);
  for (int s = targetScale + 1; s <= 3; ++s)
    scales.push_back(s);
  std::vector<std::string> folders{""};
  if (name[0] != '/')
    folders = mResourcePaths;
  for (int scale : scales)
  {
    for (const std::string& folder : folders)
    {
      const std::string path = (folder.empty() ? "" : folder + "/") + VariantName(name, scale);
      if (!FileExists(path))
        continue;
      if (auto data = LoadPNG(path, scale))
        return IBitmap(std::move(data), nStates, framesAreHorizontal, name);
    }
  }
  return IBitmap(nullptr, nStates, framesAreHorizontal, name);
}

IBitmap IGraphics::GetScaledBitmap(const IBitmap& bitmap)
{
  return LoadBitmap(bitmap.GetResourceName().c_str(), bitmap.N(), bitmap.GetFramesAreHorizontal(),
                    GetRoundedScreenScale());
}

bool IGraphics::LoadFont(const char* fontID, const char* fileName)
{
  std::string path;
  if (fileName[0] == '/')
    path = fileName;
  else
    for (const std::string& folder : mResourcePaths)
      if (FileExists(folder + "/" + fileName))
      {
        path = folder + "/" + fileName;
        break;
      }
  if (path.empty())
    return false;

  cairo_font_face_t* cairoFace = SharedFontFace(path);
  if (!cairoFace)
    return false;
  auto existing = mFonts.find(fontID);
  if (existing != mFonts.end())
    cairo_font_face_destroy(existing->second);
  mFonts[fontID] = cairoFace;
  return true;
}

cairo_font_face_t* IGraphics::GetFontFace(const std::string& fontID) const
{
  auto it = mFonts.find(fontID);
  return it == mFonts.end() ? nullptr : it->second;
}

} // namespace igraphics
} // namespace iplug
