/*
 * Mirrors the eye sprites of the scene as UI images while the darkness object is active,
 * refreshing them after the regular updates. Images are created on demand, kept in a pool and
 * reused in search order, so one image may show different eyes from frame to frame.
 */
#include "game/night_eyes_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

void NightEyesOverlay::LateUpdate() {
  size_t used = 0;
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  const plat::Canvas* canvas = plat::Canvas::Of(GetObject());
  const float scale = canvas != nullptr && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  plat::Object* darkness = _darkness.Get();
  if (camera != nullptr && darkness != nullptr && darkness->ActiveInHierarchy()) {
    for (plat::SpriteRenderer* eyes : plat::Runtime::Current().FindObjectsOfType<plat::SpriteRenderer>()) {
      if (eyes->GetObject().Name() != kEyesName || !eyes->IsActiveAndEnabled() || !eyes->GetSprite()) continue;
      const plat::Rect bounds = eyes->Bounds();
      if (bounds.IsEmpty()) continue;
      const plat::Vector2 lo = camera->WorldToScreenPoint({bounds.x, bounds.y});
      const plat::Vector2 hi = camera->WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
      // The pool grows only when this frame needs more images than any before it. Raycasts are off
      // so the copies never intercept taps.
      if (used == _images.size()) {
        plat::Object* o = plat::Object::Create("Yeux", &GetObject());
        o->AddComponent<plat::RectTransform>();
        auto* image = o->AddComponent<plat::UiImage>();
        image->raycastTarget = false;
        _images.push_back(image);
      }
      plat::UiImage* image = _images[used++];
      image->sprite = eyes->GetSprite();
      image->GetObject().SetActive(true);
      auto* rect = image->GetObject().GetComponent<plat::RectTransform>();
      rect->SetAnchors({0, 0}, {0, 0});
      rect->SetPivot({0, 0});
      // Screen pixels become canvas units: at scale 2, corners at x = 200 and 260 give position
      // 100 and width 30.
      rect->SetAnchoredPosition({std::min(lo.x, hi.x) / scale, std::min(lo.y, hi.y) / scale});
      rect->SetSizeDelta({std::fabs(hi.x - lo.x) / scale, std::fabs(hi.y - lo.y) / scale});
    }
  }
  // Hides leftovers, including all of them when there is no camera or darkness.
  for (size_t i = used; i < _images.size(); ++i)
    if (_images[i]->GetObject().ActiveSelf()) _images[i]->GetObject().SetActive(false);
}
