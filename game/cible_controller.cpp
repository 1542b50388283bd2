/*
 * Drives a placed target: its fade-in, animation sounds, tap reports, quiz mark, and the eyes that
 * stand in for its body in the dark. Night mode loads or destroys the eyes, while the lamp swaps
 * between eyes and body. _isNightMode spans the whole night, whereas _isNight also follows the
 * lamp and decides which sprite a tap is tested against. The eyes load asynchronously, so their
 * arrival is checked against the night still going on.
 */
#include "game/cible_controller.h"

#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/audio/game_utils.h"
#include "frame/core/so_manager.h"
#include "game/quiz_mark.h"
#include "game/tap_point.h"
#include "platform/assets/assets.h"
#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/resources.h"

namespace {

constexpr const char* kYeuxTemplate = "yeux";
constexpr const char* kPtInterroResource = "PtInterroQuiz";

}  // namespace

// ---- creation and hooks ------------------------------------------------------------------

void CibleController::Awake() {
  _definition = cibleDefinition;
  _spriteControllerType = SpriteControllerType::Cible;
  SpriteController::Awake();
  if (plat::CameraComponent* main = plat::CameraComponent::Main())
    _mainCamera = main->RefAs<plat::CameraComponent>();
  _OnTouchCible = SOManager::Channel<GameObjectGameEvent>("OnTouchCible");
  _OnToggleModeNuitOnOff = SOManager::Channel<BoolGameEvent>("OnToggleModeNuitOnOff");
  _OnToggleLightOnOff = SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff");
  // Runs last, so the hook finds the definition, the camera and the channels already set.
  if (const auto& hook = CreationHook()) hook(*this);
}

void CibleController::Start() {
  SpriteController::Start();
  ChangeAlphaColor(0.0f);
}

void CibleController::OnEnable() {
  SpriteController::OnEnable();
  if (plat::TouchInput* touch = plat::TouchInput::Current())
    _tapHandler = touch->fingerTap.Add(this, [this](const plat::Finger& finger) { HandleFingerTap(finger); });
  if (_OnToggleModeNuitOnOff) _OnToggleModeNuitOnOff->AddListener(this, &CibleController::OnToggleModeNuitOnOff);
  if (_OnToggleLightOnOff) _OnToggleLightOnOff->AddListener(this, &CibleController::OnToggleLightOnOff);
}

void CibleController::OnDisable() {
  SpriteController::OnDisable();
  if (_tapHandler != 0) {
    if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->fingerTap.Remove(_tapHandler);
    _tapHandler = 0;
  }
  if (_OnToggleModeNuitOnOff)
    _OnToggleModeNuitOnOff->RemoveListener(this, &CibleController::OnToggleModeNuitOnOff);
  if (_OnToggleLightOnOff) _OnToggleLightOnOff->RemoveListener(this, &CibleController::OnToggleLightOnOff);
}

void CibleController::EndOfInstancing() {
  SpriteController::EndOfInstancing();
  FadeSprite(0.0f, 1.0f, 1.0f);
}

// ---- sounds ------------------------------------------------------------------------------

bool CibleController::IsSoundOn() const {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return false;
  if (state->isBobbleHeadEncours || state->isVideoEncours || state->isVideoListEncours || state->isSunnyTalking)
    return false;
  if (state->currentGameStep == CurrentGameStep::Night && !isCurrentCibleForNightMode) return false;
  return true;
}

void CibleController::SetParamsNextAnimation(bool isStartAnimation, const std::string& action) {
  // The base call goes first because the index read below is the one it leaves; a negative index
  // would fall outside the animations.
  SpriteController::SetParamsNextAnimation(isStartAnimation, action);
  if (!cibleDefinition || CurrentAnimationIndex() < 0) return;
  const AnimDefinitionAnimation& animation = cibleDefinition->animations[CurrentAnimationIndex()];
  if (animation.sound.empty()) return;
  const std::string key = GameUtils::GetOtherSoundFileForCible(*cibleDefinition, animation.sound);
  // A key already playing is not started again, so setting the same animation twice does not lay
  // its sound over itself.
  if (key.empty() || !IsSoundOn() || AudioManager::IsSoundPlayingByName(key)) return;
  AudioManager::PlayAddressableSoundFromString(
      key, nullptr, GameUtils::GetSoundOptionsSelonPositionForCible(&GetObject(), false), false, false,
      AudioManagerMixerGroup::Other);
}

// ---- taps --------------------------------------------------------------------------------

plat::SpriteRenderer* CibleController::YeuxRenderer() const {
  // The raw renderer pointer is handed out only while the eyes' object lives, since it dangles
  // once that object is gone.
  return _yeux.IsAlive() ? _spriteRendererYeux : nullptr;
}

void CibleController::HandleFingerTap(const plat::Finger& finger) {
  const std::optional<plat::Vector2> point = TapWorldPoint(finger, _mainCamera);
  if (!point) return;
  const plat::SpriteRenderer* renderer = GetSpriteRenderer();
  // In the dark the eyes are what has to be hit; until they have loaded, the body's sprite is
  // tested although it is hidden.
  if (_isNight && YeuxRenderer() != nullptr) renderer = YeuxRenderer();
  if (renderer == nullptr || !IsTouchInSpriteBounds(*point, *renderer)) return;
  if (_OnTouchCible) _OnTouchCible->Raise(GetObject().GetRef());
}

// ---- quiz mark ---------------------------------------------------------------------------

void CibleController::SetQuizMode(bool isOn, bool isNew) {
  isQuizMode = isOn;
  if (!isOn) {
    if (_ptInterroGO.IsAlive()) plat::Object::Destroy(_ptInterroGO.Get());
    _ptInterroGO.Reset();
    return;
  }
  plat::Object* mark = plat::Resources::Instantiate(kPtInterroResource, &GetObject());
  // isQuizMode is already true here, so the target counts as a quiz target even when its mark
  // could not be made.
  if (mark == nullptr) return;
  mark->GetTransform().SetLocalPosition({0, 0, 0});
  mark->GetTransform().SetLocalRotation(0);
  _ptInterroGO = mark->GetRef();
  // The mark is reached through its interface: every component on it that implements IQuizMark is
  // told whether it is new.
  for (const auto& component : mark->Components())
    if (auto* quizMark = dynamic_cast<IQuizMark*>(component.get())) quizMark->SetIsNew(isNew);
}

// ---- night -------------------------------------------------------------------------------

void CibleController::OnToggleModeNuitOnOff(bool isOn) {
  _isNight = isOn;
  _isNightMode = isOn;
  if (isOn) {
    // The body disappears at once, before the eyes have arrived.
    SetRendererShown(false);
    // A pending load is reused. If the night ends and starts again while the eyes are loading, no
    // second load begins, and OnYeuxLoaded finds _isNightMode true again and keeps them.
    if (_yeux.IsAlive() || (_yeuxLoad && !_yeuxLoad->IsDone())) return;  // one pair of eyes
    _yeuxLoad = plat::Assets::InstantiateAsync(kYeuxTemplate, &GetObject());
    // The callback holds a Ref instead of this, because the target may be destroyed before the
    // load ends. The eyes then have no owner to take them and are destroyed in the callback.
    plat::Ref<CibleController> self = RefAs<CibleController>();
    _yeuxLoad->OnCompleted([self](plat::AsyncOperation& operation) {
      plat::Object* yeux = static_cast<plat::InstantiateOperation&>(operation).Result();
      if (CibleController* me = self.Get())
        me->OnYeuxLoaded(yeux);
      else if (yeux != nullptr)
        plat::Object::Destroy(yeux);
    });
  } else {
    // This removes eyes that have arrived. A load still running is not cancelled: OnYeuxLoaded
    // discards its result, as _isNightMode is now false.
    DestroyYeux();
    SetRendererShown(true);
    isCurrentCibleForNightMode = false;
  }
}

// The operation stays held (it may be the one calling): the next load replaces it.
void CibleController::OnYeuxLoaded(plat::Object* yeux) {
  if (yeux == nullptr) return;
  if (!_isNightMode) {  // the night ended while they were on their way
    plat::Object::Destroy(yeux);
    return;
  }
  _yeux = yeux->GetRef();
  yeux->GetTransform().SetLocalPosition({0, 0, 0});
  _spriteRendererYeux = yeux->GetComponent<plat::SpriteRenderer>();
  if (_spriteRendererYeux != nullptr) {
    // The eyes take the body's drawing order, so they keep its place among the neighbouring
    // sprites.
    if (GetSpriteRenderer() != nullptr) _spriteRendererYeux->SetSortingOrder(GetSpriteRenderer()->SortingOrder());
    // The eyes arrive in the lamp's current state.
    _spriteRendererYeux->SetEnabled(_isNight);
  }
}

void CibleController::OnToggleLightOnOff(bool isOn) {
  // The lamp leaves _isNightMode alone: the eyes are disabled, not destroyed, and can be enabled
  // again when the lamp goes out.
  _isNight = !isOn;
  if (plat::SpriteRenderer* yeux = YeuxRenderer()) yeux->SetEnabled(!isOn);
  SetRendererShown(isOn);
}

void CibleController::DestroyYeux() {
  if (_yeux.IsAlive()) plat::Object::Destroy(_yeux.Get());
  _yeux.Reset();
  _spriteRendererYeux = nullptr;
}

void CibleController::toggleYeuxOff() {
  // The night flags stay as they are. With the eyes gone YeuxRenderer gives null, so a tap is
  // tested against the body again even while _isNight is true.
  DestroyYeux();
  SetRendererShown(true);
}
