/*
 * Registers a builder that creates a root with one child object per manager and returns that root.
 * The order of creation matters, since managers look up their channels in the database set on the
 * first child.
 */
#include "frame/persistent_objects.h"

#include "frame/audio_manager.h"
#include "frame/localization_manager.h"
#include "frame/scene_transition.h"
#include "frame/so_manager.h"
#include "platform/runtime/resources.h"

void RegisterPersistentObjects() {
  plat::Resources::Register("PersistentObjects", [](plat::Object* parent) {
    plat::Object* root = plat::Object::Create("PersistentObjects", parent);
    // The channel database first: every other manager looks its channels up when created.
    plat::Object::Create("SOManager", root)->AddComponentWith<SOManager>([](SOManager& m) {
      // Done in the set-up callback so that the database is in place before the managers below are
      // added.
      m.SetSODB(SODatabase::LoadAuthored());
    });
    plat::Object::Create("SceneTransition", root)->AddComponent<SceneTransition>();
    plat::Object::Create("LocalizationManager", root)->AddComponent<LocalizationManager>();
    plat::Object::Create("AudioManager", root)->AddComponent<AudioManager>();
    return root;
  });
}
