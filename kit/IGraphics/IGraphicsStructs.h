#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace iplug
{
namespace igraphics
{

// A rectangle (left, top, right, bottom) in editor units.
struct IRECT
{
  float L = 0.f, T = 0.f, R = 0.f, B = 0.f;

  IRECT() = default;
  IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  float W() const { return R - L; }
  float H() const { return B - T; }
  float MW() const { return 0.5f * (L + R); }
  float MH() const { return 0.5f * (T + B); }
  bool Empty() const { return !(R > L && B > T); }

  bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }
  bool Intersects(const IRECT& o) const { return !Empty() && !o.Empty() && L < o.R && o.L < R && T < o.B && o.T < B; }

  IRECT Union(const IRECT& o) const
  {
    if (Empty())
      return o;
    if (o.Empty())
      return *this;
    return IRECT(std::min(L, o.L), std::min(T, o.T), std::max(R, o.R), std::max(B, o.B));
  }

  IRECT Intersect(const IRECT& o) const
  {
    if (!Intersects(o))
      return IRECT();
    return IRECT(std::max(L, o.L), std::max(T, o.T), std::min(R, o.R), std::min(B, o.B));
  }

  IRECT GetScaled(float s) const { return IRECT(L * s, T * s, R * s, B * s); }
  bool operator==(const IRECT& o) const { return L == o.L && T == o.T && R == o.R && B == o.B; }
};

// A colour as alpha, red, green, blue, each 0 to 255.
struct IColor
{
  int A = 255, R = 0, G = 0, B = 0;

  IColor() = default;
  IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  bool operator==(const IColor& o) const { return A == o.A && R == o.R && G == o.G && B == o.B; }
  bool operator!=(const IColor& o) const { return !(*this == o); }

  // Hue, saturation and lightness 0..1; each channel is scaled by 255 and truncated.
  static IColor FromHSLA(float h, float s, float l, float a = 1.f);
};

const IColor COLOR_TRANSPARENT(0, 0, 0, 0);
const IColor COLOR_TRANSLUCENT(10, 0, 0, 0);
const IColor COLOR_BLACK(255, 0, 0, 0);
const IColor COLOR_WHITE(255, 255, 255, 255);
const IColor COLOR_MID_GRAY(255, 200, 200, 200);
const IColor COLOR_LIGHT_GRAY(255, 240, 240, 240);
const IColor COLOR_DARK_GRAY(255, 70, 70, 70);
const IColor COLOR_RED(255, 255, 0, 0);
const IColor COLOR_GREEN(255, 0, 255, 0);
const IColor COLOR_BLUE(255, 0, 0, 255);
const IColor DEFAULT_BGCOLOR = COLOR_TRANSPARENT;

enum class EBlend
{
  Default
};

// How a drawing is composited: over what lies below, its opacity times the weight.
struct IBlend
{
  EBlend mMethod = EBlend::Default;
  float mWeight = 1.f;

  IBlend() = default;
  IBlend(EBlend method, float weight = 1.f) : mMethod(method), mWeight(std::clamp(weight, 0.f, 1.f)) {}
};

// A fill: the editor only ever uses solid colours.
struct IPattern
{
  IColor mColor;
  explicit IPattern(const IColor& color) : mColor(color) {}
};

enum class EAlign
{
  Near,
  Center,
  Far
};

enum class EVAlign
{
  Top,
  Middle,
  Bottom
};

constexpr float DEFAULT_TEXT_SIZE = 14.f;
constexpr const char* DEFAULT_FONT = "Roboto-Regular";
const IColor DEFAULT_TEXT_FGCOLOR = COLOR_BLACK;
const IColor DEFAULT_TEXTENTRY_BGCOLOR = COLOR_WHITE;
const IColor DEFAULT_TEXTENTRY_FGCOLOR = COLOR_BLACK;

// A text style. The size is the font's em size in editor units.
struct IText
{
  float mSize = DEFAULT_TEXT_SIZE;
  IColor mFGColor = DEFAULT_TEXT_FGCOLOR;
  std::string mFont = DEFAULT_FONT;
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
  float mAngle = 0.f;
  IColor mTextEntryBGColor = DEFAULT_TEXTENTRY_BGCOLOR;
  IColor mTextEntryFGColor = DEFAULT_TEXTENTRY_FGCOLOR;

  IText() = default;
  IText(float size, const IColor& color, const char* font = DEFAULT_FONT, EAlign align = EAlign::Center,
        EVAlign valign = EVAlign::Middle, float angle = 0.f, const IColor& teBG = DEFAULT_TEXTENTRY_BGCOLOR,
        const IColor& teFG = DEFAULT_TEXTENTRY_FGCOLOR)
  : mSize(size), mFGColor(color), mFont(font ? font : DEFAULT_FONT), mAlign(align), mVAlign(valign), mAngle(angle),
    mTextEntryBGColor(teBG), mTextEntryFGColor(teFG)
  {
  }
};

const IText DEFAULT_TEXT = IText();
const IText DEFAULT_VALUE_TEXT =
  IText(DEFAULT_TEXT_SIZE, DEFAULT_TEXT_FGCOLOR, DEFAULT_FONT, EAlign::Center, EVAlign::Bottom);

// Mouse buttons and modifier keys of an event. There is no Command key on Linux.
struct IMouseMod
{
  bool L = false, R = false, S = false, C = false, A = false;

  IMouseMod() = default;
  IMouseMod(bool l, bool r = false, bool s = false, bool c = false, bool a = false) : L(l), R(r), S(s), C(c), A(a) {}
};

enum class ECursor
{
  ARROW,
  HAND
};

enum class EUIResizerMode
{
  Scale = 0,
  Size = 1
};

enum class EDirection
{
  Vertical,
  Horizontal
};

constexpr int kNoParameter = -1;

} // namespace igraphics
} // namespace iplug
