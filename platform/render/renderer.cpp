#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pixel_ops.h"

namespace plat {
namespace {

using pixel::Mul255;
using pixel::Premul;

struct Tint8 {
  std::uint32_t r = 255, g = 255, b = 255, a = 255;
  bool IsWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

Tint8 ToTint8(Color c) {
  const Color32 t = ToColor32(c);
  return {t.r, t.g, t.b, t.a};
}

// floor for the small values of texel coordinates, without a library call.
inline int FloorToInt(float f) {
  const int i = static_cast<int>(f);
  return f < static_cast<float>(i) ? i - 1 : i;
}

inline Premul SampleNearest(const Texture& tex, const RectInt& rect, float u, float v) {
  const int ix = std::min(static_cast<int>(u), rect.width - 1);
  const int iy = std::min(static_cast<int>(v), rect.height - 1);
  return pixel::FromPremultiplied(tex.PremultipliedRow(rect.y + iy)[rect.x + ix]);
}

// Bilinear between texel centres, clamped to the sprite's own rectangle so that neighbours on
// the sheet never bleed in. Interpolates premultiplied colour so transparent texels add no hue.
inline Premul SampleBilinear(const Texture& tex, const RectInt& rect, float u, float v) {
  const float fu = u - 0.5f, fv = v - 0.5f;
  const int iu = FloorToInt(fu), iv = FloorToInt(fv);
  const std::uint32_t wx = static_cast<std::uint32_t>((fu - iu) * 256.0f + 0.5f);
  const std::uint32_t wy = static_cast<std::uint32_t>((fv - iv) * 256.0f + 0.5f);
  const int x0 = std::clamp(iu, 0, rect.width - 1);
  const int x1 = std::clamp(iu + 1, 0, rect.width - 1);
  const int y0 = std::clamp(iv, 0, rect.height - 1);
  const int y1 = std::clamp(iv + 1, 0, rect.height - 1);
  const Color32* r0 = tex.PremultipliedRow(rect.y + y0) + rect.x;
  const Color32* r1 = tex.PremultipliedRow(rect.y + y1) + rect.x;
  const Color32 p00 = r0[x0], p10 = r0[x1], p01 = r1[x0], p11 = r1[x1];
  const std::uint32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy);
  const std::uint32_t w01 = (256 - wx) * wy, w11 = wx * wy;
  auto mix = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (a * w00 + b * w10 + c * w01 + d * w11 + 32768u) >> 16;
  };
  return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
          mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
}

inline Premul ApplyTint(Premul s, const Tint8& t, TintMode mode) {
  if (mode == TintMode::Flat) {
    const std::uint32_t a = Mul255(s.a, t.a);
    return {Mul255(t.r, a), Mul255(t.g, a), Mul255(t.b, a), a};
  }
  return {Mul255(Mul255(s.r, t.r), t.a), Mul255(Mul255(s.g, t.g), t.a),
          Mul255(Mul255(s.b, t.b), t.a), Mul255(s.a, t.a)};
}

// Narrows [lo, hi) of pixel steps k so that start + step * k may lie in [0, limit); widened by
// one on each side, the per-pixel test settles the edges exactly.
void ClipSpan(float start, float step, float limit, int& lo, int& hi) {
  if (std::fabs(step) < 1e-12f) {
    if (!(start >= 0 && start < limit)) hi = lo;
    return;
  }
  float k0 = (0 - start) / step, k1 = (limit - start) / step;
  if (k0 > k1) std::swap(k0, k1);
  const float first = std::floor(k0) - 1, last = std::ceil(k1) + 1;
  if (first > lo) lo = first > static_cast<float>(hi) ? hi : static_cast<int>(first);
  if (last < hi) hi = last < static_cast<float>(lo) ? lo : static_cast<int>(last);
}

template <FilterMode kFilter, bool kTinted>
void DrawRows(const Texture& tex, const RectInt& rect, const Affine2& inv, const RectInt& box,
              const Tint8& tint, TintMode mode, RenderTarget& target) {
  const float rw = static_cast<float>(rect.width), rh = static_cast<float>(rect.height);
  for (int y = box.y; y < box.YMax(); ++y) {
    const float cy = y + 0.5f, cx = box.x + 0.5f;
    const float u0 = inv.a * cx + inv.b * cy + inv.tx;
    const float v0 = inv.c * cx + inv.d * cy + inv.ty;
    int lo = 0, hi = box.width;
    ClipSpan(u0, inv.a, rw, lo, hi);
    ClipSpan(v0, inv.c, rh, lo, hi);
    Color32* row = target.Row(y) + box.x;
    for (int k = lo; k < hi; ++k) {
      const float u = u0 + inv.a * k, v = v0 + inv.c * k;
      if (!(u >= 0 && u < rw && v >= 0 && v < rh)) continue;
      Premul s = kFilter == FilterMode::Nearest ? SampleNearest(tex, rect, u, v)
                                                : SampleBilinear(tex, rect, u, v);
      if constexpr (kTinted) s = ApplyTint(s, tint, mode);
      row[k] = pixel::BlendOver(row[k], s);
    }
  }
}

void DrawItemInto(const DrawItem& item, const CameraView& view, const RectInt& clip,
                  RenderTarget& target) {
  const Sprite& sprite = *item.sprite;
  const Texture& tex = *sprite.GetTexture();
  const RectInt& rect = sprite.TextureRect();
  const float ppu = sprite.PixelsPerUnit();
  // Texel coordinates of the sprite's rectangle -> sprite units -> world -> pixels.
  const Affine2 texelToUnits =
      Affine2::Scale({1.0f / ppu, 1.0f / ppu}) * Affine2::Translation({-sprite.Pivot().x,
                                                                         -sprite.Pivot().y});
  const Affine2 toPixels = view.WorldToScreenMatrix() * item.LocalToWorld() * texelToUnits;
  Affine2 inv;
  if (!toPixels.Inverse(inv)) return;  // squashed flat: nothing to see

  const Vector2 corners[4] = {toPixels.Apply({0, 0}), toPixels.Apply({float(rect.width), 0}),
                           toPixels.Apply({0, float(rect.height)}),
                           toPixels.Apply({float(rect.width), float(rect.height)})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  const float cl = static_cast<float>(clip.x), cr = static_cast<float>(clip.XMax());
  const float cb = static_cast<float>(clip.y), ct = static_cast<float>(clip.YMax());
  if (x1 <= cl || x0 >= cr || y1 <= cb || y0 >= ct) return;
  const int bx0 = static_cast<int>(std::floor(std::max(x0, cl)));
  const int bx1 = static_cast<int>(std::ceil(std::min(x1, cr)));
  const int by0 = static_cast<int>(std::floor(std::max(y0, cb)));
  const int by1 = static_cast<int>(std::ceil(std::min(y1, ct)));
  const RectInt box = RectInt{bx0, by0, bx1 - bx0, by1 - by0}.Intersect(clip);
  if (box.IsEmpty()) return;

  const Tint8 tint = ToTint8(item.tint);
  if (tint.a == 0) return;
  const bool tinted = item.tintMode == TintMode::Flat || !tint.IsWhite();
  if (tex.Filter() == FilterMode::Nearest) {
    if (tinted) DrawRows<FilterMode::Nearest, true>(tex, rect, inv, box, tint, item.tintMode, target);
    else DrawRows<FilterMode::Nearest, false>(tex, rect, inv, box, tint, item.tintMode, target);
  } else {
    if (tinted) DrawRows<FilterMode::Bilinear, true>(tex, rect, inv, box, tint, item.tintMode, target);
    else DrawRows<FilterMode::Bilinear, false>(tex, rect, inv, box, tint, item.tintMode, target);
  }
}

bool Drawable(const DrawItem& item) { return item.enabled && item.sprite && !item.sprite->Empty(); }

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  return a.orderInLayer < b.orderInLayer;
}

}  // namespace

std::vector<std::uint32_t> Renderer::DrawOrder(std::span<const DrawItem> items) {
  std::vector<std::uint32_t> order;
  order.reserve(items.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    if (Drawable(items[i])) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t l, std::uint32_t r) { return DrawsBefore(items[l], items[r]); });
  return order;
}

bool Renderer::IsVisible(const DrawItem& item, const Camera& camera, int surfaceWidth,
                         int surfaceHeight) {
  if (!Drawable(item) || !camera.DrawsLayer(item.layer)) return false;
  return camera.View(surfaceWidth, surfaceHeight).Sees(item.WorldBounds());
}

int Renderer::Render(const Camera& camera, std::span<const DrawItem> items, RenderTarget& target,
                     const RenderSettings& settings) {
  (void)settings;  // fog has no effect on sprites
  if (target.Empty()) return 0;
  const CameraView view = camera.View(target.Width(), target.Height());
  const RectInt clip = view.PixelRect(target.Width(), target.Height());
  if (clip.IsEmpty()) return 0;
  if (camera.clearMode == ClearMode::SolidColor) {
    target.Fill(clip, ToColor32(camera.backgroundColor));
  }

  _order.clear();
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!Drawable(item) || !camera.DrawsLayer(item.layer)) continue;
    if (!view.Sees(item.WorldBounds())) continue;
    _order.push_back(i);
  }
  std::stable_sort(_order.begin(), _order.end(), [&](std::uint32_t l, std::uint32_t r) { return DrawsBefore(items[l], items[r]); });
  for (std::uint32_t i : _order) DrawItemInto(items[i], view, clip, target);
  return static_cast<int>(_order.size());
}

}  // namespace plat
