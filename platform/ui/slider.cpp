/*
 * Turns a finger position into a value, and the value into anchors for the fill and handle.
 * Presses and drags both go through FollowFinger and then SetValue, so they get the same clamping,
 * rounding and change event as a value set by code.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/runtime/object.h"

namespace plat {

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float value, bool notify) {
  // The limits may be given in reverse order, which std::clamp would not accept.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != _value;
  _value = v;
  // Runs even when the value is unchanged, so new limits still show, and before the event, so
  // listeners find the visuals up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (Object* f = fill.Get())
    if (auto* r = f->GetComponent<RectTransform>()) r->SetAnchors({0, 0}, {t, 1});
  if (Object* h = handle.Get())
    if (auto* r = h->GetComponent<RectTransform>()) r->SetAnchors({t, 0}, {t, 1});
}

void Slider::FollowFinger(Vector2 screen) {
  if (!interactable || !CanvasGroup::IsInteractable(GetObject())) return;
  auto* rect = GetObject().GetComponent<RectTransform>();
  if (!rect) return;
  rect->Sync();
  Vector3 local = GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
  plat::Rect r = rect->GetRect();
  if (!(r.width > 0)) return;
  // A rectangle from -100 with width 200, touched at local x = -50, gives 0.25, or 2.5 on a 0 to
  // 10 range.
  SetValue(minValue + Clamp01((local.x - r.x) / r.width) * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e) { FollowFinger(e.position); }
void Slider::OnDrag(const PointerEvent& e) { FollowFinger(e.position); }

}  // namespace plat
