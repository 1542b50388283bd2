// GameScene step machine: NextStep, the Init step, the per-frame rules of each step, what a
// tap on a target means in each step, the guide's repeats, hint and ambient animal sounds.
//
// Sections: transitions; Init; per-frame rules; taps; guide repeats; animal sounds.
#include <memory>
#include <string>
#include <utility>

#include "common/cible_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/game_utils.h"
#include "frame/core/game_state_manager.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "game/sunny_placement.h"
#include "game/zone_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"

namespace {

// Shared by the normal start and DebugJump, in seconds, before the first step runs.
constexpr double kInitDelay = 2.0;

GameStateManager& State() { return *GameStateManager::Instance(); }

bool IsSearchStep(CurrentGameStep step) {
  return step == CurrentGameStep::SearchZone1 || step == CurrentGameStep::SearchZone12 ||
         step == CurrentGameStep::SearchZone123;
}

void SetStep(CurrentGameStep step) { State().currentGameStep = step; }

// Accepts null, so callers can pass scene objects that are not assigned without checking them
// first.
void SetActive(plat::Object* object, bool isActive) {
  if (object != nullptr) object->SetActive(isActive);
}

}  // namespace

// ---- transitions ---------------------------------------------------------------------------

void GameScene::NextStep() {
  // Every transition first silences the guide and clears the per-step flags. Taps on the guide
  // stay ignored until RepeatInstructionSunny ends or StopSunnyAide runs, as both set
  // _isSunnyCanRepeat again.
  ++_stepToken;
  _isStepFirstUpdate = false;
  _isSunnyCanRepeat = false;
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();

  // The steps that always lead to the same next one, and the routine that runs it.
  struct FixedStep {
    CurrentGameStep from;
    CurrentGameStep to;
    plat::Routine (GameScene::*start)();
  };
  // A step missing here is either a search step or Night, whose successor depends on progress, or
  // Finish, which has none: NextStep then starts nothing and only logs.
  static constexpr FixedStep kFixedSteps[] = {
      {CurrentGameStep::None, CurrentGameStep::Init, &GameScene::StepInitGame},
      {CurrentGameStep::Init, CurrentGameStep::SearchZone1, &GameScene::SearchNextCible},
      {CurrentGameStep::Photo, CurrentGameStep::Sunset, &GameScene::NuitTombe},
      {CurrentGameStep::Sunset, CurrentGameStep::Night, &GameScene::NuitNoire},
      {CurrentGameStep::Puzzle, CurrentGameStep::Quiz, &GameScene::ShowCiblesQuizPhoto},
      {CurrentGameStep::Quiz, CurrentGameStep::Video1, &GameScene::ShowCameraman},
      {CurrentGameStep::Video1, CurrentGameStep::Video2, &GameScene::ShowCameraman},
      {CurrentGameStep::Video2, CurrentGameStep::Finish, &GameScene::ShowCameramanEtFinJeu},
  };
  // The step is written before its routine starts, so the routine already reads the new value from
  // State().
  auto goTo = [this](CurrentGameStep next, plat::Routine (GameScene::*start)()) {
    SetStep(next);
    StartRoutine((this->*start)());
  };

  const CurrentGameStep step = State().currentGameStep;
  const FixedStep* fixed = nullptr;
  for (const FixedStep& candidate : kFixedSteps)
    if (candidate.from == step) fixed = &candidate;
  if (fixed != nullptr) {
    goTo(fixed->to, fixed->start);
  } else if (IsSearchStep(step)) {
    // The index is zero-based, so i + 1 is the number of targets done. With 3 targets in the first
    // group, 2 in the second and 7 in all, i = 2 switches to SearchZone12, i = 4 to SearchZone123,
    // and i = 6 leads to Photo.
    const int32_t i = _indexCurrentCible;
    const int32_t n = NbCiblesTotal();
    if (i + 1 == _nbCiblesZone1)
      SetStep(CurrentGameStep::SearchZone12);
    else if (i + 1 == _nbCiblesZone1 + _nbCiblesZone12)
      SetStep(CurrentGameStep::SearchZone123);
    // The step may have changed just above, yet the same SearchNextCible routine serves all three
    // search steps. After i = 2 of 7 the bar shows 3/7.
    if (i < n - 1) {
      UpdateCameraProgressBar(static_cast<float>(i + 1) / static_cast<float>(n));
      StartRoutine(SearchNextCible());
    } else {
      goTo(CurrentGameStep::Photo, &GameScene::GagneAppareilPhoto);
    }
  } else if (step == CurrentGameStep::Night) {
    // Night repeats itself while animals remain visible: the step value stays Night and only
    // another target is announced. With none left, or no zone manager, the puzzle follows. Without
    // preferences the level falls back to Medium, so a target is named.
    const int visibles = _zoneManager != nullptr ? _zoneManager->GetNbCiblesVisibles() : 0;
    if (visibles > 0) {
      PreferencesManager* preferences = PreferencesManager::Instance();
      const PreferencesDifficultyLevel level =
          preferences != nullptr ? preferences->GetDifficultyLevel(0) : PreferencesDifficultyLevel::Medium;
      // On Easy every tapped animal counts: no night target is named.
      if (level == PreferencesDifficultyLevel::Medium || level == PreferencesDifficultyLevel::Hard)
        StartRoutine(SearchNextCibleNuit(1.0f, false));
    } else {
      goTo(CurrentGameStep::Puzzle, &GameScene::FinNuitEtAnnoncePuzzle);
    }
  }
  plat::Log::Info("<color=green>Step: " + std::string(ToString(State().currentGameStep)) + "</color>");
}

// Runs the two routines strictly one after the other, so FinJeu starts only once ShowCameraman has
// ended. NextStep uses it for Finish, and DebugJump when jumping there.
plat::Routine GameScene::ShowCameramanEtFinJeu() {
  plat::Routine show = ShowCameraman();
  co_await std::move(show);
  plat::Routine finish = FinJeu();
  co_await std::move(finish);
}

// ---- Init ----------------------------------------------------------------------------------

plat::Routine GameScene::StepInitGame() {
  GameStateManager& state = State();
  state.currentGameStep = CurrentGameStep::Init;
  // UpdateGame leaves Photo, Puzzle and Quiz when these flags turn true, so they must be false at
  // the start of a game; otherwise those steps would end after their short delay.
  state.isPremierePhotoPrise = false;
  state.isPremierPuzzleFait = false;
  state.isPremierQuizFait = false;

  // The order must be drawn before the zone manager's Init, which receives _ordreApparition.
  SetOrdreApparitionZonesAuHasard(_isModePartieLibre);
  if (_zoneManager == nullptr) {
    BackToMenuAfterWorldFailure();
    co_return;
  }
  _zoneManager->StartRoutine(_zoneManager->Init(state.scenario, _ordreApparition));
  ZoneManager* zones = _zoneManager;
  // Init runs as a separate routine on the zone manager, so its end is read from two flags.
  // Waiting for either one keeps a failed build from blocking here forever; the check below then
  // sends failures back to the menu.
  if (!zones->isInitOk() && !zones->isInitFailed()) {
    plat::WaitUntil built([zones] { return zones->isInitOk() || zones->isInitFailed(); });
    co_await built;
  }
  if (!zones->isInitOk()) {
    BackToMenuAfterWorldFailure();
    co_return;
  }
  state.isNextSceneReady = true;

  PrepareListeCibles();

  // Free play skips the search: all targets and all three zones appear at once, and the step goes
  // straight to Finish, where UpdateGame plays only ambient sounds. The photo quiz display waits
  // until no target is still loading.
  if (_isModePartieLibre) {
    SetActive(_btAppPhotoGO, true);
    PlaceAllTargets();
    for (int k = 0; k < 3; ++k) zones->DisplayNextZone();
    state.currentGameStep = CurrentGameStep::Finish;
    if (zones->GetNbCiblesLoading() > 0) {
      plat::WaitUntil placed([zones] { return zones->GetNbCiblesLoading() == 0; });
      co_await placed;
    }
    AfficheCiblesEnModePhotoQuiz(3);
    StartRoutine(AfficheCameraman());
    co_return;
  }

  zones->DisplayNextZone();
  UpdateCameraProgressBar(0);
  SetActive(_btAppPhotoProgressGO, true);

  // Only the listed steps can be jumped to, and only in a debug build. Other values, such as Night
  // or Video2, give the normal start.
  const CurrentGameStep jump = _debugSceneEtape;
  const bool isJump = jump == CurrentGameStep::Photo || jump == CurrentGameStep::Sunset ||
                      jump == CurrentGameStep::Puzzle || jump == CurrentGameStep::Quiz ||
                      jump == CurrentGameStep::Video1 || jump == CurrentGameStep::Finish;
  if (plat::Device::Info().isDebugBuild && isJump) {
    plat::Routine debugJump = DebugJump();
    co_await std::move(debugJump);
    co_return;
  }
  co_await plat::WaitForSeconds(kInitDelay);
  // The step is still Init here, so this moves to SearchZone1 and starts the first search.
  NextStep();
}

// Starts one loading routine per slot and returns without waiting. Callers that need the targets
// in place must wait themselves: free play polls GetNbCiblesLoading, DebugJump uses a fixed delay.
void GameScene::PlaceAllTargets() {
  if (_zoneManager == nullptr) return;
  // Iterates over pointers so that the four lists are not copied into the initializer list.
  for (const auto* list : {&_arrItemsPart1, &_arrItemsPart2, &_arrItemsPart3, &_arrItemsGroupe})
    for (const CiblePosition& slot : *list) _zoneManager->StartRoutine(_zoneManager->LoadCible(slot, false));
}

plat::Routine GameScene::DebugJump() {
  PlaceAllTargets();
  if (_zoneManager != nullptr) {
    // StepInitGame has already displayed one zone, so two more calls give the three that free play
    // shows.
    _zoneManager->DisplayNextZone();
    _zoneManager->DisplayNextZone();
    _indexZoneUnlocked = 2;
  }
  SetActive(_btAppPhotoProgressGO, false);
  co_await plat::WaitForSeconds(kInitDelay);
  GameStateManager& state = State();
  const CurrentGameStep step = _debugSceneEtape;
  // Sets the step directly instead of through NextStep, so each branch must also set the flags
  // that the skipped steps would have left behind. Photo leaves isPremierePhotoPrise false,
  // because the player still has to take that picture.
  state.currentGameStep = step;
  if (step == CurrentGameStep::Photo) {
    if (_zoneManager != nullptr) _zoneManager->HideAllCibles();
    StartRoutine(GagneAppareilPhoto());
  } else if (step == CurrentGameStep::Sunset) {
    state.isPremierePhotoPrise = true;
    StartRoutine(NuitTombe());
  } else if (step == CurrentGameStep::Puzzle) {
    state.isPremierePhotoPrise = true;
    StartRoutine(FinNuitEtAnnoncePuzzle());
  } else {
    // Shared by Quiz, Video1 and Finish, which all come after the first photo and the puzzle. The
    // puzzle unlock goes through the preferences for the current world, not just the game state.
    SetActive(_btAppPhotoGO, true);
    state.isPremierePhotoPrise = true;
    state.isPremierPuzzleFait = true;
    if (PreferencesManager* preferences = PreferencesManager::Instance())
      preferences->SetIsPuzzleUnlockedForWorld(_currentGameWorldID, true);
    if (step == CurrentGameStep::Quiz)
      StartRoutine(ShowCiblesQuizPhoto());
    else if (step == CurrentGameStep::Video1)
      StartRoutine(ShowCameraman());
    else
      StartRoutine(ShowCameramanEtFinJeu());
  }
  plat::Log::Info("<color=green>Step: " + std::string(ToString(step)) + "</color>");
}

// ---- per-frame rules -----------------------------------------------------------------------

bool GameScene::IsNothingOpen(bool isWithVideo) const {
  // A running video counts as open only when isWithVideo is true. The video steps ask for that;
  // Photo, Puzzle and Quiz pass false and ignore it.
  return !_isAppPhotoEncours && !_isPhotoEncours && !_isBobbleHeadEncours && !(isWithVideo && _isVideoEncours);
}

// Both the timers in UpdateGame and a tap on the guide come through here, so the handle check
// keeps two repeats from overlapping. RepeatInstructionSunny and StopSunnyAide reset the handle to
// allow the next one.
void GameScene::StartRepeat() {
  if (_sunnyRepeatCoroutine.IsRunning()) return;
  _sunnyRepeatCoroutine = StartRoutine(RepeatInstructionSunny());
}

void GameScene::RepeatHintAfterSilence(int32_t visibleIndex) {
  // No hint over the guide's voice: it comes R after the guide has stopped talking.
  if (!_isRepeatSound) return;
  if (State().isSunnyTalking) {
    _timeElapsed = 0;
  } else if (_timeElapsed > _minTimeElapsedForSonRepeat) {
    RepeatItemSound(_zoneManager != nullptr ? _zoneManager->GetCibleVisibleByIndex(visibleIndex) : nullptr);
    _timeElapsed = 0;
  }
}

// Moving on has priority over repeating. Each caller's repeat limit is longer than its doneDelay
// (10 against 5 for Photo, 10 against 3 for Puzzle, 20 against 3 for Quiz), so a finished step
// never repeats its instruction once both are due. While something is open, neither happens.
void GameScene::UpdateWaitingStep(bool isDone, float doneDelay, bool isRepeatDue) {
  if (isDone && _timeElapsed > doneDelay && IsNothingOpen(false))
    NextStep();
  else if (isRepeatDue && IsNothingOpen(false))
    StartRepeat();
  else
    PlaySonAmbiance();
}

void GameScene::UpdateGame() {
  const GameStateManager& state = State();
  const CurrentGameStep step = state.currentGameStep;
  const float t = _timeElapsed;
  switch (step) {
    case CurrentGameStep::SearchZone1:
    case CurrentGameStep::SearchZone12:
    case CurrentGameStep::SearchZone123:
      RepeatHintAfterSilence(0);
      break;
    case CurrentGameStep::Photo:
      // The first reminder comes after 4 seconds if no photo was taken. It sets
      // _isStepFirstUpdate, which allows later ones after 10 seconds. Once the photo is taken this
      // branch is closed, and the step ends after 5 seconds.
      if (_isAttenteTimeElapsed && t > 4 && !state.isPremierePhotoPrise && IsNothingOpen(false)) {
        StartRepeat();
        _isAttenteTimeElapsed = false;
        _isStepFirstUpdate = true;
      } else {
        UpdateWaitingStep(state.isPremierePhotoPrise, 5, _isStepFirstUpdate && t > 10);
      }
      break;
    case CurrentGameStep::Night:
      RepeatHintAfterSilence(_indexCurrentCible);
      break;
    case CurrentGameStep::Puzzle:
      if (!_isIgnoreUpdate) UpdateWaitingStep(state.isPremierPuzzleFait, 3, t > 10);
      break;
    case CurrentGameStep::Quiz:
      UpdateWaitingStep(state.isPremierQuizFait, 3, t > 20);
      break;
    case CurrentGameStep::Video1:
    case CurrentGameStep::Video2:
      // The flag arms one repeat. When it is clear, 20 seconds must pass to set it again; the
      // following frame then already satisfies t > 2 and starts the repeat, which zeroes
      // _timeElapsed.
      if (_isAttenteTimeElapsed && t > 2 && IsNothingOpen(true)) {
        StartRepeat();
        _isAttenteTimeElapsed = false;
      } else if (t > 20 && IsNothingOpen(true)) {
        _isAttenteTimeElapsed = true;
      } else {
        PlaySonAmbiance();
      }
      break;
    case CurrentGameStep::Finish:
      PlaySonAmbiance();
      break;
    case CurrentGameStep::None:
    case CurrentGameStep::Init:
    case CurrentGameStep::Sunset:
      break;
  }
}

// ---- taps ----------------------------------------------------------------------------------

plat::Routine GameScene::TouchCible(plat::Ref<CibleController> cibleRef) {
  // The guide is silenced before the reference is checked, so a tap stops the help even if the
  // target no longer exists.
  StopSunnyAide();
  CibleController* cible = cibleRef.Get();
  if (cible == nullptr) co_return;
  const CurrentGameStep step = State().currentGameStep;
  if (IsSearchStep(step)) {
    if (_sunnyController != nullptr) _sunnyController->StopSpeech();
    if (_zoneManager != nullptr) _zoneManager->HideCible(cible);
    // Must come before OpenBobbleHead, which plays the touch sound in the same mixer group; the
    // other way round, that sound would be cut off.
    AudioManager::StopAllSoundsByMixer(AudioManagerMixerGroup::Other, false);
    OpenBobbleHead(*cible);
    _isRepeatSound = false;
  } else if (step == CurrentGameStep::Sunset) {
    plat::Routine count = TouchCibleSunset(cibleRef);
    co_await std::move(count);
  } else if (step == CurrentGameStep::Night) {
    plat::Routine search = TouchCibleNight(cibleRef);
    co_await std::move(search);
  } else if (step >= CurrentGameStep::Photo) {
    OpenBobbleHead(*cible);
  }
}

void GameScene::OpenBobbleHead(const CibleController& cible) {
  AudioManager::PlaySound(_effetTouchSon, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  _isRecordStepBackDone = false;
  if (_OnBobbleHeadOpen) _OnBobbleHeadOpen->Raise(cible.cibleDefinition);
  SetBobbleHeadEncours(true);
}

// ---- guide repeats -------------------------------------------------------------------------

plat::Routine GameScene::RepeatInstructionSunny() {
  SunnyController* sunny = _sunnyController;
  if (sunny != nullptr) sunny->StopSpeech();
  // Restarting the clock here keeps the timed rules of UpdateGame from being due again while the
  // guide speaks.
  _timeElapsed = 0;
  const CurrentGameStep step = State().currentGameStep;
  // The picture form of the guide's speech: bubble on the right, left up after the voice, the
  // key completed with the instruction language, a pause after it.
  auto pictures = [sunny](std::string sound, BulleSprites sprites, bool isLoop) {
    return sunny->AddSpeech(std::move(sound), std::move(sprites), SunnyBullePosition::Right, false, true, true, 1.0f,
                            isLoop);
  };
  if (sunny != nullptr) {
    if (IsSearchStep(step)) {
      CibleController* cible = _zoneManager != nullptr ? _zoneManager->GetCibleVisibleByIndex(0) : nullptr;
      if (cible != nullptr && cible->cibleDefinition) {
        if (_sunnyPlacement != nullptr) _sunnyPlacement->KeepClearOf(cible->RefAs<CibleController>());
        // The spoken search hint always uses Medium, whatever level the preferences hold.
        plat::RoutineHandle speech = sunny->AddSpeechCherche(cible->cibleDefinition->id, PreferencesDifficultyLevel::Medium);
        co_await speech;
      }
    } else if (step == CurrentGameStep::Photo || step == CurrentGameStep::Puzzle) {
      if (_OnBtBlink) _OnBtBlink->Raise("BtAppPhoto");
      const bool isPhoto = step == CurrentGameStep::Photo;
      plat::RoutineHandle speech = pictures(isPhoto ? "prendrephoto1" : "prendrephoto2",
                                            isPhoto ? _arrSpritesSunnySayPhoto : _arrSpritesSunnySayPuzzle, false);
      co_await speech;
      // Reset again after the speech, so the next reminder counts silence from its end: after a 6
      // second speech, the 10 second limit starts when the voice stops, not when it began.
      _timeElapsed = 0;
    } else if (step == CurrentGameStep::Sunset) {
      plat::RoutineHandle speech = sunny->AddSpeechNuitTombe(_nbCurrentCiblesForNight, _arrSpritesSunnySayNuitTombe,
                                                             _arrSpritesSunnySayNuitTombeTouch);
      co_await speech;
    } else if (step == CurrentGameStep::Night) {
      // Started but not awaited, so this repeat ends at once while the search announcement
      // continues as its own routine.
      StartRoutine(SearchNextCibleNuit(0.0f, true));
    } else if (step == CurrentGameStep::Quiz) {
      // This edition's guide has no character suffix.
      plat::RoutineHandle first = pictures("regardepointinterro", _arrSpritesSunnySayQuiz, true);
      co_await first;
      // The first speech was added with isLoop true, so it is stopped before the second one is
      // added.
      sunny->StopSpeech();
      plat::RoutineHandle second = pictures("prendsunenphoto", _arrSpritesSunnySayQuiz2, false);
      co_await second;
      _timeElapsed = 0;
    } else if (step == CurrentGameStep::Video1 || step == CurrentGameStep::Video2) {
      plat::RoutineHandle speech =
          sunny->AddSpeechCameraman(_arrSpritesSunnySayCameraman, step == CurrentGameStep::Video2);
      co_await speech;
      _timeElapsed = 0;
    }
  }
  _isSunnyCanRepeat = true;
  // Clears the handle from within the routine itself, so StartRepeat no longer sees a running
  // repeat.
  _sunnyRepeatCoroutine = plat::RoutineHandle();
}

void GameScene::OnBtSunnyClicked(plat::ObjectRef go) {
  if (!_isSunnyCanRepeat) return;
  // Taps less than 2 seconds after the last accepted one are dropped: after one at 30.0, a tap at
  // 31.5 is ignored and one at 32.0 counts. The time is recorded even when StartRepeat finds a
  // repeat already running.
  if (_timeElapsedSinceStart - _timeSunnyRepeat < 2.0f) return;
  if (_sunnyController == nullptr || go.Get() != &_sunnyController->GetObject()) return;
  _timeSunnyRepeat = _timeElapsedSinceStart;
  StartRepeat();
}

// Stopping the routine skips its last lines, so the handle and _isSunnyCanRepeat are restored
// here; otherwise the guide could stay deaf to taps.
void GameScene::StopSunnyAide() {
  if (_sunnyRepeatCoroutine.IsRunning()) StopRoutine(_sunnyRepeatCoroutine);
  _sunnyRepeatCoroutine = plat::RoutineHandle();
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
  _isSunnyCanRepeat = true;
}

// ---- animal sounds -------------------------------------------------------------------------

void GameScene::PlaySonAmbiance() {
  // Time keeps adding up while a window or video blocks the sound, so a call can follow soon after
  // it closes.
  _timeSonAmbianceElapsed += static_cast<float>(plat::Time::DeltaTime());
  if (_isBobbleHeadEncours || _isVideoEncours || _isVideoListEncours || _isPhotoEncours) return;
  if (_zoneManager == nullptr) return;
  const int n = _zoneManager->GetNbCiblesVisibles();
  const float timer = _timeSonAmbianceElapsed;
  if (timer < _minTimeElapsedForSonRepeat || n == 0) return;
  // Fewer animals in sight: their calls come less often.
  if (n <= 2 && timer < 10.0f) return;
  if (n <= 4 && timer < 6.0f) return;
  if (State().isSunnyTalking) return;
  CibleController* cible = _zoneManager->GetCibleVisibleByIndex(plat::Random::Range(0, n));
  if (cible == nullptr || !cible->cibleDefinition) return;
  const CibleDefinition& definition = *cible->cibleDefinition;
  if (!definition.hasSound) return;
  // A sound tied to the animation is left to it, unless the definition allows simultaneous sounds.
  if (definition.isSoundSynchroWithAnimation && !definition.isSimultaneousSounds) return;
  const std::string key = GameUtils::GetSoundFileForCible(definition);
  if (key.empty()) return;
  AudioManager::PlayAddressableSoundFromString(key, nullptr,
                                               GameUtils::GetSoundOptionsSelonPositionForCible(&cible->GetObject(), true),
                                               false, false, AudioManagerMixerGroup::Other);
  // Reset only after a sound was requested. An unsuitable random pick returns earlier, so the next
  // call can try another animal without a new wait.
  _timeSonAmbianceElapsed = 0;
}

void GameScene::RepeatItemSound(CibleController* cible) {
  // Null is expected: RepeatHintAfterSilence passes it on when there is no zone manager or no
  // matching target.
  if (cible == nullptr || !cible->cibleDefinition) return;
  const CibleDefinition& definition = *cible->cibleDefinition;
  if (!definition.hasSound) return;
  std::string key;
  if (!definition.isSoundSynchroWithAnimation || definition.isSimultaneousSounds) {
    key = GameUtils::GetSoundFileForCible(definition);
  } else {
    // On screen its animation plays the sound itself.
    if (cible->IsVisible()) return;
    key = GameUtils::GetOtherSoundFileForCible(definition, "sound1");
  }
  if (key.empty()) return;
  AudioManager::PlayAddressableSoundFromString(key, nullptr,
                                               GameUtils::GetSoundOptionsSelonPositionForCible(&cible->GetObject(), false),
                                               false, false, AudioManagerMixerGroup::Other);
}
