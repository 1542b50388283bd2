#pragma once
// Graphic: the base of everything an interface draws (images, texts): a colour, whether it
// takes touches, and its draw items. Depends on RectTransform, CanvasGroup, the renderer's
// DrawItem and Sprite, PointerTarget (touch input finds it) and AlphaTarget (fades reach it).
//
// Drawn opacity = colour alpha x the product of the canvas groups above it.

#include <memory>
#include <vector>

#include "platform/image/color.h"
#include "platform/input/pointer_target.h"
#include "platform/render/draw_item.h"
#include "platform/runtime/component.h"
#include "platform/tween/alpha_target.h"

namespace plat {

class RectTransform;

class Graphic : public Component, public PointerTarget, public AlphaTarget {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform& Rect() const;
  float DrawnAlpha() const;

  // Appends what this graphic draws, in canvas world units (screen pixels).
  virtual void AppendDrawItems(std::vector<DrawItem>& out) = 0;

  // Touch: inside the rectangle, active, taking touches, on an enabled canvas and not switched
  // off by a group.
  bool HitsScreenPoint(Vector2 screen) const override;
  Vector3 ScreenToWorld(Vector2 screen) const override;
  int PointerOrder() const override;

  float Alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }

  // A 1 x 1 opaque white sprite for plain colour fills.
  static std::shared_ptr<const Sprite> WhiteSprite();

 protected:
  void Awake() override;
  // Stretches `sprite` over `local` (the element's own space) and tints it.
  void AddQuad(std::vector<DrawItem>& out, std::shared_ptr<const Sprite> sprite,
               const plat::Rect& local, Color tint) const;
};

}  // namespace plat
