/*
 * Fills shapes by testing points: each Fill method hands FillShape a bounding box and a test that
 * tells whether a point is inside. FillShape turns the share of points inside a pixel into a
 * coverage, and Blend mixes the colour into the image by it. VerticalGradient goes round this path
 * and overwrites the pixels, so it belongs before the shapes.
 */
#include "tools/content_gen/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pixel_ops.h"

namespace contentgen {
namespace {

// Gives 4 x 4 = 16 samples, so edge coverage moves in steps of 1/16.
constexpr int kSamples = 4;  // per axis, for the coverage of edge pixels

}  // namespace

Canvas::Canvas(int width, int height) : _image(width, height, plat::PixelFormat::RGBA8) {}

// Blend addresses four bytes a pixel, so any other format has to be converted first.
Canvas::Canvas(plat::Image image) : _image(image.ConvertedTo(plat::PixelFormat::RGBA8)) {}

void Canvas::Blend(int x, int y, plat::Color32 color, float coverage) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height() || coverage <= 0) return;
  // Coverage is folded into the alpha first (0.5 becomes 128 of 255), then the colours are
  // multiplied by that alpha, because the blend takes a premultiplied source.
  const std::uint32_t a = plat::pixel::Mul255(
      color.a, static_cast<std::uint32_t>(std::lround(std::min(coverage, 1.0f) * 255)));
  const plat::pixel::Premul src{plat::pixel::Mul255(color.r, a), plat::pixel::Mul255(color.g, a),
                                plat::pixel::Mul255(color.b, a), a};
  std::uint8_t* p = _image.Row(y) + static_cast<std::size_t>(x) * 4;
  const plat::Color32 out = plat::pixel::BlendOver({p[0], p[1], p[2], p[3]}, src);
  p[0] = out.r;
  p[1] = out.g;
  p[2] = out.b;
  p[3] = out.a;
}

template <typename Inside>
void Canvas::FillShape(float x0, float y0, float x1, float y1, plat::Color32 color,
                       Inside inside) {
  // Rounding outwards keeps the partly covered edge pixels: a box from 2.3 to 5.6 visits columns 2
  // to 5. The clamps cut off what lies outside the canvas.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(Width(), static_cast<int>(std::ceil(x1)));
  const int iy1 = std::min(Height(), static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      // Pixels whose corners and centre agree are wholly in or out (shapes here are far
      // larger than a pixel); only the others are sampled.
      const int quick = inside(plat::Vector2{x + 0.0f, y + 0.0f}) + inside(plat::Vector2{x + 1.0f, y + 0.0f}) +
                        inside(plat::Vector2{x + 0.0f, y + 1.0f}) + inside(plat::Vector2{x + 1.0f, y + 1.0f}) +
                        inside(plat::Vector2{x + 0.5f, y + 0.5f});
      if (quick == 0) continue;
      if (quick == 5) {
        Blend(x, y, color, 1.0f);
        continue;
      }
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit in the middle of their cells, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel.
          const plat::Vector2 p{x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples};
          if (inside(p)) ++hits;
        }
      }
      Blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
    }
  }
}

void Canvas::FillEllipse(plat::Vector2 c, plat::Vector2 r, plat::Color32 color) {
  // Also keeps the divisions by the radii below from dividing by zero.
  if (r.x <= 0 || r.y <= 0) return;
  FillShape(c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y, color, [&](plat::Vector2 p) {
    const float dx = (p.x - c.x) / r.x, dy = (p.y - c.y) / r.y;
    return dx * dx + dy * dy <= 1.0f;
  });
}

void Canvas::FillRect(float x, float y, float w, float h, plat::Color32 color, float radius) {
  if (w <= 0 || h <= 0) return;
  // A corner can't exceed half the shorter side: a 40 x 10 bar asked for radius 20 gets 5 and has
  // round ends. The size check above keeps the upper bound positive.
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  FillShape(x, y, x + w, y + h, color, [&](plat::Vector2 p) {
    if (p.x < x || p.x > x + w || p.y < y || p.y > y + h) return false;
    // The nearest point of the rectangle shrunk by the radius; a point belongs to the shape when
    // it is within the radius of it. With radius 0 that is the point itself. The small 1e-4
    // absorbs float rounding.
    const float cx = std::clamp(p.x, x + radius, x + w - radius);
    const float cy = std::clamp(p.y, y + radius, y + h - radius);
    const float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= radius * radius + 1e-4f;
  });
}

void Canvas::FillPolygon(std::span<const plat::Vector2> pts, plat::Color32 color) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const plat::Vector2& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  FillShape(x0, y0, x1, y1, color, [&](plat::Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const plat::Vector2 a = pts[i], b = pts[j];
      // Counts the edges crossed by a ray to the right. An edge with both ends on the same side of
      // p.y is skipped, so a level edge never reaches the division, and a corner shared by two
      // edges isn't counted twice.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
        in = !in;
      }
    }
    return in;
  });
}

void Canvas::VerticalGradient(plat::Color32 bottom, plat::Color32 top) {
  for (int y = 0; y < Height(); ++y) {
    // Runs from 0 on the bottom row to 1 on the top one; a canvas one row high takes the bottom
    // colour instead of dividing by zero.
    const float t = Height() > 1 ? static_cast<float>(y) / (Height() - 1) : 0;
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    const plat::Color32 c{mix(bottom.r, top.r), mix(bottom.g, top.g), mix(bottom.b, top.b),
                          mix(bottom.a, top.a)};
    for (int x = 0; x < Width(); ++x) _image.SetPixel(x, y, c);
  }
}

}  // namespace contentgen
