// GameScene frame: creation, first frame, per-frame update and tap intake, overlays and their
// busy flags, music, card closing, name recordings, card-figure preloads, quit and replay.
//
// Sections: construction and hooks; creation and first frame; per-frame update and taps;
// overlays; card and recordings; music and preloads; quit and replay.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "common/cible_definition.h"
#include "common/world_menu_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/fade_mixer_group.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_database.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "game/cameraman_controller.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "game/world_templates.h"
#include "game/zone_manager.h"
#include "platform/assets/assets.h"
#include "platform/assets/template_asset.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"

namespace {

// Taps stay refused this long after an overlay closes, so the closing tap never reaches the world.
constexpr double kTouchDelayAfterOverlay = 0.5;
constexpr double kCardCloseDelay = 0.5;
// Used in place of kCardCloseDelay once the last target has been reached.
constexpr double kCardCloseDelayLast = 0.1;
constexpr float kMusicFadeSeconds = 0.5f;

void SetActive(plat::Object* object, bool isActive) {
  if (object != nullptr) object->SetActive(isActive);
}

// A missing object or renderer counts as order 0, so OnTouchCible can compare two orders without
// checking either object.
int SortingOrderOf(const plat::Object* object) {
  if (object == nullptr) return 0;
  const plat::SpriteRenderer* renderer = object->GetComponent<plat::SpriteRenderer>();
  return renderer != nullptr ? renderer->SortingOrder() : 0;
}

// A function-local static is built on first use, so a reporter can be set before any scene exists,
// and the scenes share it.
GameScene::StartedWorldReporter& StartedWorldReporterSlot() {
  static GameScene::StartedWorldReporter reporter;
  return reporter;
}

}  // namespace

// ---- construction and hooks ----------------------------------------------------------------

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

void GameScene::SetStartedWorldReporter(StartedWorldReporter reporter) {
  StartedWorldReporterSlot() = std::move(reporter);
}

void GameScene::Awake() {
  // The channels are looked up before the object is enabled, so OnEnable finds them.
  if (SOManager* manager = SOManager::Instance()) _SODB = manager->GetSODB();
  // Without a database the channels stay null. OnEnable and OnDisable test each one, so the scene
  // then simply receives none of these events.
  if (_SODB) {
    _OnShakeDevice = _SODB->GetAs<VoidGameEvent>("OnShakeDevice");
    _OnBtQuitClicked = _SODB->GetAs<VoidGameEvent>("OnBtQuitClicked");
    _OnTouchCible = _SODB->GetAs<GameObjectGameEvent>("OnTouchCible");
    _OnBobbleHeadOpen = _SODB->GetAs<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
    _OnBobbleHeadClose = _SODB->GetAs<VoidGameEvent>("OnBobbleHeadClose");
    _OnToggleAppPhotoOnOff = _SODB->GetAs<BoolGameEvent>("OnToggleAppPhotoOnOff");
    _OnToggleDisplayPhotoOnOff = _SODB->GetAs<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
    _OnToggleAppVideoOnOff = _SODB->GetAs<IntGameEvent>("OnToggleAppVideoOnOff");
    _OnDisplayNextZone = _SODB->GetAs<IntGameEvent>("OnDisplayNextZone");
    _OnRecordAudioForCible = _SODB->GetAs<IntGameEvent>("OnRecordAudioForCible");
    _OnBtSunnyClicked = _SODB->GetAs<GameObjectGameEvent>("OnBtSunnyClicked");
    _OnBtBlink = _SODB->GetAs<StringGameEvent>("OnBtBlink");
    _OnToggleModeNuitOnOff = _SODB->GetAs<BoolGameEvent>("OnToggleModeNuitOnOff");
    _OnToggleLightOnOff = _SODB->GetAs<BoolGameEvent>("OnToggleLightOnOff");
    _OnQuizSucceed = _SODB->GetAs<IntGameEvent>("OnQuizSucceed");
    _OnToggleTabletOnOff = _SODB->GetAs<BoolGameEvent>("OnToggleTabletOnOff");
  }
  On("UpdateCameraProgressBarValue", ValueHandler([this](float value) { UpdateCameraProgressBarValue(value); }));
  RegisterNightCallbacks();
  // Creation may have to wait for the preferences, so Awake can return before it is finished;
  // _isCreationEnded tells FirstFrame when to go on.
  StartRoutine(Creation());
}

// Each subscription made here has its removal in OnDisable, with the same owner and the same
// method or name. The two lists have to change together, or a disabled scene would go on receiving
// events.
void GameScene::OnEnable() {
  if (_OnBtQuitClicked) _OnBtQuitClicked->AddHandler(this, "OnBtQuitClicked", [this] { OnBtQuitClicked(); });
  if (_OnTouchCible) _OnTouchCible->AddListener(this, &GameScene::OnTouchCible);
  if (_OnBobbleHeadClose) _OnBobbleHeadClose->AddHandler(this, "OnBobbleHeadClose", [this] { OnBobbleHeadClose(); });
  if (_OnToggleAppPhotoOnOff) _OnToggleAppPhotoOnOff->AddListener(this, &GameScene::OnToggleAppPhotoOnOff);
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->AddListener(this, &GameScene::OnToggleDisplayPhotoOnOff);
  if (_OnToggleAppVideoOnOff) _OnToggleAppVideoOnOff->AddListener(this, &GameScene::OnToggleAppVideoOnOff);
  if (_OnToggleTabletOnOff) _OnToggleTabletOnOff->AddListener(this, &GameScene::OnToggleTabletOnOff);
  if (_OnRecordAudioForCible) _OnRecordAudioForCible->AddListener(this, &GameScene::OnRecordAudioForCible);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->AddListener(this, &GameScene::OnBtSunnyClicked);
  if (_OnToggleLightOnOff) _OnToggleLightOnOff->AddListener(this, &GameScene::OnToggleLightOnOff);
  if (_OnQuizSucceed) _OnQuizSucceed->AddListener(this, &GameScene::OnQuizSucceed);
}

void GameScene::OnDisable() {
  // The handler is a lambda, which cannot be compared, so the owner and the name pick it out for
  // removal.
  if (_OnBtQuitClicked) _OnBtQuitClicked->RemoveHandler(this, "OnBtQuitClicked");
  if (_OnTouchCible) _OnTouchCible->RemoveListener(this, &GameScene::OnTouchCible);
  if (_OnBobbleHeadClose) _OnBobbleHeadClose->RemoveHandler(this, "OnBobbleHeadClose");
  if (_OnToggleAppPhotoOnOff) _OnToggleAppPhotoOnOff->RemoveListener(this, &GameScene::OnToggleAppPhotoOnOff);
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->RemoveListener(this, &GameScene::OnToggleDisplayPhotoOnOff);
  if (_OnToggleAppVideoOnOff) _OnToggleAppVideoOnOff->RemoveListener(this, &GameScene::OnToggleAppVideoOnOff);
  if (_OnToggleTabletOnOff) _OnToggleTabletOnOff->RemoveListener(this, &GameScene::OnToggleTabletOnOff);
  if (_OnRecordAudioForCible) _OnRecordAudioForCible->RemoveListener(this, &GameScene::OnRecordAudioForCible);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->RemoveListener(this, &GameScene::OnBtSunnyClicked);
  if (_OnToggleLightOnOff) _OnToggleLightOnOff->RemoveListener(this, &GameScene::OnToggleLightOnOff);
  if (_OnQuizSucceed) _OnQuizSucceed->RemoveListener(this, &GameScene::OnQuizSucceed);
}

void GameScene::Start() { StartRoutine(FirstFrame()); }

// ---- creation and first frame --------------------------------------------------------------

plat::Routine GameScene::Creation() {
  // Both tests are needed: the manager can exist before its preferences have been read.
  auto isReady = [] { return PreferencesManager::IsInstanceExist() && PreferencesManager::Instance()->isPreferencesInitOk; };
  if (!isReady()) {
    plat::WaitUntil wait(isReady);
    co_await wait;
  }
  GameStateManager* state = GameStateManager::Instance();
  // Only the menu state is turned into a normal game. JeuLibre passes through unchanged and sets
  // _isModePartieLibre below.
  if (state->currentState == CurrentGameState::MenuPrincipal) state->currentState = CurrentGameState::Jeu;
  // Nothing below awaits, so the rest of the setup runs in one go with the raising of this flag.
  _isCreationEnded = true;
  _isModePartieLibre = state->currentState == CurrentGameState::JeuLibre;

  // The overlays start their own components now and wait for their channels.
  for (plat::Object* overlay : {_carteBobbleHeadGO, _appPhotoGO, _photoGO, _quizGO, _videoGO, _videoListGO,
                                _fullScreenVideoGO})
    SetActive(overlay, true);

  if (_flecheZoneGO != nullptr) {
    _flecheZoneGO->SetActive(false);
    _scaleFlecheBackup = _flecheZoneGO->GetTransform().LocalScale();
  }
  SetActive(_btAppPhotoGO, false);
  if (_btAppPhotoProgressGO != nullptr) {
    if (plat::UiImage* image = _btAppPhotoProgressGO->GetComponent<plat::UiImage>()) _btAppPhotoProgressImage = image;
    _btAppPhotoProgressGO->SetActive(false);
  }
  SetActive(_btAppPhotoEffetGO, false);
  SetActive(_btAppPhotoEffetParticleGO, false);
  if (_lightCanvas != nullptr) _lightCanvas->GetObject().SetActive(true);
  if (_lightLampe != nullptr) _lightLampe->GetObject().SetActive(false);
  if (_lightNuit != nullptr) _lightNuit->GetObject().SetActive(false);
  SetActive(_btLampeGO, false);
  if (_ChiffreFinalEffetGO != nullptr) {
    _ChiffreFinalEffetCanvasGroup = _ChiffreFinalEffetGO->GetComponent<plat::CanvasGroup>();
    _ChiffreFinalEffetGO->SetActive(false);
  }
  SetActive(_btAppPhotoEffetPuzzleGO, false);
  if (_sunnyControllerFin != nullptr) _sunnyControllerFin->GetObject().SetActive(false);

  _minTimeElapsedForSonRepeat = PreferencesManager::IsConteVersion() ? 6.0f : 3.0f;
}

plat::Routine GameScene::FirstFrame() {
  // Start may come while Creation is still waiting for the preferences. Going on without it would
  // pass an unset _isModePartieLibre to the reporter and begin the steps before the interface is
  // set up.
  if (!_isCreationEnded) {
    plat::WaitUntil wait([this] { return _isCreationEnded; });
    co_await wait;
  }
  GameStateManager* state = GameStateManager::Instance();
  if (state->scenario.empty()) {
    // Opened without a world (straight from the editor or a test): play the debug scenario. A
    // bare template name is looked up in its world's folder, as the catalogue names them.
    state->scenario = _debugScene.find('/') == std::string::npos
                          ? WorldTemplates::KeyOf(std::string(ToString(_debugGameWorldID)), _debugScene)
                          : _debugScene;
    // A scenario alone is not enough: the world's id is read back from the run state's definition
    // below.
    auto world = std::make_shared<WorldMenuDefinition>();
    world->gameWorldID = _debugGameWorldID;
    state->SetCurrentWorldMenuDefinition(world);
    co_await plat::WaitForSeconds(1.0);
  }
  // The run state outlives the scene, so the step left by the previous world is cleared before
  // NextStep is called.
  state->currentGameStep = CurrentGameStep::None;
  const auto world = state->currentWorldMenuDefinition();
  _currentGameWorldID = world ? world->gameWorldID : GameWorldID::None;
  // Two-animal mode and demo worlds replace the three counts with 2; having no world definition
  // counts as no demo.
  if (state->isMode2Animals || (world && world->isDemo)) {
    _nbCiblesZone1 = 2;
    _nbCiblesZone12 = 2;
    _nbCiblesZone123 = 2;
  }
  SetMusicOnOff(true);
  if (StartedWorldReporterSlot()) StartedWorldReporterSlot()(_currentGameWorldID, _isModePartieLibre);
  // Comes last, when the step, the world id and the target counts are settled.
  NextStep();
}

// ---- per-frame update and taps -------------------------------------------------------------

void GameScene::Update() {
  const float dt = static_cast<float>(plat::Time::DeltaTime());
  // Closing a photo in some steps, or a card from the Photo step on, sets this back to zero, so it
  // is not the age of the scene; _timeElapsedSinceStart is counted separately.
  _timeElapsed += dt;
  _timeElapsedSinceStart += dt;

  // The taps of one touch compete while they arrive; the winner is handled at the second
  // update after the last accepted tap.
  if (indexUpdate != 1) {
    // A tap sets the counter to 0; the first update makes it 1 and the second handles the tap. The
    // counter is still 1 then, so the third update finds nothing pending and takes it to 2, where
    // it rests until another tap.
    if (indexUpdate < 2) ++indexUpdate;
  } else if (plat::Object* pending = _cibleTouchedOnPreviousFrame.Get()) {
    // Cleared before the touch routine starts. The counter stays at 1 in this branch, so the next
    // update would otherwise handle the same tap again.
    _cibleTouchedOnPreviousFrame = plat::ObjectRef();
    // The touch routines get a Ref instead of a pointer, as the object may be destroyed while they
    // wait. An object with neither component is dropped.
    if (CibleController* cible = pending->GetComponent<CibleController>())
      StartRoutine(TouchCible(cible->RefAs<CibleController>()));
    else if (CameramanController* cameraman = pending->GetComponent<CameramanController>())
      StartRoutine(TouchCameraman(cameraman->RefAs<CameramanController>()));
  } else {
    // Reached when no tap is pending or when the touched object was destroyed before its turn; the
    // dead reference is dropped.
    _cibleTouchedOnPreviousFrame = plat::ObjectRef();
    ++indexUpdate;
  }

  UpdateGame();
}

bool GameScene::IsAnyOverlayBusy() const {
  // The flags are lowered some time after an overlay closes, so this stays true a little longer
  // than the overlay is seen.
  return _isBobbleHeadEncours || _isAppPhotoEncours || _isVideoEncours || _isVideoListEncours || _isPhotoEncours;
}

void GameScene::OnTouchCible(plat::ObjectRef go) {
  // A tap refused here is lost; it is not kept for later.
  if (!_isTouchAllowed || IsAnyOverlayBusy()) return;
  plat::Object* incoming = go.Get();
  if (incoming == nullptr) return;
  plat::Object* pending = _cibleTouchedOnPreviousFrame.Get();
  const bool isCameraman = incoming->GetComponent<CameramanController>() != nullptr;
  // The sprite drawn in front wins, and a tie keeps the earlier one. With a pending order of 7, a
  // target at 5 or 7 loses and one at 9 takes over. An incoming cameraman replaces whatever is
  // pending, whatever the orders.
  if (pending != nullptr && !isCameraman && SortingOrderOf(pending) >= SortingOrderOf(incoming)) {
    // A losing tap still restarts the countdown, so the winner is held until the competing taps
    // have stopped arriving.
    indexUpdate = 0;
    return;
  }
  _cibleTouchedOnPreviousFrame = go;
  indexUpdate = 0;
}

// ---- overlays ------------------------------------------------------------------------------

void GameScene::CopyBusyFlagsToRunState() {
  // Other components read these flags from the run state, as CibleController::IsSoundOn does. The
  // copy goes one way: the scene's members are the source, so a change to one of them has to be
  // followed by this call or the readers see the old value.
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return;
  state->isBobbleHeadEncours = _isBobbleHeadEncours;
  state->isAppPhotoEncours = _isAppPhotoEncours;
  state->isVideoEncours = _isVideoEncours;
  state->isVideoListEncours = _isVideoListEncours;
  state->isPhotoEncours = _isPhotoEncours;
}

void GameScene::SetBobbleHeadEncours(bool isOn) {
  _isBobbleHeadEncours = isOn;
  CopyBusyFlagsToRunState();
}

void GameScene::OnToggleAppPhotoOnOff(bool isOn) {
  if (isOn) {
    // The flag goes up at once on opening, but is lowered through a delayed routine on closing.
    _isAppPhotoEncours = true;
    CopyBusyFlagsToRunState();
  } else {
    StartRoutine(TouchAvailableAfterDelay(1));
  }
}

void GameScene::OnToggleDisplayPhotoOnOff(std::shared_ptr<SavePhoto> photo) {
  // A photo means the display opens; a null pointer means it closes.
  if (photo) {
    _isPhotoEncours = true;
    CopyBusyFlagsToRunState();
    SetMusicOnOff(false);
    return;
  }
  StartRoutine(TouchAvailableAfterDelay(2));
  SetMusicOnOff(true);
  GameStateManager* state = GameStateManager::Instance();
  const CurrentGameStep step = state->currentGameStep;
  // Closing the display during the Photo step marks the first photo as taken and unlocks the
  // camera for this world. The step is not advanced here, unlike in OnToggleAppVideoOnOff; the
  // clock restarts and the guide's speech is cut.
  if (step == CurrentGameStep::Photo) {
    state->isPremierePhotoPrise = true;
    _timeElapsed = 0;
    if (PreferencesManager* preferences = PreferencesManager::Instance())
      preferences->SetIsCameraUnlockedForWorld(_currentGameWorldID, true);
    if (_sunnyController != nullptr) _sunnyController->StopSpeech();
  } else if (step == CurrentGameStep::Puzzle || step == CurrentGameStep::Quiz) {
    _timeElapsed = 0;
    if (_sunnyController != nullptr) _sunnyController->StopSpeech();
  }
}

void GameScene::OnToggleAppVideoOnOff(int32_t cibleID) {
  // A non-zero id means a video opens, zero that it closes.
  if (cibleID != 0) {
    _isVideoEncours = true;
    CopyBusyFlagsToRunState();
    SetMusicOnOff(false);
    return;
  }
  StartRoutine(TouchAvailableAfterDelay(3));
  SetMusicOnOff(true);
  const CurrentGameStep step = GameStateManager::Instance()->currentGameStep;
  // Only the two video steps move on; a video closed in another step affects just the flag and the
  // music. NextStep is called at once while _isVideoEncours stays up for another half second, so
  // taps are still refused as the new step begins.
  if (step == CurrentGameStep::Video1 || step == CurrentGameStep::Video2) NextStep();
}

void GameScene::OnToggleTabletOnOff(bool isOn) {
  if (isOn) {
    _isVideoListEncours = true;
    CopyBusyFlagsToRunState();
    SetMusicOnOff(false);
  } else {
    StartRoutine(TouchAvailableAfterDelay(4));
    SetMusicOnOff(true);
  }
}

plat::Routine GameScene::TouchAvailableAfterDelay(int32_t unType) {
  // unType picks the one flag to lower: 1 the camera, 2 the displayed photo, 3 the video, 4 the
  // video list. The other flags are left alone, as their overlays may still be open. The card is
  // not among them; it has its own delay in BobbleHeadCloseAfterDelay.
  co_await plat::WaitForSeconds(kTouchDelayAfterOverlay);
  if (unType == 1) _isAppPhotoEncours = false;
  if (unType == 2) _isPhotoEncours = false;
  if (unType == 3) _isVideoEncours = false;
  if (unType == 4) _isVideoListEncours = false;
  CopyBusyFlagsToRunState();
}

// ---- card and recordings -------------------------------------------------------------------

void GameScene::OnBobbleHeadClose() { StartRoutine(BobbleHeadCloseAfterDelay()); }

plat::Routine GameScene::BobbleHeadCloseAfterDelay() {
  // With 6 targets in all, index 5 counts as the last and gets the short delay. If a recording has
  // set the index back to 4 while the card was open, the normal delay applies.
  const bool isLast = _indexCurrentCible >= NbCiblesTotal() - 1;
  co_await plat::WaitForSeconds(isLast ? kCardCloseDelayLast : kCardCloseDelay);
  // Lowered before NextStep, so the card no longer blocks taps or sounds when the new step begins.
  SetBobbleHeadEncours(false);
  // Relies on the order of the CurrentGameStep values: before Photo a closed card leads to the
  // next step, from Photo on it just restarts the clock.
  if (GameStateManager::Instance()->currentGameStep < CurrentGameStep::Photo)
    NextStep();
  else
    _timeElapsed = 0;
}

void GameScene::OnRecordAudioForCible(int32_t cibleID) {
  if (cibleID <= 0) return;
  // Also relies on the order of the steps: once the zone searches are over, a recording no longer
  // sends the game back.
  if (GameStateManager::Instance()->currentGameStep > CurrentGameStep::SearchZone123) return;
  // The target whose card is open is asked again when the card closes, with the child's
  // recording of its name. Further recordings during the same card visit change nothing more.
  if (!_isBobbleHeadEncours || _isRecordStepBackDone || _indexCurrentCible < 0) return;
  _isRecordStepBackDone = true;
  // Index 3 becomes 2, so moving on by one lands on 3 again. From 0 it becomes -1, which the test
  // above refuses. _isRecordStepBackDone keeps a second recording from going back two targets.
  --_indexCurrentCible;
}

void GameScene::OnQuizSucceed(int32_t value) {
  const CibleDefinitionID solved = static_cast<CibleDefinitionID>(value);
  // The loop does not stop at the first match, so every visible quiz target with the solved id
  // loses its mark.
  if (_zoneManager != nullptr)
    for (CibleController* cible : _zoneManager->GetCurrentCiblesVisibles())
      if (cible != nullptr && cible->isQuizMode && cible->cibleDefinition && cible->cibleDefinition->id == solved)
        cible->SetQuizMode(false, false);
  // Erased before the call below, which therefore runs without the solved id in the list. An id
  // that is not in the list erases nothing.
  std::erase(_arrQuizCibleDefinitionIDEncours, solved);
  AfficheCiblesEnModePhotoQuiz(2);
}

// ---- music and preloads --------------------------------------------------------------------

void GameScene::SetMusicOnOff(bool isOn) {
  // Callers may ask for the state already set; no second fade is started for it.
  if (isOn == _isMusicOn) return;
  StartRoutine(FadeMixerGroup::StartFade(_audioMixer, "AmbianceVolume", kMusicFadeSeconds,
                                         isOn ? defaultMusicVolume : 0.0f));
  // Tells the state being faded to, not the volume reached: it changes at once, while the fade
  // takes half a second.
  _isMusicOn = isOn;
}

void GameScene::PreLoadBobbleHead(CibleDefinitionID cibleDefinitionID) {
  const std::string name(ToString(cibleDefinitionID));
  if (name.empty()) return;
  // A figure is two assets, body and head, whose keys are the target's name plus a suffix. The
  // handles are kept so that they can be released; a second call for the same target adds another
  // pair, each with its own release.
  _preloadAddressables.push_back(plat::Assets::LoadAssetAsync<plat::TemplateAsset>(name + "1b_body"));
  _preloadAddressables.push_back(plat::Assets::LoadAssetAsync<plat::TemplateAsset>(name + "1b_head"));
}

void GameScene::ReleasePreloadedAddressables() {
  for (const auto& handle : _preloadAddressables)
    if (handle) plat::Assets::Release(handle);
  // Emptied after the releases, so calling this again does not release a handle twice.
  _preloadAddressables.clear();
}

void GameScene::StopAll() {
  // Routines stop before the sounds, so none of them can start a new sound after the silence.
  StopAllRoutines();
  AudioManager::StopAllSounds(false, true);
}

// ---- quit and replay -----------------------------------------------------------------------

void GameScene::OnBtQuitClicked() {
  LoadingScreen* loading = LoadingScreen::Instance();
  // The refusals come before anything is stopped, so a refused quit leaves the game running
  // untouched.
  if (loading != nullptr && !loading->CanQuitNow()) return;
  // A displayed photo blocks quitting, and goes on doing so for the half second in which its flag
  // is still up after closing.
  if (_isPhotoEncours) return;
  StopAllRoutines();
  AudioManager::StopAllSounds(false, true);
  ReleasePreloadedAddressables();

  GameStateManager* state = GameStateManager::Instance();
  // After a finished normal game the same button means playing again. Free play does not take this
  // branch, whatever its step.
  if (state->currentState == CurrentGameState::Jeu && state->currentGameStep == CurrentGameStep::Finish) {
    RestartGame();
    return;
  }
  std::string path = SceneTransition::MainScenePath;
  // Free play returns to the album it was opened from: the photo album when previousState says so,
  // the card album otherwise. A normal game goes to the main scene.
  if (state->currentState == CurrentGameState::JeuLibre)
    path = state->previousState == CurrentGameState::AlbumPhoto ? SceneTransition::AlbumPhotoScenePath
                                                                 : SceneTransition::AlbumCarteScenePath;
  if (SceneTransition* transition = SceneTransition::Instance()) transition->Transition(path, false, false, true, true);
}

void GameScene::RestartGame() {
  GameStateManager* state = GameStateManager::Instance();
  const auto world = state->currentWorldMenuDefinition();
  SceneTransition* transition = SceneTransition::Instance();
  // Without a variation there is no entry to pick below. OnBtQuitClicked has already stopped the
  // routines and sounds, so the scene cannot just carry on and leaves for the menu.
  if (!world || world->worlds.empty()) {
    plat::Log::Error("GameScene: aucune variation de monde à rejouer, retour au menu");
    if (transition != nullptr) transition->Transition(SceneTransition::MainScenePath, false, false, true, true);
    return;
  }
  PreferencesManager* preferences = PreferencesManager::Instance();
  // A stored value below -1 (a damaged save) starts again from the first variation.
  const int32_t last =
      preferences != nullptr ? std::max(preferences->GetLastWorldVariationPlayedForWorld(world->gameWorldID), -1) : -1;
  // With 3 variations, a last one of 1 leads to 2, and 2 leads to 3, which wraps to 0. A stored
  // number beyond a list that has become shorter wraps to 0 as well. Without preferences last is
  // -1, so variation 0 is played.
  int32_t variation = last + 1;
  if (variation >= static_cast<int32_t>(world->worlds.size())) variation = 0;
  // Stored before the scene changes, so the next replay moves on from here even if this one is
  // left early.
  if (preferences != nullptr) preferences->AddLastWorldVariationPlayedForWorld(world->gameWorldID, variation);
  // The reloaded scene learns its world from the run state; with an empty scenario FirstFrame
  // would play the debug one.
  state->scenario = world->worlds[variation];
  state->currentState = CurrentGameState::Jeu;
  if (transition != nullptr) transition->Transition(SceneTransition::GameScenePath, false, false, true, true);
}

void GameScene::BackToMenuAfterWorldFailure() {
  plat::Log::Error("GameScene: le monde " + GameStateManager::Instance()->scenario +
                   " n'a pas pu être construit, retour au menu");
  // Same order as when quitting: routines first, since one still running could start a sound or
  // add a preload after these have been stopped and released.
  StopAllRoutines();
  AudioManager::StopAllSounds(false, true);
  ReleasePreloadedAddressables();
  // Without a transition object the scene stays where it is, with its routines and sounds stopped.
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::MainScenePath, false, false, true, true);
}
