/*
 * Moves the content by its anchored position while a finger drags, and springs it back after
 * release. Overshoot is the shared measure: it gives the correction that would bring the content
 * inside its bounds, which OnDrag applies at once and LateUpdate closes over several frames.
 * Lengths come in three units (screen pixels, viewport units and the content parent's units), and
 * corrections are converted to the last before use.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/runtime/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/runtime/object.h"

namespace plat {
namespace {

// Pulled `over` past the edge with `view` of room: gives way less and less, never reaching view.
float Resist(float over, float view) {
  if (view <= 0) return 0;
  // Keeps the sign of the pull: 100 past the edge with 300 of room gives 100 x 300 / 400 = 75.
  return over * view / (view + std::fabs(over));
}

}  // namespace

RectTransform* ScrollRect::Content() const {
  Object* c = content.Get();
  return c ? c->GetComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::View() const {
  Object* v = viewport.Get();
  return v ? v->GetComponent<RectTransform>() : GetObject().GetComponent<RectTransform>();
}

float ScrollRect::UnitsPerPixel() const {
  RectTransform* c = Content();
  Object* parent = c ? c->GetObject().Parent() : nullptr;
  const float s = parent ? parent->GetTransform().LossyScale().x : 1.0f;
  // With the parent scaled by 2, a 10 pixel drag moves the content 5 units. A zero scale falls
  // back to 1 to avoid dividing by it.
  return s != 0 ? 1.0f / s : 1.0f;
}

Vector2 ScrollRect::Overshoot() const {
  RectTransform* c = Content();
  RectTransform* v = View();
  if (!c || !v || movementType == MovementType::Unrestricted) return {};
  // The content's corners in the viewport's own space.
  auto corners = c->WorldCorners();
  Vector3 lo = v->GetTransform().InverseTransformPoint(corners[0]);
  Vector3 hi = v->GetTransform().InverseTransformPoint(corners[2]);
  plat::Rect view = v->GetRect();
  auto axis = [](float cMin, float cMax, float vMin, float vMax, bool alignMin) {
    // Content that fits is pinned to one side: the left for x, the top for y, where the maximum is
    // up.
    if (cMax - cMin <= vMax - vMin) return alignMin ? vMin - cMin : vMax - cMax;
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.0f;
  };
  // The viewport's units to the content parent's units.
  const float k = v->GetTransform().LossyScale().x * UnitsPerPixel();
  Vector2 o{horizontal ? axis(lo.x, hi.x, view.x, view.XMax(), true) * k : 0,
            vertical ? axis(lo.y, hi.y, view.y, view.YMax(), false) * k : 0};
  return o;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  RectTransform* c = Content();
  if (!c) return;
  _dragging = true;
  _startContent = c->AnchoredPosition();
  _startPointer = e.pressPosition;  // the content follows the finger from where it went down
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* c = Content();
  if (!c || !_dragging) return;
  const Vector2 moved = (e.position - _startPointer) * UnitsPerPixel();
  Vector2 target = _startContent + Vector2{horizontal ? moved.x : 0, vertical ? moved.y : 0};
  // Placed before measuring, because Overshoot reads the content's actual corners.
  c->SetAnchoredPosition(target);
  const Vector2 over = Overshoot();
  if (movementType == MovementType::Clamped) {
    c->SetAnchoredPosition(target + over);
  } else if (movementType == MovementType::Elastic) {
    plat::Rect view = View()->GetRect();
    const float k = View()->GetTransform().LossyScale().x * UnitsPerPixel();
    // The correction is undone and a weaker pull put in its place. A target of 30 with a
    // correction of -30 gives 0 inside, and with 300 of room the content rests at about 27.3.
    const Vector2 inside = target + over;
    c->SetAnchoredPosition({inside.x + Resist(-over.x, view.width * k),
                            inside.y + Resist(-over.y, view.height * k)});
  }
}

void ScrollRect::OnEndDrag(const PointerEvent&) { _dragging = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = Content();
  if (!c || _dragging || movementType != MovementType::Elastic) return;
  const Vector2 over = Overshoot();
  if (over.x == 0 && over.y == 0) return;
  const float dt = static_cast<float>(Time::UnscaledDeltaTime());
  // Closes the gap by 1 - e^(-dt / elasticity) each frame; the last hundredth snaps.
  const float keep = elasticity > 0 ? std::exp(-dt / elasticity) : 0.0f;
  // With elasticity 0.1 and a 0.02 s frame, keep is about 0.82, so 18% of the gap closes. The
  // exponential makes the speed independent of the frame rate.
  Vector2 step = over * (1 - keep);
  // Without the snap, the shrinking steps would trail on long after the movement stopped being
  // visible.
  if (over.Magnitude() < 0.01f) step = over;
  c->SetAnchoredPosition(c->AnchoredPosition() + step);
}

}  // namespace plat
