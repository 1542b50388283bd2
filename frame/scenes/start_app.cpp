/*
 * Requests SceneToLoad as the launch change; without a SceneTransition nothing is loaded.
 */
#include "frame/scenes/start_app.h"

#include "frame/scenes/scene_transition.h"

void StartApp::Start() {
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneToLoad, true, false, false, false);
}
