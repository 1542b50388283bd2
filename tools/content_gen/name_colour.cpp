/*
 * Maps a name to a repeatable colour: the hash sets hue and brightness, FromHsv turns those into
 * bytes, and Shade makes darker or lighter companions.
 */
#include "tools/content_gen/name_colour.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

plat::Color32 FromHsv(float hue, float s, float v, std::uint8_t alpha) {
  // The double fmod also brings negative hues into range: -30 becomes 330.
  hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f);
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue / 60.0f)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  auto to8 = [&](float f) { return static_cast<std::uint8_t>(std::lround((f + m) * 255)); };
  return {to8(r), to8(g), to8(b), alpha};
}

plat::Color32 NameColour(std::string_view name) {
  const std::uint32_t h = NameHash(name);
  const float hue = static_cast<float>(h % 360);
  // Takes higher bits than the hue does, giving five brightness steps from 0.70 to 0.90.
  const float value = 0.70f + 0.05f * static_cast<float>((h >> 12) % 5);
  return FromHsv(hue, 0.65f, value);
}

plat::Color32 Shade(plat::Color32 c, float factor) {
  auto f = [&](std::uint8_t v) {
    // Up to 1 the factor scales towards black; above 1 it covers that share of the way to white:
    // 1.45 turns 200 into 225.
    const float out = factor <= 1 ? v * factor : v + (255 - v) * (factor - 1);
    return static_cast<std::uint8_t>(std::clamp(std::lround(out), 0L, 255L));
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

}  // namespace contentgen
