#pragma once
// SpriteRenderer: the scene component that shows a sprite at its object's place. Depends on
// DrawItem (what it hands the renderer) and the scene runtime; registers itself with the
// runtime's RenderSystem while enabled so that visibility is tracked for it.
//
// The draw item takes the object's world transform when it is built: position (x, y),
// rotation about the view axis and lossy scale (x, y).

#include <cstdint>
#include <memory>

#include "platform/render/draw_item.h"
#include "platform/runtime/component.h"

namespace plat {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();

  const std::shared_ptr<const Sprite>& GetSprite() const { return _item.sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _item.sprite = std::move(sprite); }
  // The tint, multiplied into every texel (white leaves the picture as it is).
  Color GetColor() const { return _item.tint; }
  void SetColor(Color color) { _item.tint = color; }
  TintMode GetTintMode() const { return _item.tintMode; }
  void SetTintMode(TintMode mode) { _item.tintMode = mode; }
  bool FlipX() const { return _item.flipX; }
  void SetFlipX(bool flip) { _item.flipX = flip; }
  bool FlipY() const { return _item.flipY; }
  void SetFlipY(bool flip) { _item.flipY = flip; }
  // Draw order: sorting layer (its position in the layer list), then order in the layer, then
  // scene order.
  int SortingLayer() const { return _item.sortingLayer; }
  void SetSortingLayer(int layer) { _item.sortingLayer = layer; }
  int SortingOrder() const { return _item.orderInLayer; }
  void SetSortingOrder(int order) { _item.orderInLayer = order; }
  // Culling layer 0..31, tested against each camera's culling mask.
  int Layer() const { return _item.layer; }
  void SetLayer(int layer) { _item.layer = layer; }

  // The item to draw now; disabled when the component or its object is not active.
  DrawItem BuildDrawItem() const;
  // World box of the sprite as placed now; empty without a sprite.
  Rect Bounds() const { return BuildDrawItem().WorldBounds(); }
  // Whether some enabled camera saw it at the last visibility pass.
  bool IsVisible() const;
  // Stable for the component's life; the key of its visibility state.
  std::uint64_t VisibilityId() const { return _visibilityId; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  DrawItem _item;
  std::uint64_t _visibilityId;
};

}  // namespace plat
