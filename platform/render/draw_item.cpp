#include "platform/render/draw_item.h"

#include <algorithm>

namespace plat {

Affine2 DrawItem::LocalToWorld() const {
  return transform.Matrix() * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
}

Rect DrawItem::WorldBounds() const {
  if (!sprite || sprite->Empty()) return {};
  const Rect local = sprite->LocalBounds();
  const Affine2 m = LocalToWorld();
  const Vector2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.XMax(), local.y}),
                           m.Apply({local.x, local.YMax()}), m.Apply({local.XMax(), local.YMax()})};
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

std::optional<Vector2> DrawItem::TexelAt(Vector2 world) const {
  if (!sprite || sprite->Empty()) return std::nullopt;
  Affine2 toLocal;
  if (!LocalToWorld().Inverse(toLocal)) return std::nullopt;
  const Vector2 local = toLocal.Apply(world);
  const float ppu = sprite->PixelsPerUnit();
  const RectInt& rect = sprite->TextureRect();
  const Vector2 inRect{sprite->Pivot().x + local.x * ppu, sprite->Pivot().y + local.y * ppu};
  if (!(inRect.x >= 0 && inRect.x < rect.width && inRect.y >= 0 && inRect.y < rect.height)) {
    return std::nullopt;
  }
  return Vector2{rect.x + inRect.x, rect.y + inRect.y};
}

}  // namespace plat
