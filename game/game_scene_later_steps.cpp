// GameScene routines of the steps after the night (quiz marks, cameramen, finish). Not built
// yet: each says so in the log and ends, so the step machine keeps running around them.
#include <string>

#include "game/cameraman_controller.h"
#include "game/game_scene.h"
#include "platform/runtime/log.h"

namespace {

void NotBuilt(const std::string& what) { plat::Log::Info("GameScene: " + what + " n'est pas encore construit"); }

}  // namespace

plat::Routine GameScene::ShowCiblesQuizPhoto() {
  NotBuilt("ShowCiblesQuizPhoto");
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

void GameScene::AfficheCiblesEnModePhotoQuiz(int32_t nb) {
  NotBuilt("AfficheCiblesEnModePhotoQuiz(" + std::to_string(nb) + ")");
}

plat::Routine GameScene::AfficheCameraman() {
  NotBuilt("AfficheCameraman");
  co_return;
}
