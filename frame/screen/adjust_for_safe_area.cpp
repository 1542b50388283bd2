/*
 * Awake records the element's authored position, Start places it, and Update places it again
 * whenever the safe area changes. Each placement starts from the recorded position, so repeated
 * changes do not add up.
 */
#include "frame/screen/adjust_for_safe_area.h"

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace {

// Exact comparison is enough: both rectangles are unmodified readings of the same source.
bool SameRect(const plat::Rect& a, const plat::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void AdjustForSafeArea::Awake() {
  _rectTransform = GetObject().GetComponent<plat::RectTransform>();
  if (!_rectTransform) {
    plat::Log::Error("AdjustForSafeArea: no RectTransform on " + GetObject().Name());
    return;
  }
  _initialAnchoredPosition = _rectTransform->AnchoredPosition();
  _lastSafeArea = plat::Screen::SafeArea();
}

void AdjustForSafeArea::Start() { Adjust(); }

void AdjustForSafeArea::Update() {
  const plat::Rect safeArea = plat::Screen::SafeArea();
  if (SameRect(safeArea, _lastSafeArea)) return;
  _lastSafeArea = safeArea;
  Adjust();
}

void AdjustForSafeArea::Adjust() {
  if (!_rectTransform) return;
  const float w = static_cast<float>(plat::Screen::Width());
  const plat::Rect safeArea = plat::Screen::SafeArea();
  const float left = safeArea.x / w;
  const float right = (safeArea.x + safeArea.width) / w;
  const float anchorMin = _rectTransform->AnchorMin().x;
  const float anchorMax = _rectTransform->AnchorMax().x;
  const float halfWidth = _rectTransform->Size().x * 0.5f;
  if (anchorMin < left || anchorMax > right) {
    // Width 1000 with a safe area from 50 to 950 and a half width of 40: an element anchored at 0
    // gets x = 0.05 * 1000 + 40 = 90.
    float x = anchorMin < left ? left * w + halfWidth : _initialAnchoredPosition.x;
    // Same screen, anchored at 1: x = -(0.05 * 1000 + 40) = -90. An element crossing both edges
    // takes this value, as it is written last.
    if (anchorMax > right) x = -((1 - right) * w + halfWidth);
    _rectTransform->SetAnchoredPosition({x, _initialAnchoredPosition.y});
  } else {
    _rectTransform->SetAnchoredPosition(_initialAnchoredPosition);
  }
}
