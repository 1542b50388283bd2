/*
 * Clips a sprite's rectangle to its texture and finds, row by row, which texels are worth drawing.
 * The constructor settles rectangle, scale and pivot first and scans last, because the scan reads
 * the clipped rectangle and the texture's premultiplied alpha. Bad input is logged and replaced by
 * a usable value.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/log.h"

namespace plat {

Sprite::Sprite(std::shared_ptr<const Texture> texture, RectInt rect, Vector2 pivotPixels,
               float pixelsPerUnit, std::string name)
    : _texture(std::move(texture)), _pivot(pivotPixels), _name(std::move(name)) {
  // An empty texture is dropped like a null one, so Empty() is true and no row spans exist.
  if (!_texture || _texture->Empty()) {
    Log::Warning("Sprite '" + _name + "': no texture");
    _texture.reset();
    return;
  }
  const RectInt whole{0, 0, _texture->Width(), _texture->Height()};
  _rect = rect.Intersect(whole);
  if (!(_rect == rect)) {
    Log::Warning("Sprite '" + _name + "': rectangle outside its texture, clipped");
  }
  // Zero, negative, infinite or NaN input leaves the member's default of 100, which keeps the
  // divisions in LocalBounds finite.
  if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) {
    _pixelsPerUnit = pixelsPerUnit;
  } else {
    Log::Warning("Sprite '" + _name + "': pixels per unit must be positive, 100 used");
  }
  if (!std::isfinite(_pivot.x) || !std::isfinite(_pivot.y)) {
    Log::Warning("Sprite '" + _name + "': pivot is not a number, origin used");
    _pivot = {};
  }
  FindRowSpans();
}

// Trims transparent texels from both ends of each row, then looks for the longest opaque run
// between them. Alphas 0, 128, 255, 255, 0 give coverage [1, 4) and opaque run [2, 4).
void Sprite::FindRowSpans() {
  _rowSpans.assign(static_cast<std::size_t>(std::max(_rect.height, 0)), TexelSpan{});
  for (int y = 0; y < _rect.height; ++y) {
    const Color32* row = _texture->PremultipliedRow(_rect.y + y) + _rect.x;
    TexelSpan& span = _rowSpans[static_cast<std::size_t>(y)];
    span.begin = 0;
    span.end = _rect.width;
    while (span.begin < span.end && row[span.begin].a == 0) ++span.begin;
    while (span.end > span.begin && row[span.end - 1].a == 0) --span.end;
    if (span.begin == span.end) span.begin = span.end = 0;
    for (int x = span.begin; x < span.end;) {
      if (row[x].a != 255) {
        ++x;
        continue;
      }
      int end = x;
      while (end < span.end && row[end].a == 255) ++end;
      // The strict comparison keeps the leftmost of equally long runs.
      if (end - x > span.opaqueEnd - span.opaqueBegin) {
        span.opaqueBegin = x;
        span.opaqueEnd = end;
      }
      x = end;
    }
  }
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture,
                                            Vector2 normalizedPivot, float pixelsPerUnit,
                                            std::string name) {
  // The size is read before the texture pointer is moved into the new sprite.
  const int w = texture ? texture->Width() : 0;
  const int h = texture ? texture->Height() : 0;
  return std::make_shared<Sprite>(std::move(texture), RectInt{0, 0, w, h},
                                  Vector2{normalizedPivot.x * w, normalizedPivot.y * h},
                                  pixelsPerUnit, std::move(name));
}

Rect Sprite::LocalBounds() const {
  if (Empty()) return {};
  // A 200 by 100 rectangle with pivot (100, 50) at 100 pixels per unit gives {-1, -0.5, 2, 1}.
  return {-_pivot.x / _pixelsPerUnit, -_pivot.y / _pixelsPerUnit, _rect.width / _pixelsPerUnit,
          _rect.height / _pixelsPerUnit};
}

}  // namespace plat
