#include "app/persistent_objects.h"

#include "frame/audio/audio_manager.h"
#include "frame/core/localization_manager.h"
#include "frame/device/shake_detector.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/resources.h"
#include "profiles/preferences_manager.h"
#include "profiles/settings_ladder.h"
#include "profiles/settings_manager.h"

void RegisterPersistentObjects(std::function<void(plat::Object& bundle)> addApplicationObjects) {
  // The loading screen finds the preference store through this lookup, and creates it at launch.
  PreferencesManager::InstallFrameLookup();
  plat::Resources::Register("PersistentObjects", [addApplicationObjects](plat::Object* parent) {
    plat::Object* root = plat::Object::Create("PersistentObjects", parent);
    // The channel database first: every other manager looks its channels up when created.
    plat::Object::Create("SOManager", root)->AddComponentWith<SOManager>([](SOManager& m) {
      m.SetSODB(SODatabase::LoadAuthored());
    });
    plat::Object::Create("SceneTransition", root)->AddComponent<SceneTransition>();
    plat::Object::Create("LocalizationManager", root)->AddComponent<LocalizationManager>();
    plat::Object::Create("AudioManager", root)->AddComponent<AudioManager>();
    // The quality ladder and its frame-rate controller run in every scene of the run.
    plat::Object::Create("SettingsManager", root)->AddComponentWith<SettingsManager>([](SettingsManager& m) {
      m.autoSettingsDefinitions = SettingsLadder::LoadAuthored();
    });
    // Shakes of the device reach every scene ("OnShakeDevice": the photo viewer, the card).
    plat::Object::Create("ShakeDetector", root)->AddComponent<ShakeDetector>();
    // Every later scene change goes through the loading screen.
    LoadingScreen::BuildInto(root);
    if (addApplicationObjects) addApplicationObjects(*root);
    return root;
  });
}
