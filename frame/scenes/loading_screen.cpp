#include "frame/scenes/loading_screen.h"

#include "frame/audio/audio_manager.h"
#include "platform/runtime/scene_manager.h"

void LoadingScreen::Show(const std::string& sceneToLoad, bool, bool, bool) {
  AudioManager::StopAllSounds(false, false);
  _loading = plat::Runtime::Current().Scenes().LoadSceneAsync(sceneToLoad, plat::LoadSceneMode::Single);
}

bool LoadingScreen::CanQuitNow() const { return !_loading || _loading->IsDone(); }
