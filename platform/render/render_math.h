#pragma once
// Rectangles of the renderer, in world units (float) and in pixels (int).
// Depends on the runtime's Vector2; every other render header builds on these.

#include <algorithm>
#include <cmath>

#include "platform/runtime/math.h"

namespace plat {

// Axis-aligned rectangle: (x, y) is the minimum corner, y grows upwards.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool IsEmpty() const { return !(width > 0) || !(height > 0); }
  // Edges included.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  // True when the interiors meet; rectangles that only touch do not overlap.
  bool Overlaps(const Rect& o) const {
    return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
  }
  static Rect FromMinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Integer rectangle in pixels: (x, y) is the bottom-left pixel.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int XMax() const { return x + width; }
  int YMax() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  RectInt Intersect(const RectInt& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace plat
