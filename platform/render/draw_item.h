#pragma once
// DrawItem: one sprite to draw, with its world transform, tint, flips and draw order.
// Depends on Sprite and Affine2; plain data, so a scene component can fill one per frame.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/image/color.h"
#include "platform/render/affine2.h"
#include "platform/render/sprite.h"

namespace plat {

// World placement: scale first, then rotation about the view axis (degrees, counter-clockwise),
// then position.
struct Transform2D {
  Vector2 position;
  float rotation = 0.0f;
  Vector2 scale{1.0f, 1.0f};

  Affine2 Matrix() const { return Affine2::FromTRS(position, rotation, scale); }
};

// How the tint meets the texture.
enum class TintMode {
  Multiply,  // texel * tint, every channel.
  Flat,      // the tint's colour over the texel's coverage: rgb = tint, alpha = texel a * tint a.
};

struct DrawItem {
  std::shared_ptr<const Sprite> sprite;
  Transform2D transform;
  Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  TintMode tintMode = TintMode::Multiply;
  // Mirror about the pivot; only the picture is affected, not the transform.
  bool flipX = false;
  bool flipY = false;
  // Draw order: sorting layer (its position in the layer list), then order in layer, then
  // submission order.
  int sortingLayer = 0;
  int orderInLayer = 0;
  bool enabled = true;
  // Culling layer 0..31, tested against a camera's culling mask.
  int layer = 0;

  // The map from sprite units (pivot at the origin, flips applied) to world units.
  Affine2 LocalToWorld() const;
  // Axis-aligned world box of the transformed sprite; empty without a sprite.
  Rect WorldBounds() const;
  // The texture pixel coordinates (texture rect origin + pivot + local x pixels per unit)
  // under a world point, for opaque-pixel hit tests; nothing when the point is outside the
  // sprite's rectangle or the item has no sprite or is squashed flat.
  std::optional<Vector2> TexelAt(Vector2 world) const;
};

}  // namespace plat
