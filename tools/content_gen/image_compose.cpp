/*
 * Blends pixel by pixel in place, skipping whatever falls outside the lower picture.
 */
#include "tools/content_gen/image_compose.h"

#include <cstdint>

namespace contentgen {

void DrawOver(plat::Image& under, const plat::Image& over, int x, int y) {
  for (int py = 0; py < over.Height(); ++py) {
    const int uy = y + py;
    if (uy < 0 || uy >= under.Height()) continue;
    for (int px = 0; px < over.Width(); ++px) {
      const int ux = x + px;
      if (ux < 0 || ux >= under.Width()) continue;
      const plat::Color32 top = over.GetPixel(px, py);
      // Besides saving work, this keeps the combined alpha above zero, which the division in mix
      // needs.
      if (top.a == 0) continue;
      const plat::Color32 low = under.GetPixel(ux, uy);
      const float ta = top.a / 255.0f, la = low.a / 255.0f;
      const float a = ta + la * (1 - ta);
      auto mix = [&](std::uint8_t t, std::uint8_t l) {
        // Colours are weighted by alpha, then divided by the combined alpha: 200 at alpha 128 over
        // an opaque 100 gives 150.
        return static_cast<std::uint8_t>((t * ta + l * la * (1 - ta)) / a + 0.5f);
      };
      under.SetPixel(ux, uy, {mix(top.r, low.r), mix(top.g, low.g), mix(top.b, low.b),
                              static_cast<std::uint8_t>(a * 255 + 0.5f)});
    }
  }
}

}  // namespace contentgen
