/*
 * Fades a placed cameraman in and turns finger taps on its sprite into an event carrying its own
 * object. Start makes it transparent, EndOfInstancing starts the fade, and taps are received
 * between OnEnable and OnDisable.
 */
#include "game/cameraman_controller.h"

#include "frame/core/so_manager.h"
#include "game/tap_point.h"
#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"

void CameramanController::Awake() {
  // Definition and type are set before the base Awake runs, so they are in place during it.
  _definition = animDefinition;
  _spriteControllerType = SpriteControllerType::Cameraman;
  SpriteController::Awake();
  if (plat::CameraComponent* main = plat::CameraComponent::Main())
    _mainCamera = main->RefAs<plat::CameraComponent>();
  _OnTouchCible = SOManager::Channel<GameObjectGameEvent>("OnTouchCible");
}

void CameramanController::Start() {
  SpriteController::Start();
  ChangeAlphaColor(0.0f);
}

void CameramanController::OnEnable() {
  SpriteController::OnEnable();
  if (plat::TouchInput* touch = plat::TouchInput::Current())
    _tapHandler = touch->fingerTap.Add(this, [this](const plat::Finger& finger) { HandleFingerTap(finger); });
}

void CameramanController::OnDisable() {
  SpriteController::OnDisable();
  // Zero means no handler. When touch input is already gone there is nothing to remove, and just
  // the number is dropped.
  if (_tapHandler != 0) {
    if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->fingerTap.Remove(_tapHandler);
    _tapHandler = 0;
  }
}

void CameramanController::EndOfInstancing() {
  SpriteController::EndOfInstancing();
  FadeSprite(0.0f, 1.0f, 1.0f);
}

void CameramanController::HandleFingerTap(const plat::Finger& finger) {
  const std::optional<plat::Vector2> point = TapWorldPoint(finger, _mainCamera);
  if (!point || GetSpriteRenderer() == nullptr) return;
  if (!IsTouchInSpriteBounds(*point, *GetSpriteRenderer())) return;
  if (_OnTouchCible) _OnTouchCible->Raise(GetObject().GetRef());
}
