/*
 * Computes an element's rectangle from its parent's and keeps the object's local position in step
 * with it. Sizes are worked out on demand by walking up the parents, so only the position is
 * stored in the transform. SyncSelf works both ways: it first takes in any move made directly on
 * the transform, then writes the position the layout gives. World queries call Sync first, because
 * they depend on the transforms of all the parents.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/runtime/object.h"
#include "platform/ui/canvas.h"

namespace plat {

// Looks at the direct parent only: a plain object in between ends the chain, and the element is
// then sized by sizeDelta alone.
RectTransform* RectTransform::ParentRect() const {
  Object* p = GetObject().Parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectangle() const {
  RectTransform* p = ParentRect();
  if (!p) return Rect{};
  // The one size set from outside the layout: a root canvas follows the screen.
  if (Canvas* canvas = p->GetObject().GetComponent<Canvas>(); canvas && !p->ParentRect())
    canvas->ApplyScreen();
  return p->GetRect();
}

Vector2 RectTransform::Size() const {
  Rect p = ParentRectangle();
  // A parent 400 wide with anchors at 0.25 and 0.75 and a sizeDelta of 10 gives 400 x 0.5 + 10 =
  // 210.
  return {p.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
          p.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
  Vector2 s = Size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect p = ParentRectangle();
  const float x0 = p.x + p.width * _anchorMin.x, x1 = p.x + p.width * _anchorMax.x;
  const float y0 = p.y + p.height * _anchorMin.y, y1 = p.y + p.height * _anchorMax.y;
  return {x0 + (x1 - x0) * _pivot.x, y0 + (y1 - y0) * _pivot.y};
}

void RectTransform::SyncSelf() const {
  if (Canvas* canvas = GetObject().GetComponent<Canvas>(); canvas && !ParentRect())
    canvas->ApplyScreen();
  Transform& t = GetTransform();
  const Vector3 local = t.LocalPosition();
  // A position other than the last one written means something else moved the transform. With a
  // reference of 100 and an anchored position of 20, 120 was written; if a tween made it 150, the
  // anchored position becomes 50. The old reference is used so that a parent resize is not
  // mistaken for a move.
  if (_applied && (local.x != _written.x || local.y != _written.y))
    _anchoredPosition = {local.x - _writtenReference.x, local.y - _writtenReference.y};
  const Vector2 ref = AnchorReference();
  t.SetLocalPosition({ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, local.z});
  _written = {ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y};
  _writtenReference = ref;
  _applied = true;
}

void RectTransform::Sync() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

Vector2 RectTransform::AnchoredPosition() const {
  SyncSelf();
  return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Takes in an outside move now; otherwise the sync below would find it and overwrite the new
  // position.
  SyncSelf();
  _anchoredPosition = position;
  SyncSelf();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SyncSelf();
  _anchorMin = min;
  _anchorMax = max;
  // The anchored position is kept, so the object itself moves to suit the new reference point.
  SyncSelf();
}

void RectTransform::SetPivot(Vector2 pivot) {
  SyncSelf();
  _pivot = pivot;
  SyncSelf();
}

// Needs no sync: the pivot's place does not depend on the element's own size, and children read
// the new size at their next sync.
void RectTransform::SetSizeDelta(Vector2 sizeDelta) { _sizeDelta = sizeDelta; }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect p = ParentRectangle();
  if (axis == 0)
    _sizeDelta.x = size - p.width * (_anchorMax.x - _anchorMin.x);
  else
    _sizeDelta.y = size - p.height * (_anchorMax.y - _anchorMin.y);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  Sync();
  Rect r = GetRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.YMax(), 0}),
          t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.y, 0})};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Sync();
  // Shrunk to nothing (a zero scale on it or above it), it covers no point: the inverse would
  // bring every point to its origin.
  for (const Object* o = &GetObject(); o != nullptr; o = o->Parent()) {
    const Vector3 scale = o->GetTransform().LocalScale();
    if (scale.x == 0 || scale.y == 0) return false;
  }
  Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
  return GetRect().Contains({local.x, local.y});
}

}  // namespace plat
