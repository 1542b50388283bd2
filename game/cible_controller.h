#pragma once
// CibleController: a target animal placed in the world: fades in, plays its animation sounds
// when the moment allows, reports taps on it, carries the quiz question mark and shows glowing
// eyes at night. Depends on SpriteController, CibleDefinition, the event channels, the audio
// manager and voice keys, the run state, touch input and the main camera.
//
// Sections: authored and placement fields; operations; night; hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "common/cible_definition.h"
#include "game/sprite_controller.h"
#include "platform/assets/instantiate_operation.h"
#include "platform/input/finger.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/ref.h"

namespace plat {
class SpriteRenderer;
}

class CibleController : public SpriteController {
 public:
  // ---- authored on the target's template ----
  CibleDefinitionRef cibleDefinition;

  // ---- set when placed ----
  int32_t groupID = 0;
  int32_t camID = 0;
  // The target carries the quiz question mark.
  bool isQuizMode = false;
  // The target the guide asks for at night; it keeps its animation sounds then.
  bool isCurrentCibleForNightMode = false;

  // ---- operations ----
  void EndOfInstancing() override;
  // Base, then the new animation's sound when the moment allows it.
  void SetParamsNextAnimation(bool isStartAnimation, const std::string& action) override;
  // Raises "OnTouchCible" with this target when the tap falls on it (on the eyes at night).
  void HandleFingerTap(const plat::Finger& finger);
  // False while the card, a video or the video list is open, the guide talks, or at night for
  // every target but the night target.
  bool IsSoundOn() const;
  // Puts the question mark on (a new one each time) or takes it off.
  void SetQuizMode(bool isOn, bool isNew);

  // ---- night ----
  void OnToggleModeNuitOnOff(bool isOn);
  void OnToggleLightOnOff(bool isOn);
  // Removes the eyes and shows the body (a found target being hidden).
  void toggleYeuxOff();

  // ---- companions ----
  // Called at the creation of every target, after its own: how a higher layer puts its
  // components beside each target (the viewfinder's detection tag). None by default.
  static void SetCreationHook(std::function<void(CibleController&)> hook) { CreationHook() = std::move(hook); }

  bool IsNight() const { return _isNight; }
  plat::Object* GetYeux() const { return _yeux.Get(); }
  plat::Object* GetPtInterro() const { return _ptInterroGO.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::function<void(CibleController&)>& CreationHook() {
    static std::function<void(CibleController&)> hook;
    return hook;
  }
  void OnYeuxLoaded(plat::Object* yeux);
  plat::SpriteRenderer* YeuxRenderer() const;
  void DestroyYeux();

  plat::Ref<plat::CameraComponent> _mainCamera;
  plat::ObjectRef _ptInterroGO;
  std::shared_ptr<GameObjectGameEvent> _OnTouchCible;
  std::shared_ptr<BoolGameEvent> _OnToggleModeNuitOnOff;
  std::shared_ptr<BoolGameEvent> _OnToggleLightOnOff;
  plat::ObjectRef _yeux;
  plat::SpriteRenderer* _spriteRendererYeux = nullptr;
  // The eyes being instantiated (held until they arrive).
  std::shared_ptr<plat::InstantiateOperation> _yeuxLoad;
  bool _isNight = false;
  // Between "OnToggleModeNuitOnOff" true and false.
  bool _isNightMode = false;
  int _tapHandler = 0;
};
