/*
 * Emits one quad for the image, shrinking both the rectangle and the sprite's texture region by
 * the fill amount so the visible part keeps its scale.
 */
#include "platform/ui/ui_image.h"

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/runtime/object.h"

namespace plat {

void UiImage::AppendDrawItems(std::vector<DrawItem>& out) {
  Color tint = color;
  tint.a = DrawnAlpha();
  if (tint.a <= 0) return;
  plat::Rect local = Rect().GetRect();
  std::shared_ptr<const Sprite> picture = sprite ? sprite : WhiteSprite();
  if (fillMethod != FillMethod::None) {
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    if (sprite && f < 1) {
      RectInt tr = sprite->TextureRect();
      int& span = horizontal ? tr.width : tr.height;
      int& start = horizontal ? tr.x : tr.y;
      // A span of 64 at 0.3 keeps 19 texels; a tiny fill still keeps one.
      const int keep = std::max(1, static_cast<int>(std::lround(span * f)));
      if (fillFromEnd) start += span - keep;
      span = keep;
      picture = std::make_shared<Sprite>(sprite->SharedTexture(), tr, Vector2{0, 0},
                                         sprite->PixelsPerUnit(), sprite->Name());
    }
    float& size = horizontal ? local.width : local.height;
    float& origin = horizontal ? local.x : local.y;
    // Moved before size is scaled: 200 units at 0.3 from the end start 140 in and are 60 long.
    if (fillFromEnd) origin += size * (1 - f);
    size *= f;
  }
  AddQuad(out, picture, local, tint);
}

}  // namespace plat
