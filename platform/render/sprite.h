#pragma once
// Sprite: a rectangle of a texture placed in world units by a pivot and a pixels-per-unit
// scale. Depends on Texture (shared, so many sprites cut one sheet) and the render math types.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_math.h"
#include "platform/render/texture.h"

namespace plat {

// One row of a sprite's rectangle: columns [begin, end) hold all its coverage (begin == end
// for a row that is wholly transparent), and [opaqueBegin, opaqueEnd) is its longest run of
// fully opaque texels (empty when it has none).
struct TexelSpan {
  int begin = 0;
  int end = 0;
  int opaqueBegin = 0;
  int opaqueEnd = 0;
};

class Sprite {
 public:
  Sprite() = default;
  // rect: texture pixels, (x, y) its bottom-left. pivot: pixels from the rect's bottom-left.
  // A rect reaching outside the texture is clipped, a pixels-per-unit that is not positive
  // becomes 100; both are logged.
  Sprite(std::shared_ptr<const Texture> texture, RectInt rect, Vector2 pivotPixels,
         float pixelsPerUnit = 100.0f, std::string name = {});

  // The whole texture with the pivot given as a fraction of its size ((0.5, 0.5) = centre).
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                             Vector2 normalizedPivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100.0f, std::string name = {});

  const Texture* GetTexture() const { return _texture.get(); }
  const std::shared_ptr<const Texture>& SharedTexture() const { return _texture; }
  const RectInt& TextureRect() const { return _rect; }
  Vector2 Pivot() const { return _pivot; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  const std::string& Name() const { return _name; }
  bool Empty() const { return !_texture || _rect.IsEmpty(); }

  // The sprite's rectangle in its own units, pivot at the origin, before any flip.
  Rect LocalBounds() const;
  // Per row of the rectangle (row 0 = bottom), the covered columns and the longest opaque
  // run: the renderer samples only the covered columns, and skips what an opaque run in front
  // hides. Found once, when the sprite is made.
  const std::vector<TexelSpan>& RowSpans() const { return _rowSpans; }

 private:
  void FindRowSpans();

  std::shared_ptr<const Texture> _texture;
  RectInt _rect;
  Vector2 _pivot;
  float _pixelsPerUnit = 100.0f;
  std::string _name;
  std::vector<TexelSpan> _rowSpans;
};

}  // namespace plat
