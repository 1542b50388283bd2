#pragma once
// RectTransform: an interface element's rectangle within its parent's: anchors, pivot,
// anchored position, size and the corners in world units. Depends on the runtime's Object
// and Transform (which keeps the element's position, rotation, scale and sibling order).
//
// Geometry, in the parent rectangle's space: the anchors are fractions of the parent's
// rectangle; the element's size is the anchors' span plus sizeDelta; its pivot sits at the
// point of the anchor span given by the pivot fractions, moved by the anchored position.
// The object's local position is that pivot point: moving the transform (a tween, say) moves
// the anchored position, and a change of the parent's size keeps the anchored position.

#include <array>

#include "platform/render/render_math.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace plat {

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  Vector2 Pivot() const { return _pivot; }
  Vector2 SizeDelta() const { return _sizeDelta; }
  Vector2 AnchoredPosition() const;
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetSizeDelta(Vector2 sizeDelta);
  void SetAnchoredPosition(Vector2 position);
  // Sets the size along x (axis 0) or y (axis 1) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in the element's own space (the pivot at the origin).
  Rect GetRect() const;
  Vector2 Size() const;
  // Bottom-left, top-left, top-right, bottom-right, in world units.
  std::array<Vector3, 4> WorldCorners() const;
  // Whether a world point lies in the rectangle (edges included).
  bool ContainsWorldPoint(Vector2 world) const;

  // Brings the object's transform in line with the layout, parents first.
  void Sync() const;
  RectTransform* ParentRect() const;

 private:
  Rect ParentRectangle() const;
  Vector2 AnchorReference() const;
  void SyncSelf() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
  mutable Vector2 _anchoredPosition;
  // What the last sync wrote, to tell a move of the transform by others.
  mutable bool _applied = false;
  mutable Vector2 _written;
  mutable Vector2 _writtenReference;
};

}  // namespace plat
