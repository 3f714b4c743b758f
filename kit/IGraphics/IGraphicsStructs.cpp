/*
 * Converts hue, saturation, lightness and alpha to integer channels, wrapping the hue and clamping
 * the rest.
 */
#include "IGraphicsStructs.h"

namespace iplug
{
namespace igraphics
{

IColor IColor::FromHSLA(float h, float s, float l, float a)
{
  auto channel = [](float t, float m1, float m2)
  {
    if (t < 0.f)
      t += 1.f;
    if (t > 1.f)
      t -= 1.f;
    if (t < 1.f / 6.f)
      return m1 + (m2 - m1) * t * 6.f;
    if (t < 0.5f)
      return m2;
    if (t < 2.f / 3.f)
      return m1 + (m2 - m1) * (2.f / 3.f - t) * 6.f;
    return m1;
  };
  h = std::fmod(h, 1.f);
  if (h < 0.f)
    h += 1.f;
  s = std::clamp(s, 0.f, 1.f);
  l = std::clamp(l, 0.f, 1.f);
  // m2 and m1 are the highest and lowest channel levels. Hue 0, saturation 1, lightness 0.5 give 1
  // and 0: red, sampled at 1/3, becomes 255, green and blue 0.
  const float m2 = l <= 0.5f ? l * (1.f + s) : l + s - l * s;
  const float m1 = 2.f * l - m2;
  auto to255 = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f); };
  return IColor(to255(a), to255(channel(h + 1.f / 3.f, m1, m2)), to255(channel(h, m1, m2)),
                to255(channel(h - 1.f / 3.f, m1, m2)));
}

} // namespace igraphics
} // namespace iplug
