/*
 * Fits the root rectangle to the screen and hooks the canvas up to touch input when it wakes.
 */
#include "platform/ui/canvas.h"

#include "platform/runtime/object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"

namespace plat {

void Canvas::Awake() {
  // Rect() dereferences this component unchecked, so it has to exist from here on.
  if (!GetObject().GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
  UiEventSystem::Current();  // touches reach the interface from now on
}

float Canvas::ScaleFactor() const {
  auto* scaler = GetObject().GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(Screen::Width(), Screen::Height()) : 1.0f;
}

RectTransform& Canvas::Rect() const { return *GetObject().GetComponent<RectTransform>(); }

void Canvas::ApplyScreen() {
  RectTransform* r = GetObject().GetComponent<RectTransform>();
  if (!r) return;
  const float s = ScaleFactor();
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // The root has no parent rectangle: its local position is its anchored position.
  r->SetSizeDelta({w / s, h / s});
  // Scaling by s undoes the division above: a 1600 x 1200 screen with s = 2 gives a root of 800 x
  // 600 units, drawn at 1600 x 1200 pixels and positioned at (800, 600).
  GetTransform().SetLocalScale({s, s, 1});
  GetTransform().SetLocalRotation(0);
  GetTransform().SetLocalPosition({w * 0.5f, h * 0.5f, 0});
}

Canvas* Canvas::Of(const Object& element) { return element.GetComponentInParent<Canvas>(); }

}  // namespace plat
