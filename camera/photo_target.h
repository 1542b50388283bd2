#pragma once
// PhotoTarget: the viewfinder's tag on a target: keeps the target in PhotoTargetManager's
// registry while it is enabled, follows whether a camera sees it, and measures its on-screen
// box against the viewfinder (the interface object tagged "Objectif"). Depends on
// CibleController (identifier, quiz mark), the sprite renderer, the main camera and the canvas.
//
// Sections: authored fields; measurements; detection tint; hooks.

#include <cstdint>

#include "common/cible_definition_id.h"
#include "platform/image/color.h"
#include "platform/render/visibility_listener.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"

class CibleController;

namespace plat {
class CameraComponent;
class Canvas;
class RectTransform;
class SpriteRenderer;
}  // namespace plat

class PhotoTarget : public plat::Component, public plat::IVisibilityListener {
 public:
  static constexpr const char* kObjectifTag = "Objectif";

  // Puts a PhotoTarget beside a target (the creation hook every target of the game calls).
  static void AddTo(CibleController& cible);

  // ---- measurements ----
  CibleDefinitionID target() const { return _target; }
  int32_t numHerd() const { return _numHerd; }
  bool IsVisibleForCamera() const { return _isVisibleForCamera; }
  // Distance from the box's centre to the viewfinder's centre over half the viewfinder's
  // diagonal, at most 1; 0 when the box misses the viewfinder.
  float GetEcartAuCentre() const { return _normalizedDistance; }
  // Percent of the target's on-screen box inside the viewfinder.
  float GetPercentBoundVisible() const { return _visibilityPercentage; }
  // The target carries the quiz question mark.
  bool IsQuizMode() const;
  // Measures the box against the viewfinder (both in canvas units); a box that only touches
  // the viewfinder along an edge does not overlap it.
  void CheckTargetVisibility();

  // ---- detection tint ----
  // Draws the sprite as a flat colour (its opaque pixels exactly `aColor`).
  void ChangeTextureForPhotoDetection(plat::Color32 aColor);
  // Gives the sprite back the tint it had before the detection tint.
  void RestoreTextureForPhotoDetection();

  plat::SpriteRenderer* GetSpriteRenderer() const { return _spriteRenderer; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBecameVisible() override { _isVisibleForCamera = true; }
  void OnBecameInvisible() override { _isVisibleForCamera = false; }

 private:
  // The viewfinder and its canvas, looked up again while missing (a target made before the
  // camera's overlay woke up).
  bool FindObjectif();

  CibleDefinitionID _target = CibleDefinitionID::None;
  plat::SpriteRenderer* _spriteRenderer = nullptr;
  plat::Ref<plat::RectTransform> _objectifRectTransform;
  plat::Ref<plat::Canvas> _canvas;
  int32_t _numHerd = 0;
  plat::Ref<plat::CameraComponent> _camera;
  bool _isVisibleForCamera = false;
  float _normalizedDistance = 0.0f;
  float _visibilityPercentage = 0.0f;
  // The tint and mode the detection tint replaced.
  bool _isTinted = false;
  plat::Color _savedColor{1, 1, 1, 1};
  int _savedTintMode = 0;
};
