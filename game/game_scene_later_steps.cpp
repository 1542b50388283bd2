// GameScene routines of the steps after the night: the quiz marks on the animals, the
// cameramen and the finish. The cameramen and the finish are not built yet: each says so in the
// log and ends, so the step machine keeps running around them.
#include <algorithm>
#include <string>

#include "camera/facts_records.h"
#include "camera/quiz_manager.h"
#include "frame/core/extension_methods.h"
#include "game/cameraman_controller.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/zone_manager.h"
#include "platform/runtime/log.h"
#include "profiles/preferences_manager.h"

namespace {

void NotBuilt(const std::string& what) { plat::Log::Info("GameScene: " + what + " n'est pas encore construit"); }

}  // namespace

plat::Routine GameScene::ShowCiblesQuizPhoto() {
  AfficheCiblesEnModePhotoQuiz(3);
  _sunnyRepeatCoroutine = StartRoutine(RepeatInstructionSunny());
  co_return;
}

plat::Routine GameScene::ShowCameraman() {
  NotBuilt("ShowCameraman");
  co_return;
}

plat::Routine GameScene::FinJeu() {
  NotBuilt("FinJeu");
  co_return;
}

plat::Routine GameScene::TouchCameraman(plat::Ref<CameramanController> cameraman) {
  NotBuilt(std::string("TouchCameraman") + (cameraman.IsAlive() ? "" : " (déjà détruit)"));
  co_return;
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
    QuizManager* quiz = QuizManager::Instance();
    _arrPhotoQuiz = std::make_shared<std::vector<NumeroAndCibleNameDB>>(
        quiz != nullptr ? quiz->FindPhotoQuizForGameWorld(_currentGameWorldID) : std::vector<NumeroAndCibleNameDB>{});
  }
  auto isSolved = [&solved](const NumeroAndCibleNameDB& picture) {
    return std::any_of(solved.begin(), solved.end(), [&picture](const SavePhotoPtr& photo) {
      return photo && photo->externalPhotoID == picture.numero;
    });
  };
  std::vector<NumeroAndCibleNameDB> news, olds;
  for (const NumeroAndCibleNameDB& picture : *_arrPhotoQuiz) (isSolved(picture) ? olds : news).push_back(picture);
  ExtensionMethods::Shuffle(news);
  ExtensionMethods::Shuffle(visibles);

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

plat::Routine GameScene::AfficheCameraman() {
  NotBuilt("AfficheCameraman");
  co_return;
}
