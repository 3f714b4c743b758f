#pragma once

#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace iplug
{
namespace igraphics
{

// Decoded pixels of one resolution variant of an image file, shared through the kit's cache.
class APIBitmap
{
public:
  APIBitmap(cairo_surface_t* surface, int scale);
  ~APIBitmap();
  APIBitmap(const APIBitmap&) = delete;
  APIBitmap& operator=(const APIBitmap&) = delete;

  cairo_surface_t* GetSurface() const { return mSurface; }
  int PixelWidth() const { return mWidth; }
  int PixelHeight() const { return mHeight; }
  // The scale the file was made for: 1 for "name.png", 2 for "name@2x.png".
  int GetScale() const { return mScale; }

private:
  cairo_surface_t* mSurface;
  int mWidth, mHeight, mScale;
};

// A bitmap handle: a strip of N frames; W and H are in editor units (pixels divided by the file's scale).
class IBitmap
{
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<APIBitmap> data, int nFrames, bool framesAreHorizontal, const std::string& name)
  : mData(std::move(data)), mN(nFrames), mFramesAreHorizontal(framesAreHorizontal), mResourceName(name)
  {
    if (mData)
    {
      mW = mData->PixelWidth() / mData->GetScale();
      mH = mData->PixelHeight() / mData->GetScale();
    }
  }

  int W() const { return mW; }
  int H() const { return mH; }
  int N() const { return mN; }
  int FrameWidth() const { return mFramesAreHorizontal && mN > 0 ? mW / mN : mW; }
  int FrameHeight() const { return !mFramesAreHorizontal && mN > 0 ? mH / mN : mH; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  const std::string& GetResourceName() const { return mResourceName; }
  int GetScale() const { return mData ? mData->GetScale() : 0; }
  APIBitmap* GetAPIBitmap() const { return mData.get(); }
  bool IsValid() const { return mData != nullptr; }

private:
  std::shared_ptr<APIBitmap> mData;
  int mW = 0, mH = 0, mN = 0;
  bool mFramesAreHorizontal = false;
  std::string mResourceName;
};

} // namespace igraphics
} // namespace iplug
