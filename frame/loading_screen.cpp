/*
 * Stops the sounds and requests the scene straight away; the three flags have no effect here.
 */
#include "frame/loading_screen.h"

#include "frame/audio_manager.h"

void LoadingScreen::Show(const std::string& sceneToLoad, bool, bool, bool) {
  AudioManager::StopAllSounds(false, false);
  plat::Runtime::Current().Scenes().LoadSceneAsync(sceneToLoad, plat::LoadSceneMode::Single);
}
