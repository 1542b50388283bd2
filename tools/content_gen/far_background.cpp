/*
 * Paints a vertical sky gradient, then five triangles over it; both the colours and the peak
 * heights are derived from the world's name.
 */
#include "tools/content_gen/far_background.h"

#include <string>

#include "tools/content_gen/canvas.h"
#include "tools/content_gen/name_colour.h"

namespace contentgen {

plat::Image FarBackground(std::string_view world, int width, int height) {
  Canvas c(width, height);
  const plat::Color32 base = NameColour(std::string(world) + "_far");
  c.VerticalGradient(Shade(base, 1.7f), Shade(base, 1.95f));
  // Distant mountains: pale triangles along the bottom third, their peaks set by the world.
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const std::uint32_t hash = NameHash(world);
  constexpr int kPeaks = 5;
  for (int i = 0; i < kPeaks; ++i) {
    const float centre = w * (i + 0.5f) / kPeaks;
    // The remainder is 0 to 4, so a peak stands at 0.45 to 0.65 of the height; 3 gives 0.6.
    const float peak = h * (0.45f + 0.05f * static_cast<float>((hash >> (i * 3)) % 5));
    // Centres lie 0.2 w apart and half-bases are 0.16 w, so neighbours overlap and no sky shows at
    // the bottom.
    const plat::Vector2 points[] = {{centre - w * 0.16f, 0}, {centre, peak}, {centre + w * 0.16f, 0}};
    c.FillPolygon(points, Shade(base, 1.25f));
  }
  return std::move(c.GetImage());
}

}  // namespace contentgen
