/*
 * Sets isNextSceneReady at start; does nothing when no GameStateManager exists.
 */
#include "frame/scenes/sample_scene.h"

#include "frame/core/game_state_manager.h"

void SampleScene::Start() {
  if (GameStateManager* state = GameStateManager::Instance()) state->isNextSceneReady = true;
}
