#pragma once
// UiImage: an interface picture or plain colour over its element's rectangle, optionally
// filled only in part (a progress gauge). Depends on Graphic and the renderer's Sprite.
//
// Fill: `fillAmount` 0..1 of the rectangle is drawn, from the left (Horizontal) or the bottom
// (Vertical), or from the other side with fillFromEnd; the picture is cut, not squeezed.

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace plat {

enum class FillMethod { None, Horizontal, Vertical };

class UiImage : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;  // none: a plain colour
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool fillFromEnd = false;

  void AppendDrawItems(std::vector<DrawItem>& out) override;
};

}  // namespace plat
