#pragma once
// CameramanController: the cameraman placed in the world to bring a video: fades in when placed
// and reports taps on it. Depends on SpriteController, AnimDefinition, the "OnTouchCible"
// channel, touch input and the main camera.

#include <cstdint>
#include <memory>

#include "frame/core/game_event.h"
#include "common/anim_definition.h"
#include "game/sprite_controller.h"
#include "platform/input/finger.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/ref.h"

class CameramanController : public SpriteController {
 public:
  // Authored: the frames and animations.
  AnimDefinitionRef animDefinition;
  // The slot it was placed from.
  int32_t id = 0;

  void EndOfInstancing() override;
  // Raises "OnTouchCible" with this cameraman when the tap falls on its sprite.
  void HandleFingerTap(const plat::Finger& finger);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  plat::Ref<plat::CameraComponent> _mainCamera;
  std::shared_ptr<GameObjectGameEvent> _OnTouchCible;
  int _tapHandler = 0;
};
