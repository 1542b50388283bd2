#pragma once
// GameScene: the driver of the game scene: runs one game of one world (a mission or free play):
// start-up, tap intake, overlays' busy flags, music, the step machine, target choice and search.
// Depends on the world (ZoneManager), the guide (SunnyController), the run state, the event
// channels, the audio manager and mixer fades, the profile data, the target database, tweens.
//
// Sections: authored fields (public, set by the scene builder); run-time fields in the order of
// the data model; channel handlers; frame (game_scene.cpp); steps and repeats
// (game_scene_steps.cpp); target choice and zone search (game_scene_search.cpp); camera
// reward, sunset, night and the lamp (game_scene_night.cpp); routines of the later steps
// (game_scene_later_steps.cpp).
//
// Step token: every NextStep starts a new turn of the step machine. A routine that ends its turn
// with NextStep takes the token when it begins and advances only while it still holds the
// current one, so two routines of one turn (a tap during a spoken count, the sunset's two
// endings) never advance the machine twice.
//
// Taps: every target and cameraman under a finger raises "OnTouchCible"; of the objects of one
// touch the one drawn in front is kept (a cameraman always replaces the pending object) and
// handled at the second update after the last accepted tap.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/current_game_step.h"
#include "common/game_world_id.h"
#include "common/numero_and_cible_name_db.h"
#include "common/zone_id.h"
#include "frame/core/game_event.h"
#include "game/bulle_image.h"
#include "game/cible_position.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "platform/tween/tween_message_target.h"

class CameramanController;
class CibleController;
class SODatabase;
class SunnyController;
class SunnyPlacement;
class ZoneManager;

namespace plat {
class AssetOperationBase;
class AudioMixer;
class Canvas;
class CanvasGroup;
class UiImage;
}  // namespace plat

class GameScene : public plat::TweenMessageTarget {
 public:
  // Linear volume "AmbianceVolume" goes back to when the music is switched on.
  static inline float defaultMusicVolume = 0.3f;

  // ---- authored fields ----
  ZoneManager* _zoneManager = nullptr;
  // The animal card overlay.
  plat::Object* _carteBobbleHeadGO = nullptr;
  // The mixer holding "AmbianceVolume".
  plat::AudioMixer* _audioMixer = nullptr;
  // Overlays: the camera, the photo viewer, the quiz screen, the video panel, the video tablet
  // and the full-screen video player.
  plat::Object* _appPhotoGO = nullptr;
  plat::Object* _photoGO = nullptr;
  plat::Object* _quizGO = nullptr;
  plat::Object* _videoGO = nullptr;
  plat::Object* _videoListGO = nullptr;
  plat::Object* _fullScreenVideoGO = nullptr;
  // Arrow pointing towards a newly opened zone; authored pointing left.
  plat::Object* _flecheZoneGO = nullptr;
  // Sound of a tapped target.
  plat::AudioClipPtr _effetTouchSon;
  // The guide, and the second guide shown at the finish.
  SunnyController* _sunnyController = nullptr;
  SunnyController* _sunnyControllerFin = nullptr;
  // Where the game's guide stands: clear of the animal it asks for, and out of the way of
  // another guide over it (may be absent).
  SunnyPlacement* _sunnyPlacement = nullptr;
  plat::Object* _btQuitterGO = nullptr;
  // Replay picture the quit button takes at the finish.
  std::shared_ptr<const plat::Sprite> _spriteBtRejouer;
  // The camera button and the progress gauge shown on it during the search.
  plat::Object* _btAppPhotoGO = nullptr;
  plat::Object* _btAppPhotoProgressGO = nullptr;
  // Taken at start from _btAppPhotoProgressGO: its fill amount is the found fraction.
  plat::UiImage* _btAppPhotoProgressImage = nullptr;
  // Reward sound.
  plat::AudioClipPtr _effetSonFinal;
  // Camera reward icon, end-of-night puzzle icon, particles of the rewards.
  plat::Object* _btAppPhotoEffetGO = nullptr;
  plat::Object* _btAppPhotoEffetPuzzleGO = nullptr;
  plat::Object* _btAppPhotoEffetParticleGO = nullptr;
  // Pictures of the guide's picture bubbles.
  BulleSprites _arrSpritesSunnySayPhoto;
  BulleSprites _arrSpritesSunnySayNuitTombe;
  BulleSprites _arrSpritesSunnySayNuitTombeTouch;
  BulleSprites _arrSpritesSunnySayNuitNoire;
  BulleSprites _arrSpritesSunnySayPuzzle;
  BulleSprites _arrSpritesSunnySayQuiz;
  BulleSprites _arrSpritesSunnySayQuiz2;
  BulleSprites _arrSpritesSunnySayCameraman;
  // Canvas of the two night images: the lamp's pool of light and the darkness.
  plat::Canvas* _lightCanvas = nullptr;
  plat::UiImage* _lightLampe = nullptr;
  plat::UiImage* _lightNuit = nullptr;
  plat::Object* _btLampeGO = nullptr;
  // Lamp sound and wrong-animal sound.
  plat::AudioClipPtr _effetSonLight;
  plat::AudioClipPtr _effetSonBad;
  // Large count shown at the end of the night (a text).
  plat::Object* _ChiffreFinalEffetGO = nullptr;
  // Scenario (a world template's name) and world played when the run state holds none.
  std::string _debugScene = "dino_world1";
  GameWorldID _debugGameWorldID = GameWorldID::dino;
  // Step a debug build jumps to after Init (Photo, Sunset, Puzzle, Quiz, Video1, Finish).
  CurrentGameStep _debugSceneEtape = CurrentGameStep::SearchZone1;

  // ---- wiring ----
  // Told of every game that starts (world, free play); the usage statistics install it, since
  // they sit above the game.
  using StartedWorldReporter = std::function<void(GameWorldID, bool)>;
  static void SetStartedWorldReporter(StartedWorldReporter reporter);
  // Told of every mission played to its finish (the end guide's goodbye said).
  using FinishedWorldReporter = std::function<void(GameWorldID)>;
  static void SetFinishedWorldReporter(FinishedWorldReporter reporter);
  // The world's quiz pictures, for the quiz marks on the animals; the quiz engine answers,
  // installed by the composition root since it sits above the game. Without one a world has no
  // quiz picture.
  using PhotoQuizLookup = std::function<std::vector<NumeroAndCibleNameDB>(GameWorldID)>;
  static void SetPhotoQuizLookup(PhotoQuizLookup lookup);

  // ---- operations ----
  // Fades the music in (to defaultMusicVolume) or out over 0.5 s when the state changes.
  void SetMusicOnOff(bool isOn);
  // Starts loading the card figure of a target ahead of its tap.
  void PreLoadBobbleHead(CibleDefinitionID cibleDefinitionID);
  void ReleasePreloadedAddressables();
  // Stops every routine of the driver and every sound (menu ambience kept).
  void StopAll();
  // Replays a finished mission with the world's next scenario variation.
  void RestartGame();
  // Advances the step machine.
  void NextStep();
  // Moves the camera button's gauge to value (0..1); 0 sets it at once.
  void UpdateCameraProgressBar(float value);
  // Per-step callback of the gauge tween.
  void UpdateCameraProgressBarValue(float value);
  // Tween callbacks of the camera reward, the sunset and the end of the night.
  void GagneAppareilPhotoEnd();
  void UpdateLightGlobalValue(float value);
  void UpdateLightGlobalValueEnded();
  void ChangeTransitionCanvasGroupAlphaEffetFinNuit(float value);
  // Places the companions and shows every placed target again.
  void AfficheTouteLesCibles();

  // ---- state readers ----
  int32_t IndexCurrentCible() const { return _indexCurrentCible; }
  bool IsModePartieLibre() const { return _isModePartieLibre; }
  bool IsCreationEnded() const { return _isCreationEnded; }
  bool IsMusicOn() const { return _isMusicOn; }
  int32_t NbCiblesTotal() const { return _nbCiblesZone1 + _nbCiblesZone12 + _nbCiblesZone123; }
  const std::vector<ZoneID>& OrdreApparition() const { return _ordreApparition; }
  const std::vector<CiblePosition>& ItemsPart1() const { return _arrItemsPart1; }
  const std::vector<CiblePosition>& ItemsPart2() const { return _arrItemsPart2; }
  const std::vector<CiblePosition>& ItemsPart3() const { return _arrItemsPart3; }
  const std::vector<CiblePosition>& ItemsGroupe() const { return _arrItemsGroupe; }
  float CurrentProgressBarVisibility() const { return _currentProgressBarVisibility; }
  // Animals to count from the sunset on, and the count so far.
  int32_t NbCurrentCiblesForNight() const { return _nbCurrentCiblesForNight; }
  int32_t NumberOfTouchedItem() const { return _numberOfTouchedItem; }

  GameScene();
  ~GameScene() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // ---- frame (game_scene.cpp) ----
  plat::Routine Creation();
  plat::Routine FirstFrame();
  plat::Routine TouchAvailableAfterDelay(int32_t unType);
  plat::Routine BobbleHeadCloseAfterDelay();
  void CopyBusyFlagsToRunState();
  bool IsAnyOverlayBusy() const;
  void SetBobbleHeadEncours(bool isOn);
  void OnBtQuitClicked();
  void OnTouchCible(plat::ObjectRef go);
  void OnBobbleHeadClose();
  void OnToggleAppPhotoOnOff(bool isOn);
  void OnToggleDisplayPhotoOnOff(std::shared_ptr<SavePhoto> photo);
  void OnToggleAppVideoOnOff(int32_t cibleID);
  void OnToggleTabletOnOff(bool isOn);
  void OnRecordAudioForCible(int32_t cibleID);
  void OnBtSunnyClicked(plat::ObjectRef go);
  void OnToggleLightOnOff(bool isOn);
  void OnQuizSucceed(int32_t value);
  void BackToMenuAfterWorldFailure();

  // ---- steps and repeats (game_scene_steps.cpp) ----
  plat::Routine StepInitGame();
  plat::Routine DebugJump();
  void UpdateGame();
  // The sound of the target sought, again after a silence (not while the guide talks).
  void RepeatHintAfterSilence(int32_t visibleIndex);
  // A step that waits for its first success: the next step once done and doneDelay has passed,
  // else the guide's repeat when it is due and nothing is open, else the animals' calls.
  void UpdateWaitingStep(bool isDone, float doneDelay, bool isRepeatDue);
  // Nothing open: the camera, the photo viewer and the card closed (and the video panel when
  // isWithVideo).
  bool IsNothingOpen(bool isWithVideo) const;
  void StartRepeat();
  plat::Routine TouchCible(plat::Ref<CibleController> cible);
  // The tap sound, then the target's card.
  void OpenBobbleHead(const CibleController& cible);
  plat::Routine RepeatInstructionSunny();
  void StopSunnyAide();
  void PlaySonAmbiance();
  void RepeatItemSound(CibleController* cible);
  void PlaceAllTargets();

  // ---- target choice and zone search (game_scene_search.cpp) ----
  void SetOrdreApparitionZonesAuHasard(bool isPartieLibre);
  void PrepareListeCibles();
  plat::Routine SearchNextCible();
  plat::Routine UnlockNextZone(int32_t indiceZone);

  // ---- camera reward, sunset, night (game_scene_night.cpp) ----
  // Registers the tween callbacks above by name.
  void RegisterNightCallbacks();
  // NextStep, only while `stepToken` is still the current turn's token.
  void NextStepIfCurrent(uint32_t stepToken);
  plat::Routine GagneAppareilPhoto();
  plat::Routine NuitTombe();
  plat::Routine NuitNoire();
  plat::Routine SearchNextCibleNuit(float delay, bool isRepeat);
  plat::Routine FinNuitEtAnnoncePuzzle();
  plat::Routine TouchCibleSunset(plat::Ref<CibleController> cible);
  plat::Routine TouchCibleNight(plat::Ref<CibleController> cible);
  plat::Routine ExtinctionLight();

  // ---- later steps (game_scene_later_steps.cpp) ----
  plat::Routine ShowCiblesQuizPhoto();
  plat::Routine ShowCameraman();
  plat::Routine FinJeu();
  plat::Routine ShowCameramanEtFinJeu();
  plat::Routine TouchCameraman(plat::Ref<CameramanController> cameraman);
  void AfficheCiblesEnModePhotoQuiz(int32_t nb);
  plat::Routine AfficheCameraman();

  // ---- run-time fields, in the order of the data model ----
  GameWorldID _currentGameWorldID = GameWorldID::None;
  bool _isCreationEnded = false;
  bool _isBobbleHeadEncours = false;
  bool _isAppPhotoEncours = false;
  bool _isVideoEncours = false;
  bool _isVideoListEncours = false;
  bool _isPhotoEncours = false;
  // R: seconds between hint sounds and least interval of ambient sounds.
  float _minTimeElapsedForSonRepeat = 3.0f;
  plat::Vector3 _scaleFlecheBackup{1, 1, 1};
  // Updates since the last accepted tap.
  int32_t indexUpdate = 0;
  bool _isRepeatSound = false;
  std::shared_ptr<SODatabase> _SODB;
  std::shared_ptr<VoidGameEvent> _OnShakeDevice;
  std::shared_ptr<VoidGameEvent> _OnBtQuitClicked;
  std::shared_ptr<GameObjectGameEvent> _OnTouchCible;
  std::shared_ptr<CibleDefinitionGameEvent> _OnBobbleHeadOpen;
  std::shared_ptr<VoidGameEvent> _OnBobbleHeadClose;
  std::shared_ptr<BoolGameEvent> _OnToggleAppPhotoOnOff;
  std::shared_ptr<SavePhotoGameEvent> _OnToggleDisplayPhotoOnOff;
  std::shared_ptr<IntGameEvent> _OnToggleAppVideoOnOff;
  std::shared_ptr<IntGameEvent> _OnDisplayNextZone;
  std::shared_ptr<IntGameEvent> _OnRecordAudioForCible;
  std::shared_ptr<GameObjectGameEvent> _OnBtSunnyClicked;
  std::shared_ptr<StringGameEvent> _OnBtBlink;
  std::shared_ptr<BoolGameEvent> _OnToggleModeNuitOnOff;
  std::shared_ptr<BoolGameEvent> _OnToggleLightOnOff;
  std::shared_ptr<IntGameEvent> _OnQuizSucceed;
  std::shared_ptr<BoolGameEvent> _OnToggleTabletOnOff;
  // The tapped target or cameraman waiting to be handled.
  plat::ObjectRef _cibleTouchedOnPreviousFrame;
  bool _isTouchAllowed = true;
  bool _isMusicOn = false;
  float _timeSunnyRepeat = 0.0f;
  std::vector<std::shared_ptr<plat::AssetOperationBase>> _preloadAddressables;
  // Step timer t (seconds).
  float _timeElapsed = 0.0f;
  float _timeElapsedSinceStart = 0.0f;
  int32_t _numberOfTouchedItem = 0;
  bool _isAnimNuitLaunched = false;
  bool _isLightOn = false;
  plat::RoutineHandle _extinctionLightCoroutine;
  // By day: position of the current target in the day's sequence; at night: index of the
  // night target in the visible list.
  int32_t _indexCurrentCible = -1;
  int32_t _nbCurrentCiblesForNight = 0;
  plat::CanvasGroup* _ChiffreFinalEffetCanvasGroup = nullptr;
  float _lightFinalValue = 0.995f;
  bool _isAttenteTimeElapsed = false;
  bool _isIgnoreUpdate = false;
  bool _isStepFirstUpdate = false;
  bool _isSunnyCanRepeat = false;
  plat::RoutineHandle _sunnyRepeatCoroutine;
  std::vector<CiblePosition> _arrItemsPart1;
  std::vector<CiblePosition> _arrItemsPart2;
  std::vector<CiblePosition> _arrItemsPart3;
  // Companions, placed only when all targets are shown again and in free play.
  std::vector<CiblePosition> _arrItemsGroupe;
  bool _isModePartieLibre = false;
  int32_t _nbCiblesZone1 = 3;
  int32_t _nbCiblesZone12 = 4;
  int32_t _nbCiblesZone123 = 5;
  std::vector<ZoneID> _ordreApparition;
  // The world's quiz pictures, fetched once; none before.
  std::shared_ptr<std::vector<NumeroAndCibleNameDB>> _arrPhotoQuiz;
  std::vector<CibleDefinitionID> _arrQuizCibleDefinitionIDEncours;
  std::vector<CibleDefinitionID> _arrVideosCibleDefinitionIDEncours;
  bool _isCameramanFinalDisplayed = false;
  float _timeSonAmbianceElapsed = 0.0f;
  float _currentProgressBarVisibility = 0.0f;

  // ---- bookkeeping of the search ----
  // The day target asked for now (placed by the current search turn).
  plat::Ref<CibleController> _currentCible;
  // The card being open was already stepped back by a recording.
  bool _isRecordStepBackDone = false;
  // Zones opened by the search so far (0: the first zone only).
  int32_t _indexZoneUnlocked = 0;
  // Position in the day's sequence of the last target placed.
  int32_t _indexLastPlaced = -1;
  // Token of the step machine's current turn (see the step token above).
  uint32_t _stepToken = 0;
};
