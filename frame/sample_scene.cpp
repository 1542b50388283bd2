/*
 * Reports its scene as ready on its first frame, provided a game state exists.
 */
#include "frame/sample_scene.h"

#include "frame/game_state_manager.h"

void SampleScene::Start() {
  if (GameStateManager* state = GameStateManager::Instance()) state->isNextSceneReady = true;
}
