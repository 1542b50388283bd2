/*
 * Measures how well a target's sprite sits inside the on-screen viewfinder, and tints that sprite
 * flat while it is detected. While enabled, the component is registered with the manager. Each
 * measurement starts from zero, finds the camera and viewfinder again if they are gone, then
 * compares the two rectangles in canvas units. Tinting and restoring share one saved colour and
 * mode, so a restore has an effect only after a tint.
 */
#include "camera/photo_target.h"

#include <algorithm>
#include <cmath>

#include "camera/photo_target_manager.h"
#include "common/cible_definition.h"
#include "frame/core/singleton.h"
#include "game/cible_controller.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

void PhotoTarget::AddTo(CibleController& cible) {
  // Calling this again for the same target keeps the component it already has.
  if (cible.GetObject().GetComponent<PhotoTarget>() == nullptr) cible.GetObject().AddComponent<PhotoTarget>();
}

// ---- hooks -------------------------------------------------------------------------------

void PhotoTarget::Awake() {
  if (const CibleController* cible = GetObject().GetComponent<CibleController>(); cible && cible->cibleDefinition)
    _target = cible->cibleDefinition->id;
  _spriteRenderer = GetObject().GetComponent<plat::SpriteRenderer>();
  if (plat::CameraComponent* main = plat::CameraComponent::Main()) _camera = main->RefAs<plat::CameraComponent>();
  // The result can be ignored here: a viewfinder that is not found yet is looked up again at each
  // measurement.
  FindObjectif();
  _numHerd = 0;
}

void PhotoTarget::OnEnable() {
  if (PhotoTargetManager* manager = PhotoTargetManager::Instance()) manager->RegisterPhotoTarget(this);
}

void PhotoTarget::OnDisable() {
  // Tested before the manager is requested, so shutdown or a manager that is already gone ends the
  // hook here.
  if (Singleton<>::Quitting || !PhotoTargetManager::IsInstanceLive()) return;
  if (PhotoTargetManager* manager = PhotoTargetManager::Instance()) manager->UnRegisterPhotoTarget(this);
}

bool PhotoTarget::FindObjectif() {
  // Both references are stored together, only once both parts are found, so a failed search leaves
  // nothing half set and the next call retries.
  if (_objectifRectTransform.IsAlive() && _canvas.IsAlive()) return true;
  plat::Object* objectif = plat::Object::FindWithTag(kObjectifTag);
  if (objectif == nullptr) return false;
  plat::RectTransform* rect = objectif->GetComponent<plat::RectTransform>();
  plat::Canvas* canvas = plat::Canvas::Of(*objectif);
  if (rect == nullptr || canvas == nullptr) return false;
  _objectifRectTransform = rect->RefAs<plat::RectTransform>();
  _canvas = canvas->RefAs<plat::Canvas>();
  return true;
}

bool PhotoTarget::IsQuizMode() const {
  const CibleController* cible = GetObject().GetComponent<CibleController>();
  return cible != nullptr && cible->isQuizMode;
}

// ---- measurements ------------------------------------------------------------------------

void PhotoTarget::CheckTargetVisibility() {
  // Reset first because every early return below leaves these values. A distance of 0 therefore
  // means centred only when the visibility is above 0.
  _normalizedDistance = 0.0f;
  _visibilityPercentage = 0.0f;
  if (!_camera.IsAlive())
    if (plat::CameraComponent* main = plat::CameraComponent::Main()) _camera = main->RefAs<plat::CameraComponent>();
  plat::CameraComponent* camera = _camera.Get();
  if (camera == nullptr || _spriteRenderer == nullptr || !FindObjectif()) return;
  const float k = _canvas->ScaleFactor();
  if (!(k > 0)) return;

  // The target's box on screen, in canvas units.
  const plat::Rect bounds = _spriteRenderer->Bounds();
  if (bounds.IsEmpty()) return;
  const plat::Camera view = camera->Snapshot();
  const plat::Vector2 lo = view.WorldToScreenPoint({bounds.x, bounds.y});
  const plat::Vector2 hi = view.WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
  // Min and max keep the box ordered even if projection swaps the two corners.
  const float boxLeft = std::min(lo.x, hi.x) / k, boxRight = std::max(lo.x, hi.x) / k;
  const float boxBottom = std::min(lo.y, hi.y) / k, boxTop = std::max(lo.y, hi.y) / k;

  // The viewfinder's rectangle: its corners are screen pixels (an overlay canvas).
  _canvas->ApplyScreen();
  const auto corners = _objectifRectTransform->WorldCorners();
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const auto& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  left /= k;
  right /= k;
  bottom /= k;
  top /= k;

  // Strict comparisons: rectangles that merely touch along an edge do not overlap.
  if (!(boxLeft < right && left < boxRight && boxBottom < top && bottom < boxTop)) return;
  const float boxArea = (boxRight - boxLeft) * (boxTop - boxBottom);
  if (!(boxArea > 0)) return;
  const float overlap = (std::min(boxRight, right) - std::max(boxLeft, left)) *
                        (std::min(boxTop, top) - std::max(boxBottom, bottom));
  // The share is of the target's box, not of the viewfinder. A box 100..300 by 100..200 against a
  // viewfinder 200..600 by 0..400 overlaps by 100 x 100 out of 20000, giving 50.
  _visibilityPercentage = overlap / boxArea * 100.0f;

  const float dx = (boxLeft + boxRight) * 0.5f - (left + right) * 0.5f;
  const float dy = (boxBottom + boxTop) * 0.5f - (bottom + top) * 0.5f;
  const float halfDiagonal = std::sqrt((right - left) * (right - left) + (top - bottom) * (top - bottom)) * 0.5f;
  // Centre offset over half the viewfinder's diagonal, capped at 1. In the same example the offset
  // is (-200, -50), about 206 over 283, giving 0.73.
  _normalizedDistance = halfDiagonal > 0 ? std::min(1.0f, std::sqrt(dx * dx + dy * dy) / halfDiagonal) : 1.0f;
}

// ---- detection tint ----------------------------------------------------------------------

void PhotoTarget::ChangeTextureForPhotoDetection(plat::Color32 aColor) {
  if (_spriteRenderer == nullptr) return;
  // Only the first tint saves the look; a second colour before the restore must not overwrite it
  // with the first tint.
  if (!_isTinted) {
    _savedColor = _spriteRenderer->GetColor();
    _savedTintMode = static_cast<int>(_spriteRenderer->GetTintMode());
    _isTinted = true;
  }
  _spriteRenderer->SetColor(plat::ToColor(aColor));
  _spriteRenderer->SetTintMode(plat::TintMode::Flat);
}

void PhotoTarget::RestoreTextureForPhotoDetection() {
  if (_spriteRenderer == nullptr || !_isTinted) return;
  _spriteRenderer->SetColor(_savedColor);
  _spriteRenderer->SetTintMode(static_cast<plat::TintMode>(_savedTintMode));
  _isTinted = false;
}
