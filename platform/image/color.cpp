/*
 * Converts pixels between bytes and floats and blends two colours channel by channel.
 */
#include "platform/image/color.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

std::uint8_t ToByte(float channel) {
  // The channel must not be NaN, which ToColor32 sees to before calling; 0.5 becomes 127.5 and
  // rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color ToColor(Color32 color) {
  return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

Color32 ToColor32(Color color) {
  // NaN would survive the clamp; treat it as 0.
  auto safe = [](float c) { return std::isnan(c) ? 0.0f : c; };
  return {ToByte(safe(color.r)), ToByte(safe(color.g)), ToByte(safe(color.b)), ToByte(safe(color.a))};
}

Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace plat
