#pragma once
// Pixel arithmetic shared by the renderer and the text painter: exact 8-bit products and the
// straight-alpha "source over" blend. Depends on Color32 from the image module.

#include <cstdint>

#include "platform/image/color.h"

namespace plat::pixel {

// round(a * b / 255) for a, b in 0..255, exact for every pair (255 * x == x).
[[gnu::always_inline]] inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// A premultiplied source sample: r, g, b already multiplied by a, all in 0..255.
struct Premul {
  std::uint32_t r = 0, g = 0, b = 0, a = 0;
};

[[gnu::always_inline]] inline Premul FromPremultiplied(Color32 c) { return {c.r, c.g, c.b, c.a}; }

[[gnu::always_inline]] inline Premul Premultiply(Color32 c) {
  return {Mul255(c.r, c.a), Mul255(c.g, c.a), Mul255(c.b, c.a), c.a};
}

// The straight colour of a premultiplied texel: r, g, b divided by a, rounded (0 where a is 0).
// Premultiply gives the texel back exactly for every texel Premultiply can make.
[[gnu::always_inline]] inline Color32 Unpremultiply(Color32 p) {
  if (p.a == 255) return p;
  if (p.a == 0) return {0, 0, 0, 0};
  auto channel = [&](std::uint32_t v) {
    const std::uint32_t u = (v * 255 + p.a / 2u) / p.a;
    return static_cast<std::uint8_t>(u > 255 ? 255 : u);
  };
  return {channel(p.r), channel(p.g), channel(p.b), p.a};
}

// Straight-alpha "source over" of a premultiplied source onto a straight-alpha destination:
// outA = sa + da (1 - sa); outRGB = (src + dstRGB da (1 - sa)) / outA.
[[gnu::always_inline]] inline Color32 BlendOver(Color32 dst, const Premul& s) {
  if (s.a == 0) return dst;
  if (s.a == 255) {
    return {static_cast<std::uint8_t>(s.r), static_cast<std::uint8_t>(s.g),
            static_cast<std::uint8_t>(s.b), 255};
  }
  const std::uint32_t inv = 255 - s.a;
  if (dst.a == 255) {
    return {static_cast<std::uint8_t>(s.r + Mul255(dst.r, inv)),
            static_cast<std::uint8_t>(s.g + Mul255(dst.g, inv)),
            static_cast<std::uint8_t>(s.b + Mul255(dst.b, inv)), 255};
  }
  const std::uint32_t da = Mul255(dst.a, inv);
  const std::uint32_t outA = s.a + da;  // never 0: s.a > 0
  auto channel = [&](std::uint32_t src, std::uint32_t d) {
    const std::uint32_t premul = src + Mul255(d, da);
    const std::uint32_t v = (premul * 255 + outA / 2) / outA;
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
  };
  return {channel(s.r, dst.r), channel(s.g, dst.g), channel(s.b, dst.b),
          static_cast<std::uint8_t>(outA)};
}

}  // namespace plat::pixel
