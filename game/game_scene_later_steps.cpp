// GameScene routines of the steps after the night: the quiz marks on the animals, the
// cameramen that bring the animals' videos, and the finish of a mission with its end guide.
//
// Sections: step routines; cameramen; finish; quiz marks.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/cible_definition.h"
#include "frame/core/extension_methods.h"
#include "frame/core/game_state_manager.h"
#include "game/cameraman_controller.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "game/video_world.h"
#include "game/zone_manager.h"
#include "platform/runtime/log.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"

namespace {

// The template's slot of the last cameraman, who opens the video tablet.
constexpr int32_t kFinalCameramanID = 1000;
// The end guide bounces in over this long, and speaks after this wait.
constexpr float kEndGuideInSeconds = 1.5f;
constexpr double kEndGuideWait = 2.0;
constexpr float kEndGuideOutSeconds = 0.5f;

GameStateManager& State() { return *GameStateManager::Instance(); }

bool IsVideoStep(CurrentGameStep step) { return step == CurrentGameStep::Video1 || step == CurrentGameStep::Video2; }

void SetButtonPress(plat::Object* button, bool isOn) {
  if (button == nullptr) return;
  if (plat::Button* press = button->GetComponent<plat::Button>()) press->interactable = isOn;
}

GameScene::FinishedWorldReporter& FinishedWorldReporterSlot() {
  static GameScene::FinishedWorldReporter reporter;
  return reporter;
}

GameScene::PhotoQuizLookup& PhotoQuizLookupSlot() {
  static GameScene::PhotoQuizLookup lookup;
  return lookup;
}

}  // namespace

void GameScene::SetFinishedWorldReporter(FinishedWorldReporter reporter) {
  FinishedWorldReporterSlot() = std::move(reporter);
}

void GameScene::SetPhotoQuizLookup(PhotoQuizLookup lookup) { PhotoQuizLookupSlot() = std::move(lookup); }

// ---- step routines -------------------------------------------------------------------------

plat::Routine GameScene::ShowCiblesQuizPhoto() {
  AfficheCiblesEnModePhotoQuiz(3);
  _sunnyRepeatCoroutine = StartRoutine(RepeatInstructionSunny());
  co_return;
}

plat::Routine GameScene::ShowCameraman() {
  StartRoutine(AfficheCameraman());
  _timeElapsed = 0;
  // The guide sends the child to the cameraman a moment later.
  _isAttenteTimeElapsed = true;
  co_return;
}

// ---- cameramen -----------------------------------------------------------------------------

plat::Routine GameScene::AfficheCameraman() {
  if (_isCameramanFinalDisplayed || _zoneManager == nullptr) co_return;
  ZoneManager* zones = _zoneManager;
  const GameWorldID world = _currentGameWorldID;
  std::vector<CibleDefinitionRef> firstVariations;
  if (TargetManager* targets = TargetManager::Instance()) firstVariations = targets->GetAllByWorldID(world, true);
  auto isFirstVariation = [&firstVariations](const CibleDefinition& definition) {
    return std::any_of(firstVariations.begin(), firstVariations.end(), [&definition](const CibleDefinitionRef& d) {
      return d && d->id == definition.id && d->idVariation == definition.idVariation;
    });
  };
  // The animals may leave the world while a cameraman is being placed: held by reference.
  std::vector<plat::Ref<CibleController>> visibles;
  for (CibleController* cible : zones->GetCurrentCiblesVisibles()) visibles.push_back(cible->RefAs<CibleController>());

  // First the animals whose video the child has not found yet, then those found in an earlier
  // game; each animal's cameraman comes once per game.
  for (const bool isUnfoundOnly : {true, false}) {
    for (const plat::Ref<CibleController>& ref : visibles) {
      CibleController* cible = ref.Get();
      if (cible == nullptr || cible->camID <= 0 || !cible->cibleDefinition) continue;
      const CibleDefinition& definition = *cible->cibleDefinition;
      const CibleDefinitionID id = definition.id;
      if (std::find(_arrVideosCibleDefinitionIDEncours.begin(), _arrVideosCibleDefinitionIDEncours.end(), id) !=
          _arrVideosCibleDefinitionIDEncours.end())
        continue;
      if (!isFirstVariation(definition)) continue;
      // A video laid aside in the album is found too.
      if (isUnfoundOnly && VideoWorld::IsVideoFound(world, definition.videoID)) continue;
      const int32_t camID = cible->camID;
      plat::RoutineHandle placing = zones->StartRoutine(zones->LoadCameramanID(camID));
      co_await placing;
      if (_zoneManager == nullptr || zones->GetCurrentCameraman() == nullptr) continue;
      _arrVideosCibleDefinitionIDEncours.push_back(id);
      plat::Log::Info("GameScene: AfficheCameraman : cameraman " + std::to_string(camID) + " placé pour " +
                      std::string(ToString(id)));
      co_return;
    }
  }

  zones->StartRoutine(zones->LoadCameramanID(kFinalCameramanID));
  _isCameramanFinalDisplayed = true;
  plat::Log::Info("GameScene: AfficheCameraman : plus de vidéo à offrir, cameraman final placé");
  if (!IsVideoStep(State().currentGameStep)) co_return;
  // The step machine goes on to the finish at the next frame, once the turn that started this
  // routine has ended.
  co_await plat::NextFrame();
  if (!IsVideoStep(State().currentGameStep)) co_return;
  State().currentGameStep = CurrentGameStep::Video2;
  NextStep();
}

plat::Routine GameScene::TouchCameraman(plat::Ref<CameramanController> cameramanRef) {
  StopSunnyAide();
  if (_isCameramanFinalDisplayed) {
    if (_OnToggleTabletOnOff) _OnToggleTabletOnOff->Raise(true);
    co_return;
  }
  CameramanController* cameraman = cameramanRef.Get();
  if (cameraman == nullptr || _zoneManager == nullptr) co_return;
  const CurrentGameStep step = State().currentGameStep;
  if (_sunnyController != nullptr) {
    if (step == CurrentGameStep::Video1)
      _sunnyController->AddSpeech("bravo1", std::string(), SunnyBullePosition::Right, true, true, true);
    else
      _sunnyController->StopSpeech();
  }
  // Several animals share a cameraman's slot: he brings the video of the one he was placed for
  // (the last one offered), else that of the first placed animal of his slot.
  const CibleDefinitionID placedFor =
      _arrVideosCibleDefinitionIDEncours.empty() ? CibleDefinitionID::None : _arrVideosCibleDefinitionIDEncours.back();
  CibleController* withVideo = nullptr;
  for (CibleController* cible : _zoneManager->GetCurrentCibles()) {
    // camID 0: the animal has no cameraman.
    if (cible == nullptr || cible->camID <= 0 || cible->camID != cameraman->id || !cible->cibleDefinition) continue;
    if (withVideo == nullptr) withVideo = cible;
    if (cible->cibleDefinition->id != placedFor) continue;
    withVideo = cible;
    break;
  }
  const bool isVideoOpened = withVideo != nullptr;
  if (isVideoOpened && _OnToggleAppVideoOnOff)
    _OnToggleAppVideoOnOff->Raise(static_cast<int32_t>(withVideo->cibleDefinition->id));
  _zoneManager->RemoveCameraman();
  if (!isVideoOpened) {
    plat::Log::Warning("Remarque: aucun animal placé pour le cameraman " + std::to_string(cameraman->id) +
                       ", pas de vidéo");
    // Its step ends when a video closes: without one it goes on at once.
    if (IsVideoStep(step)) NextStep();
  }
  if (step == CurrentGameStep::Finish) StartRoutine(AfficheCameraman());
}

// ---- finish --------------------------------------------------------------------------------

plat::Routine GameScene::FinJeu() {
  plat::Log::Info("GameScene: fin du jeu");
  _isTouchAllowed = false;
  _isSunnyCanRepeat = false;
  SetButtonPress(_btAppPhotoGO, false);
  if (_sunnyController != nullptr) _sunnyController->GetObject().GetTransform().SetLocalScale({0, 0, 0});
  SunnyController* sunny = _sunnyControllerFin;
  if (sunny != nullptr) {
    sunny->GetObject().SetActive(true);
    plat::Tweener::ScaleFrom(&sunny->GetObject(), plat::TweenArgs{{"scale", plat::Vector3{0, 0, 0}},
                                                                  {"space", "self"},
                                                                  {"time", kEndGuideInSeconds},
                                                                  {"easetype", "easeOutBounce"}});
  }
  co_await plat::WaitForSeconds(kEndGuideWait);

  // The quit button now replays the world.
  if (_btQuitterGO != nullptr && _spriteBtRejouer)
    if (plat::UiImage* image = _btQuitterGO->GetComponent<plat::UiImage>()) image->sprite = _spriteBtRejouer;
  auto say = [sunny](std::string key) {
    return sunny->AddSpeech(std::move(key), std::string(), SunnyBullePosition::Right, true, true, true);
  };
  if (sunny != nullptr) {
    plat::RoutineHandle first = say("finjeu1");
    co_await first;
    if (_OnBtBlink) _OnBtBlink->Raise("BtAppPhoto");
    plat::RoutineHandle second = say("finjeu2");
    co_await second;
    if (_OnBtBlink) _OnBtBlink->Raise("BtQuitter");
    plat::RoutineHandle third = say("finjeu3" + PreferencesManager::GetSuffixPersonnageIfNeeded());
    co_await third;
    plat::RoutineHandle bye = say("byebye");
    co_await bye;
    plat::Tweener::ScaleTo(&sunny->GetObject(), plat::TweenArgs{{"scale", plat::Vector3{0, 0, 0}},
                                                                {"space", "self"},
                                                                {"time", kEndGuideOutSeconds},
                                                                {"easetype", "easeOutQuad"}});
  }
  SetButtonPress(_btAppPhotoGO, true);
  if (FinishedWorldReporterSlot()) FinishedWorldReporterSlot()(_currentGameWorldID);
  _isTouchAllowed = true;
  plat::Log::Info("GameScene: fin du jeu terminée");
}

// ---- quiz marks ----------------------------------------------------------------------------

void GameScene::AfficheCiblesEnModePhotoQuiz(int32_t nb) {
  if (_zoneManager == nullptr) return;
  std::vector<CibleController*> visibles = _zoneManager->GetCurrentCiblesVisibles();
  int32_t m = 0;
  for (const CibleController* cible : visibles)
    if (cible != nullptr && cible->isQuizMode) ++m;
  if (m >= nb) {
    plat::Log::Info("GameScene: AfficheCiblesEnModePhotoQuiz(" + std::to_string(nb) + ") : déjà " + std::to_string(m) +
                    " animaux marqués");
    return;
  }

  SavePhotoList solved;
  if (PreferencesManager* preferences = PreferencesManager::Instance())
    solved = preferences->GetPhotoQuizListForWorld(_currentGameWorldID);
  if (!_arrPhotoQuiz) {
    const PhotoQuizLookup& lookup = PhotoQuizLookupSlot();
    _arrPhotoQuiz = std::make_shared<std::vector<NumeroAndCibleNameDB>>(
        lookup ? lookup(_currentGameWorldID) : std::vector<NumeroAndCibleNameDB>{});
  }
  auto isSolved = [&solved](const NumeroAndCibleNameDB& picture) {
    return std::any_of(solved.begin(), solved.end(), [&picture](const SavePhotoPtr& photo) {
      return photo && photo->externalPhotoID == picture.numero;
    });
  };
  std::vector<NumeroAndCibleNameDB> news, olds;
  for (const NumeroAndCibleNameDB& picture : *_arrPhotoQuiz) (isSolved(picture) ? olds : news).push_back(picture);
  ExtensionMethods::Shuffle(news);
  // The world's own list is shuffled: the cameramen later follow its order.
  _zoneManager->ShuffleCiblesVisibles();
  visibles = _zoneManager->GetCurrentCiblesVisibles();

  const std::string world(ToString(_currentGameWorldID));
  // Marks the unmarked visible animals that a picture of the list shows, until nb are marked.
  auto pass = [&](const std::vector<NumeroAndCibleNameDB>& pictures, bool isNew) {
    for (CibleController* cible : visibles) {
      if (m >= nb) return;
      if (cible == nullptr || cible->isQuizMode || !cible->cibleDefinition) continue;
      const CibleDefinitionID id = cible->cibleDefinition->id;
      const std::string member(ToString(id));
      for (const NumeroAndCibleNameDB& picture : pictures) {
        if (world + "_" + picture.name != member) continue;
        if (std::find(_arrQuizCibleDefinitionIDEncours.begin(), _arrQuizCibleDefinitionIDEncours.end(), id) !=
            _arrQuizCibleDefinitionIDEncours.end())
          continue;
        cible->SetQuizMode(true, isNew);
        _arrQuizCibleDefinitionIDEncours.push_back(id);
        ++m;
        break;
      }
    }
  };
  pass(news, true);
  if (m < nb) {
    ExtensionMethods::Shuffle(olds);
    pass(olds, false);
  }
  plat::Log::Info("GameScene: AfficheCiblesEnModePhotoQuiz(" + std::to_string(nb) + ") : " + std::to_string(m) +
                  " animaux marqués");
}
