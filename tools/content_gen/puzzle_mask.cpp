/*
 * Turns the piece's marked edges into discs to add to or remove from its cell, then tests sample
 * points against them and stores the share that hits as alpha. The geometry stays in layout units;
 * pixels are converted to those units for each sample.
 */
#include "tools/content_gen/puzzle_mask.h"

#include <cmath>

namespace contentgen {
namespace {

constexpr int kSamples = 4;
// A tab is a disc of this radius centred this far beyond the middle of its edge (in tab sizes).
constexpr float kTabRadius = 0.55f;
constexpr float kTabCentre = 0.45f;

struct Disc {
  float x = 0, y = 0, r2 = 0;
  bool Contains(float px, float py) const { return (px - x) * (px - x) + (py - y) * (py - y) <= r2; }
};

}  // namespace

plat::Image PuzzleMask(const PuzzleLayout& layout, const PuzzlePieceLayout& piece) {
  const float ppu = layout.maskPixelsPerUnit;
  const int width = static_cast<int>(std::lround(piece.size.x * ppu));
  const int height = static_cast<int>(std::lround(piece.size.y * ppu));
  plat::Image mask(width, height);
  // A piece that rounds to no pixels gives an empty mask.
  if (mask.Empty()) return mask;
  // The cell, in layout units.
  const float halfW = piece.size.x * 0.5f - layout.tab;
  // The piece's size includes a margin of one tab on each side, so the cell is smaller by two
  // tabs.
  const float halfH = piece.size.y * 0.5f - layout.tab;
  const float left = piece.home.x - halfW, right = piece.home.x + halfW;
  const float bottom = piece.home.y - halfH, top = piece.home.y + halfH;
  // Edge midpoints and outward normals: top, right, bottom, left.
  const float mx[4] = {piece.home.x, right, piece.home.x, left};
  // The four arrays share one index order, which must match that of piece.edges.
  const float my[4] = {top, piece.home.y, bottom, piece.home.y};
  const float nx[4] = {0, 1, 0, -1};
  const float ny[4] = {1, 0, -1, 0};
  Disc added[4], removed[4];
  int nAdded = 0, nRemoved = 0;
  const float r2 = (kTabRadius * layout.tab) * (kTabRadius * layout.tab);
  for (int k = 0; k < 4; ++k) {
    const int sign = piece.edges[static_cast<std::size_t>(k)];
    if (sign == 0) continue;
    // The sign puts the disc's centre outside the edge for a tab and inside for a hole. With a tab
    // of 20 the centre lies 9 units out and the radius is 11, so the tab just reaches the margin's
    // end.
    const float d = kTabCentre * layout.tab * static_cast<float>(sign);
    const Disc disc{mx[k] + nx[k] * d, my[k] + ny[k] * d, r2};
    if (sign > 0)
      added[nAdded++] = disc;
    else
      removed[nRemoved++] = disc;
  }
  const float x0 = piece.home.x - piece.size.x * 0.5f;
  const float y0 = piece.home.y - piece.size.y * 0.5f;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        const float py = y0 + (static_cast<float>(j) + (static_cast<float>(sy) + 0.5f) / kSamples) / ppu;
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = x0 + (static_cast<float>(i) + (static_cast<float>(sx) + 0.5f) / kSamples) / ppu;
          // Half-open bounds: a sample exactly on a shared edge counts for one neighbour, not
          // both.
          bool in = px >= left && px < right && py >= bottom && py < top;
          for (int k = 0; !in && k < nAdded; ++k) in = added[k].Contains(px, py);
          // Holes are tested last, so they win where a tab overlaps them.
          for (int k = 0; in && k < nRemoved; ++k) in = !removed[k].Contains(px, py);
          if (in) ++inside;
        }
      }
      if (inside == 0) continue;
      // Rounds to the nearest step: 8 hits of 16 give 128, and 16 give 255.
      const int alpha = (inside * 255 + kSamples * kSamples / 2) / (kSamples * kSamples);
      mask.SetPixel(i, j, {255, 255, 255, static_cast<std::uint8_t>(alpha)});
    }
  }
  return mask;
}

}  // namespace contentgen
