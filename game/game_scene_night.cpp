// GameScene camera reward, sunset and night: the camera won after the day's last target, the
// sunset's count while the world darkens, the night's search with the lamp, and the end of the
// night that turns the camera icon into the puzzle icon.
//
// Sections: step token and tween callbacks; camera reward; sunset; night; lamp; end of night.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cible_definition.h"
#include "frame/audio/audio_manager.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "game/sunny_placement.h"
#include "game/world_daylight.h"
#include "game/zone_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"

namespace {

// Names the darkening tween both where TouchCibleSunset starts it and where it stops it. The two
// uses must keep the same name, or an early end of the sunset would leave the tween running.
constexpr const char* kAnimNuit = "AnimNuit";
// Darkness reached at the end of the dusk fade in NuitTombe, and the value the slower darkening in
// TouchCibleSunset starts from. Sharing it keeps the light from jumping between the two tweens.
constexpr float kDuskOpacity = 0.8f;
constexpr double kDuskSeconds = 2.0;
// The sunset ends when fewer animals than this are left to count.
constexpr int32_t kSunsetLeftToEnd = 5;
constexpr double kSunsetEndDelay = 1.0;
// The camera icon bounces in, rests, and flies onto the camera button.
constexpr double kRewardStartDelay = 0.1;
constexpr float kRewardBounceSeconds = 3.0f;
// Counted from the same moment as the bounce, not from its end: the bounce ends at 3 s, the icon
// rests for 1 s, and the flight runs from 4 s to 4.5 s.
constexpr float kRewardFlightDelay = 4.0f;
constexpr float kRewardFlightSeconds = 0.5f;
constexpr float kRewardIconEndScale = 0.6f;
// Step timer given after a night request: the first hint sound comes 1 s later.
constexpr float kNightRequestTimer = 2.0f;
constexpr float kNightRequestTimerTales = 5.0f;
constexpr float kPuzzleStepTimer = 8.0f;

void SetActive(plat::Object* object, bool isActive) {
  if (object != nullptr) object->SetActive(isActive);
}

template <typename T>
void SetActiveOf(T* component, bool isActive) {
  if (component != nullptr) component->GetObject().SetActive(isActive);
}

// Without a preferences manager the level is Medium, so the night then names an animal to find
// instead of accepting every one.
PreferencesDifficultyLevel DifficultyLevel() {
  PreferencesManager* preferences = PreferencesManager::Instance();
  return preferences != nullptr ? preferences->GetDifficultyLevel(0) : PreferencesDifficultyLevel::Medium;
}

// On Medium and Hard the guide names the animal to find at night; on Easy every animal counts.
bool IsNightTargetNamed(PreferencesDifficultyLevel level) {
  return level == PreferencesDifficultyLevel::Medium || level == PreferencesDifficultyLevel::Hard;
}

// One tappable object can stand for several animals, so the counts add up this number rather than
// the objects. Objects worth 1, 1 and 3 give a total of 5. A null object or one without a
// definition counts as 1.
int32_t PlurielOf(const CibleController* cible) {
  return cible != nullptr && cible->cibleDefinition ? cible->cibleDefinition->pluriel : 1;
}

// The time of day of the world being played, when its template gives one.
WorldDaylight* DaylightOf(const ZoneManager* zones) {
  plat::Object* world = zones != nullptr ? zones->GetWorldGO() : nullptr;
  return world != nullptr ? world->GetComponent<WorldDaylight>() : nullptr;
}

// An interface object hidden since the scene was built may never have been laid out: lay it out
// now, or its first layout would put back the authored place over one set here.
void LayOut(plat::Object* object) {
  if (object == nullptr) return;
  if (const plat::RectTransform* rect = object->GetComponent<plat::RectTransform>()) rect->AnchoredPosition();
}

}  // namespace

// ---- step token and tween callbacks ---------------------------------------------------------

void GameScene::NextStepIfCurrent(uint32_t stepToken) {
  // A routine or callback keeps the token it started with and hands it back here after its waits.
  // If the step has changed meanwhile the tokens differ and nothing happens, so an old turn can't
  // skip a step of the new one.
  if (stepToken != _stepToken) return;
  NextStep();
}

// The tweens below find these handlers by name, through "onupdate" and "oncomplete". A method
// renamed here must be renamed in the tween arguments too, since the compiler doesn't check the
// strings.
void GameScene::RegisterNightCallbacks() {
  On("GagneAppareilPhotoEnd", Handler([this] { GagneAppareilPhotoEnd(); }));
  On("UpdateLightGlobalValue", ValueHandler([this](float value) { UpdateLightGlobalValue(value); }));
  On("ChangeTransitionCanvasGroupAlphaEffetFinNuit",
     ValueHandler([this](float value) { ChangeTransitionCanvasGroupAlphaEffetFinNuit(value); }));
  // The darkening's end is registered with the sunset's token when the darkening starts.
}

// The one place that sets the darkness, from tween updates and from direct calls alike. It drives
// the overlay's alpha and the world's daylight with the same value, and each is updated even if
// the other is absent.
void GameScene::UpdateLightGlobalValue(float value) {
  if (_lightNuit != nullptr) _lightNuit->color.a = value;
  // The world's sky and sun follow the darkness: the sunset warms it, the night turns it blue.
  if (WorldDaylight* daylight = DaylightOf(_zoneManager)) daylight->SetDarkness(value);
}

void GameScene::UpdateLightGlobalValueEnded() {
  // Sets the final darkness outright, because the sunset can end early while the tween is still
  // part of the way there. Both callers compare the step token first, so that NextStep runs once
  // per sunset.
  UpdateLightGlobalValue(_lightFinalValue);
  NextStep();
}

void GameScene::ChangeTransitionCanvasGroupAlphaEffetFinNuit(float value) {
  if (_ChiffreFinalEffetCanvasGroup != nullptr) _ChiffreFinalEffetCanvasGroup->alpha = value;
}

// ---- camera reward -------------------------------------------------------------------------

plat::Routine GameScene::GagneAppareilPhoto() {
  SetActive(_btAppPhotoProgressGO, false);
  AudioManager::PlaySound(_effetSonFinal, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  SetActive(_btAppPhotoEffetParticleGO, true);
  if (_sunnyController != nullptr)
    _sunnyController->AddSpeech("bravoappphoto1", std::string(), SunnyBullePosition::Right, true, true, true);
  // The sound, the particles and the speech have already started. The speech isn't awaited, so the
  // icon's animation plays alongside it.
  co_await plat::WaitForSeconds(kRewardStartDelay);

  plat::Object* icon = _btAppPhotoEffetGO;
  if (icon == nullptr) {
    // Without the icon there is no flight to end the reward: end it when the flight would have.
    plat::Log::Warning("GameScene: pas d'icône d'appareil photo à faire voler, la récompense finit sans elle");
    co_await plat::WaitForSeconds(kRewardFlightDelay + kRewardFlightSeconds);
    GagneAppareilPhotoEnd();
    co_return;
  }
  icon->SetActive(true);
  // The layout must be settled before the position is read just below and before the tweens start
  // from it.
  LayOut(icon);
  // The icon's own place is the fallback destination: without a camera button the flight still
  // runs and completes, but goes nowhere.
  plat::Vector3 buttonPosition = icon->GetTransform().Position();
  float buttonRotation = icon->GetTransform().Rotation();
  if (_btAppPhotoGO != nullptr) {
    LayOut(_btAppPhotoGO);
    buttonPosition = _btAppPhotoGO->GetTransform().Position();
    buttonRotation = _btAppPhotoGO->GetTransform().Rotation();
  }
  plat::Tweener::ScaleFrom(icon, plat::TweenArgs{{"scale", plat::Vector3{0, 0, 0}},
                                                 {"space", "self"},
                                                 {"time", kRewardBounceSeconds},
                                                 {"easetype", "easeOutElastic"}});
  // The scale, move and rotate tweens share one delay and one duration so that they land together.
  // Only this one carries "oncomplete", so the reward ends once. The routine itself returns right
  // after queuing them, and GagneAppareilPhotoEnd takes over about 4.5 s later.
  plat::Tweener::ScaleTo(icon, plat::TweenArgs{{"scale", plat::Vector3{kRewardIconEndScale, kRewardIconEndScale,
                                                                       kRewardIconEndScale}},
                                               {"space", "self"},
                                               {"delay", kRewardFlightDelay},
                                               {"time", kRewardFlightSeconds},
                                               {"easetype", "easeOutQuad"},
                                               {"oncomplete", "GagneAppareilPhotoEnd"},
                                               {"oncompletetarget", &GetObject()}});
  plat::Tweener::MoveTo(icon, plat::TweenArgs{{"position", buttonPosition},
                                              {"space", "world"},
                                              {"delay", kRewardFlightDelay},
                                              {"time", kRewardFlightSeconds},
                                              {"easetype", "easeOutQuad"}});
  plat::Tweener::RotateTo(icon, plat::TweenArgs{{"rotation", buttonRotation},
                                                {"space", "world"},
                                                {"delay", kRewardFlightDelay},
                                                {"time", kRewardFlightSeconds},
                                                {"easetype", "easeOutQuad"}});
}

void GameScene::GagneAppareilPhotoEnd() {
  // The flying icon is hidden in the same call that shows the real button, so the icon seems to
  // become the button where it lands.
  SetActive(_btAppPhotoEffetGO, false);
  SetActive(_btAppPhotoEffetParticleGO, false);
  SetActive(_btAppPhotoGO, true);
  AfficheTouteLesCibles();
  _timeElapsed = 0;
  // The photo instruction comes 4 s from now.
  _isAttenteTimeElapsed = true;
}

void GameScene::AfficheTouteLesCibles() {
  if (_zoneManager == nullptr) return;
  // The companions fade in as they arrive; the animals found by day come back fading in.
  for (const CiblePosition& slot : _arrItemsGroupe) _zoneManager->StartRoutine(_zoneManager->LoadCible(slot, false));
  _zoneManager->ShowAllCibles();
}

// ---- sunset --------------------------------------------------------------------------------

plat::Routine GameScene::NuitTombe() {
  SetActive(_btAppPhotoGO, false);
  _isTouchAllowed = false;
  // Cleared for each sunset, so that the first tap that doesn't end it can start the darkening
  // again.
  _isAnimNuitLaunched = false;
  SetActiveOf(_lightCanvas, true);
  // The darkness starts clear: the image is opaque as authored.
  UpdateLightGlobalValue(0.0f);
  SetActiveOf(_lightNuit, true);
  if (_lightNuit != nullptr)
    plat::Tweener::ValueTo(&_lightNuit->GetObject(), plat::TweenArgs{{"from", 0.0f},
                                                                     {"to", kDuskOpacity},
                                                                     {"easetype", "linear"},
                                                                     {"time", kDuskSeconds},
                                                                     {"onupdate", "UpdateLightGlobalValue"},
                                                                     {"onupdatetarget", &GetObject()}});
  // A wait of the tween's own length stands in for a completion callback. It also keeps the same
  // pace when there is no overlay to fade.
  co_await plat::WaitForSeconds(kDuskSeconds);

  // Sums animals, not objects. The total serves twice in TouchCibleSunset: as the number to count
  // up to and as the length of the darkening in seconds.
  int32_t total = 0;
  if (_zoneManager != nullptr)
    for (const CibleController* cible : _zoneManager->GetCurrentCiblesVisibles()) total += PlurielOf(cible);
  _nbCurrentCiblesForNight = total;
  if (_sunnyController != nullptr) {
    plat::RoutineHandle speech = _sunnyController->AddSpeechNuitTombe(
        _nbCurrentCiblesForNight, _arrSpritesSunnySayNuitTombe, _arrSpritesSunnySayNuitTombeTouch);
    co_await speech;
  }
  _numberOfTouchedItem = 0;
  // Taps open only once the guide has finished speaking and the counter is back to zero, so the
  // first tap starts the count from nothing.
  _isTouchAllowed = true;
  _isSunnyCanRepeat = true;
}

plat::Routine GameScene::TouchCibleSunset(plat::Ref<CibleController> cibleRef) {
  // The raw pointer is used only before the first wait. After a wait the animal might be gone, and
  // nothing below touches it again.
  CibleController* cible = cibleRef.Get();
  if (cible == nullptr) co_return;
  const uint32_t token = _stepToken;
  _numberOfTouchedItem += PlurielOf(cible);
  if (_zoneManager != nullptr) _zoneManager->HideCible(cible);
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
  AudioManager::PlaySound(_effetTouchSon, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  if (_sunnyController != nullptr) _sunnyController->AddSpeechChiffre(_numberOfTouchedItem);

  // With 12 animals worth 1 each, the eighth tap leaves 4 and ends the sunset. With 5 or fewer in
  // total the first tap already ends it, and the darkening tween is never started.
  if (_nbCurrentCiblesForNight - _numberOfTouchedItem < kSunsetLeftToEnd) {
    _isTouchAllowed = false;
    co_await plat::WaitForSeconds(kSunsetEndDelay);
    // The darkening may have ended the sunset during the wait.
    if (token != _stepToken) co_return;
    // Stopped before the final value is set, so that no later update of the tween puts a lighter
    // value back.
    plat::Tweener::StopByName(kAnimNuit);
    UpdateLightGlobalValueEnded();
  } else if (!_isAnimNuitLaunched && _lightNuit != nullptr) {
    // One second per animal to count before the night falls by itself.
    On("UpdateLightGlobalValueEnded", Handler([this, token] {
         // The token is captured with the handler: a tween that completes after the sunset has
         // already ended finds another token and does nothing.
         if (token == _stepToken) UpdateLightGlobalValueEnded();
       }));
    // Started by the first tap that leaves enough animals, not by the start of the sunset. With 12
    // animals the light goes from 0.8 to its final value in 12 s, however fast or slow the next
    // taps are.
    plat::Tweener::ValueTo(&_lightNuit->GetObject(),
                           plat::TweenArgs{{"name", kAnimNuit},
                                           {"from", kDuskOpacity},
                                           {"to", _lightFinalValue},
                                           {"easetype", "linear"},
                                           {"time", static_cast<float>(_nbCurrentCiblesForNight)},
                                           {"onupdate", "UpdateLightGlobalValue"},
                                           {"onupdatetarget", &GetObject()},
                                           {"oncomplete", "UpdateLightGlobalValueEnded"},
                                           {"oncompletetarget", &GetObject()}});
    // Later taps find this set and only count; they neither restart the tween nor lengthen it.
    _isAnimNuitLaunched = true;
  }
}

// ---- night ---------------------------------------------------------------------------------

plat::Routine GameScene::NuitNoire() {
  const uint32_t token = _stepToken;
  // Taps stay closed through the whole introduction. They reopen at the end of this routine on
  // Easy, and already at the end of SearchNextCibleNuit when an animal is named.
  _isTouchAllowed = false;
  // No night target until one is drawn (never on Easy).
  _indexCurrentCible = -1;
  SetMusicOnOff(false);
  SetActive(_btLampeGO, true);
  if (_OnToggleModeNuitOnOff) _OnToggleModeNuitOnOff->Raise(true);
  co_await plat::WaitForSeconds(0.5);

  SunnyController* sunny = _sunnyController;
  const std::string suffix = PreferencesManager::GetSuffixPersonnageIfNeeded();
  if (sunny != nullptr) {
    plat::RoutineHandle opening = sunny->AddSpeech("nuit1" + suffix, _arrSpritesSunnySayNuitNoire,
                                                   SunnyBullePosition::Right, true, true, true, 1.0f, false);
    co_await opening;
  }
  if (_OnBtBlink) _OnBtBlink->Raise("BtLampe");
  if (sunny != nullptr) {
    // The character suffix is always added to "nuit1", but to "nuit2" only when the instructions
    // are in Korean.
    const std::string key = "nuit2" + (sunny->LanguageForInstruction() == "ko" ? suffix : std::string());
    plat::RoutineHandle lamp = sunny->AddSpeech(key, std::string(), SunnyBullePosition::Right, true, true, true);
    co_await lamp;
  }
  if (token != _stepToken) co_return;

  if (_zoneManager == nullptr || _zoneManager->GetNbCiblesVisibles() == 0) {
    // The sunset's last tap took the last animals.
    NextStep();
    co_return;
  }
  if (IsNightTargetNamed(DifficultyLevel())) {
    // Passing false draws a new animal. The search can give up quietly when the step changes
    // during its waits, hence the token check right after it: without it, the lines below would
    // reopen taps for a step that is no longer this one.
    plat::Routine search = SearchNextCibleNuit(1.0f, false);
    co_await std::move(search);
    if (token != _stepToken) co_return;
  }
  _isTouchAllowed = true;
  _isSunnyCanRepeat = true;
}

plat::Routine GameScene::SearchNextCibleNuit(float delay, bool isRepeat) {
  // Taken before the optional delay and compared after each wait, so a request overtaken by a
  // newer step neither speaks nor resets the timer.
  const uint32_t token = _stepToken;
  _isTouchAllowed = false;
  if (delay > 0) {
    co_await plat::WaitForSeconds(delay);
    // A newer turn (the end of the night) took over during the wait.
    if (token != _stepToken) co_return;
  }
  // Read after the delay, so animals hidden in the meantime are not drawn. The night target is
  // kept as a position in this list, not as an id, which is why it is checked against the list's
  // size below.
  const std::vector<CibleController*> visibles =
      _zoneManager != nullptr ? _zoneManager->GetCurrentCiblesVisibles() : std::vector<CibleController*>();
  const int32_t n = static_cast<int32_t>(visibles.size());
  if (n == 0) {
    // Every early exit that still belongs to the current step must reopen taps, because they were
    // closed at the top. The exits on a changed token leave the flag to the newer step.
    _isTouchAllowed = true;
    co_return;
  }
  // A repeat keeps the index drawn earlier and only asks again. A fresh request draws one and
  // marks it, clearing the mark on all the other visible animals.
  if (!isRepeat) {
    _indexCurrentCible = plat::Random::Range(0, n);
    // Only the night target keeps its animation sounds in the night.
    for (int32_t i = 0; i < n; ++i) visibles[i]->isCurrentCibleForNightMode = i == _indexCurrentCible;
  }
  // No night target (Easy, or its animal was hidden since): nothing to ask for.
  CibleController* target =
      _indexCurrentCible >= 0 && _indexCurrentCible < n ? visibles[_indexCurrentCible] : nullptr;
  if (target == nullptr || !target->cibleDefinition) {
    _isTouchAllowed = true;
    co_return;
  }
  // Copied before the speech so that the animal itself isn't needed after the wait, when it may
  // have been hidden.
  const bool hasSound = target->cibleDefinition->hasSound;
  if (_sunnyPlacement != nullptr) _sunnyPlacement->KeepClearOf(target->RefAs<CibleController>());
  if (_sunnyController != nullptr) {
    const CibleDefinitionID id = target->cibleDefinition->id;
    const PreferencesDifficultyLevel level = DifficultyLevel();
    // An animal that has a sound gets the night request; a silent one gets the ordinary request,
    // and no sound hint is armed for it afterwards.
    plat::RoutineHandle speech = hasSound ? _sunnyController->AddSpeechChercheNuit(id, level)
                                          : _sunnyController->AddSpeechCherche(id, level);
    co_await speech;
    if (token != _stepToken) co_return;
  }
  _isRepeatSound = hasSound;
  _isTouchAllowed = true;
  _isSunnyCanRepeat = true;
  // The timer starts part of the way along instead of at zero. It is set after the speech, so the
  // time spent talking doesn't count towards the hint.
  _timeElapsed = PreferencesManager::IsConteVersion() ? kNightRequestTimerTales : kNightRequestTimer;
}

plat::Routine GameScene::TouchCibleNight(plat::Ref<CibleController> cibleRef) {
  CibleController* cible = cibleRef.Get();
  if (cible == nullptr) co_return;
  const uint32_t token = _stepToken;
  AudioManager::StopAllSoundsByMixer(AudioManagerMixerGroup::Other, false);
  // Turns the sound hint off while this tap is judged. SearchNextCibleNuit arms it again after the
  // next request.
  _isRepeatSound = false;
  SunnyController* sunny = _sunnyController;

  if (IsNightTargetNamed(DifficultyLevel())) {
    // Judged against the night target only while it is still in the visible list.
    CibleController* target = _zoneManager != nullptr ? _zoneManager->GetCibleVisibleByIndex(_indexCurrentCible) : nullptr;
    // With nothing to judge against, the tap ends here: no animal is hidden, nothing is counted
    // and the step doesn't move.
    if (target == nullptr || !target->cibleDefinition || !cible->cibleDefinition) co_return;
    // Compared by id, so another visible animal of the same kind is accepted too. It is the tapped
    // one that is hidden and counted, not necessarily the one drawn.
    if (cible->cibleDefinition->id != target->cibleDefinition->id) {
      if (sunny != nullptr) sunny->StopSpeech();
      AudioManager::PlaySound(_effetSonBad, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
      if (sunny != nullptr) {
        const std::string key = "rate" + std::to_string(plat::Random::Range(1, 4));
        plat::RoutineHandle speech = sunny->AddSpeech(key, std::string(), SunnyBullePosition::Right, true, true, true);
        co_await speech;
      }
      // A wrong tap changes the animal to find.
      NextStepIfCurrent(token);
      co_return;
    }
  }

  // The spoken number is the running total: with 4 counted so far, tapping a group of 3 makes the
  // guide say 7.
  _numberOfTouchedItem += PlurielOf(cible);
  if (_zoneManager != nullptr) _zoneManager->HideCible(cible);
  if (sunny != nullptr) sunny->StopSpeech();
  // Tested after the tapped animal is hidden. For the last one the tap sound and the spoken count
  // are skipped, and the night ends at once, where FinNuitEtAnnoncePuzzle announces the total.
  if (_zoneManager != nullptr && _zoneManager->GetNbCiblesVisibles() > 0) {
    AudioManager::PlaySound(_effetTouchSon, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
    if (sunny != nullptr) {
      plat::RoutineHandle count = sunny->AddSpeechChiffre(_numberOfTouchedItem);
      co_await count;
    }
  }
  // A new night target, or the end of the night once none is left. A tap that took the last
  // animal while this count was spoken has already moved on: this turn then ends quietly.
  NextStepIfCurrent(token);
}

// ---- lamp ----------------------------------------------------------------------------------

void GameScene::OnToggleLightOnOff(bool isOn) {
  // The lamp's light and the dark overlay replace each other: exactly one of the two is asked to
  // be shown at each toggle.
  SetActiveOf(_lightLampe, isOn);
  SetActiveOf(_lightNuit, !isOn);
  // ExtinctionLight raises "on" again while it flickers. The flag is still set then, so such an
  // "on" reaching this method doesn't start a second countdown beside the first.
  if (isOn && !_isLightOn) {
    _extinctionLightCoroutine = StartRoutine(ExtinctionLight());
    // Setting the flag after the start is fine: the routine waits 3 s before anything in it could
    // clear it.
    _isLightOn = true;
  }
  if (isOn)
    AudioManager::PlaySound(_effetSonLight, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  else if (_effetSonLight)
    AudioManager::StopAddressableSoundFromString(_effetSonLight->Name(), false);
}

plat::Routine GameScene::ExtinctionLight() {
  // Lit for 3 s, then the lamp flickers off.
  struct Flicker {
    bool isOn;
    double wait;
  };
  // Each entry is a state and how long it holds. The flicker lasts 0.2 + 0.8 + 0.4 + 0.4 = 1.8 s,
  // so the lamp goes out for good 4.8 s after it was lit.
  static constexpr Flicker kFlickers[] = {{false, 0.2}, {true, 0.8}, {false, 0.4}, {true, 0.4}};
  co_await plat::WaitForSeconds(3.0);
  for (const Flicker& flicker : kFlickers) {
    if (_OnToggleLightOnOff) _OnToggleLightOnOff->Raise(flicker.isOn);
    co_await plat::WaitForSeconds(flicker.wait);
  }
  // The last flicker leaves the lamp on, so this final "off" is needed. The flag is cleared only
  // afterwards, which lets the next lighting start a new countdown.
  if (_OnToggleLightOnOff) _OnToggleLightOnOff->Raise(false);
  _isLightOn = false;
  _extinctionLightCoroutine = plat::RoutineHandle();
}

// ---- end of night --------------------------------------------------------------------------

plat::Routine GameScene::FinNuitEtAnnoncePuzzle() {
  _isTouchAllowed = false;
  // Holds until the last line of this routine, so it covers the whole announcement and the icon's
  // animation.
  _isIgnoreUpdate = true;
  // A countdown left running would raise lamp toggles after the night is over and could show the
  // lamp or the dark overlay again. Once stopped it never reaches its own cleanup, so the handle
  // and the flag are reset here.
  if (_extinctionLightCoroutine.IsRunning()) StopRoutine(_extinctionLightCoroutine);
  _extinctionLightCoroutine = plat::RoutineHandle();
  _isLightOn = false;
  SetMusicOnOff(true);
  SetActiveOf(_lightCanvas, false);
  SetActiveOf(_lightLampe, false);
  SetActiveOf(_lightNuit, false);
  if (WorldDaylight* daylight = DaylightOf(_zoneManager)) daylight->SetDarkness(0.0f);
  if (_OnToggleModeNuitOnOff) _OnToggleModeNuitOnOff->Raise(false);
  SetActive(_btAppPhotoGO, true);
  SetActive(_btLampeGO, false);

  // The same text is shown on the label and used as the speech key, so the number seen and the
  // number spoken can't differ.
  const std::string count = std::to_string(_numberOfTouchedItem);
  if (plat::Object* display = _ChiffreFinalEffetGO) {
    display->SetActive(true);
    if (plat::TextLabel* label = display->GetComponent<plat::TextLabel>()) label->text = count;
    _ChiffreFinalEffetCanvasGroup = display->GetComponent<plat::CanvasGroup>();
    // The fade of an earlier night left the group at 0, so it must be made opaque again. The group
    // is stored just before, because this call and the tween's updates both reach it through the
    // field.
    ChangeTransitionCanvasGroupAlphaEffetFinNuit(1.0f);
    // The number grows and fades out.
    plat::Tweener::ScaleTo(display, plat::TweenArgs{{"scale", plat::Vector3{4, 4, 4}},
                                                    {"space", "self"},
                                                    {"time", 1.0f},
                                                    {"easetype", "easeOutElastic"}});
    // The growth ends at 1 s, the fade starts at 1.5 s and is over at 2 s, while the speeches
    // below go on independently.
    plat::Tweener::ValueTo(display, plat::TweenArgs{{"from", 1.0f},
                                                    {"to", 0.0f},
                                                    {"delay", 1.5f},
                                                    {"easetype", "linear"},
                                                    {"time", 0.5f},
                                                    {"onupdate", "ChangeTransitionCanvasGroupAlphaEffetFinNuit"},
                                                    {"onupdatetarget", &GetObject()}});
  }
  SetActive(_btAppPhotoEffetParticleGO, true);
  AudioManager::PlaySound(_effetSonFinal, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  SunnyController* sunny = _sunnyController;
  if (sunny != nullptr) {
    plat::RoutineHandle number = sunny->AddSpeech(count, std::string(), SunnyBullePosition::Right, true, true, false);
    co_await number;
    plat::RoutineHandle all = sunny->AddSpeech("tulesastoustrouve", std::string(), SunnyBullePosition::Right, true,
                                               true, true);
    co_await all;
    // Unlike the two speeches before it, this one isn't awaited: the icon's animation starts 1.5 s
    // later whether or not it has finished.
    sunny->AddSpeech("bravoappphoto2", std::string(), SunnyBullePosition::Right, true, true, true);
  }
  co_await plat::WaitForSeconds(1.5);

  // The camera icon turns into the puzzle icon: it leaves the camera button, spins away,
  // comes back as the puzzle and lands on the button.
  plat::Object* icon = _btAppPhotoEffetPuzzleGO;
  plat::UiImage* iconImage = icon != nullptr ? icon->GetComponent<plat::UiImage>() : nullptr;
  plat::UiImage* buttonImage = _btAppPhotoGO != nullptr ? _btAppPhotoGO->GetComponent<plat::UiImage>() : nullptr;
  // Saved before the icon borrows the camera's picture, which would otherwise be the only one
  // left. It is put on the icon halfway through and on the button at the end.
  std::shared_ptr<const plat::Sprite> puzzlePicture = iconImage != nullptr ? iconImage->sprite : nullptr;
  if (icon != nullptr) {
    LayOut(icon);
    LayOut(_btAppPhotoGO);
    plat::Transform& transform = icon->GetTransform();
    // The icon's authored place and size are where it rests in the middle of the animation. They
    // must be read after the layout and before the icon is moved onto the button.
    const plat::Vector3 ownPosition = transform.Position();
    const plat::Vector3 ownScale = transform.LocalScale();
    const plat::Vector3 buttonPosition = _btAppPhotoGO != nullptr ? _btAppPhotoGO->GetTransform().Position() : ownPosition;
    const plat::Vector3 buttonScale = _btAppPhotoGO != nullptr ? _btAppPhotoGO->GetTransform().LocalScale() : ownScale;
    // Wearing the button's picture, place and scale, the icon can replace the button without a
    // visible change when one is shown and the other hidden.
    if (iconImage != nullptr && buttonImage != nullptr) iconImage->sprite = buttonImage->sprite;
    transform.SetPosition(buttonPosition);
    transform.SetLocalScale(buttonScale);
    icon->SetActive(true);
    SetActive(_btAppPhotoGO, false);
    plat::Tweener::ScaleTo(icon, plat::TweenArgs{{"scale", ownScale}, {"space", "self"}, {"time", 0.5f},
                                                 {"easetype", "easeOutQuad"}});
    plat::Tweener::MoveTo(icon, plat::TweenArgs{{"position", ownPosition}, {"space", "world"}, {"time", 0.5f},
                                                {"easetype", "easeOutQuad"}});
    co_await plat::WaitForSeconds(1.5);

    plat::Tweener::ScaleTo(icon, plat::TweenArgs{{"scale", plat::Vector3{0, 0, 0}}, {"space", "self"},
                                                 {"time", 0.5f}, {"easetype", "easeOutQuad"}});
    plat::Tweener::RotateBy(icon, plat::TweenArgs{{"z", 360}, {"space", "self"}, {"time", 0.5f},
                                                  {"easetype", "easeOutQuad"}});
    // Slightly longer than the 0.5 s tweens, so the picture is changed while the icon is shrunk to
    // nothing.
    co_await plat::WaitForSeconds(0.6);

    if (iconImage != nullptr) iconImage->sprite = puzzlePicture;
    plat::Tweener::ScaleTo(icon, plat::TweenArgs{{"scale", ownScale}, {"space", "self"}, {"time", 0.5f},
                                                 {"easetype", "easeInQuad"}});
    // Turns by the opposite amount of the first spin, so the icon comes back to the angle it
    // started from.
    plat::Tweener::RotateBy(icon, plat::TweenArgs{{"z", -360}, {"space", "self"}, {"time", 0.5f},
                                                  {"easetype", "easeInQuad"}});
    co_await plat::WaitForSeconds(1.0);

    plat::Tweener::ScaleTo(icon, plat::TweenArgs{{"scale", buttonScale}, {"space", "self"}, {"time", 0.5f},
                                                 {"easetype", "easeInQuad"}});
    plat::Tweener::MoveTo(icon, plat::TweenArgs{{"position", buttonPosition}, {"space", "world"}, {"time", 0.5f},
                                                {"easetype", "easeInQuad"}});
    co_await plat::WaitForSeconds(1.0);
    icon->SetActive(false);
  }

  // Without an icon there is no puzzle picture, and the button keeps the one it has. The button is
  // shown again in either case, since the animation hid it.
  if (buttonImage != nullptr && puzzlePicture) buttonImage->sprite = puzzlePicture;
  SetActive(_btAppPhotoGO, true);
  SetActive(_btAppPhotoEffetParticleGO, false);
  SetActive(_ChiffreFinalEffetGO, false);
  if (_zoneManager != nullptr) _zoneManager->ShowAllCibles();
  // Recorded only after the animation: if this routine is stopped earlier, the puzzle isn't
  // unlocked from here.
  if (PreferencesManager* preferences = PreferencesManager::Instance())
    preferences->SetIsPuzzleUnlockedForWorld(_currentGameWorldID, true);
  _isTouchAllowed = true;
  // Set before updates resume on the next line, so the first update already sees the puzzle step's
  // timer and not a value left from the night.
  _timeElapsed = kPuzzleStepTimer;
  _isIgnoreUpdate = false;
}
