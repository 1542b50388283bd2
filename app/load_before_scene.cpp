/*
 * Settles the content-server address first, then instantiates the persistent bundle, so that the
 * objects built with the bundle already find the changed address.
 */
#include "app/load_before_scene.h"

#include "platform/runtime/device.h"
#include "platform/runtime/object.h"
#include "platform/runtime/resources.h"
#include "profiles/preferences_manager.h"

void LoadBeforeScene::LoadMain() {
  const plat::DeviceInfo& device = plat::Device::Info();
  if (device.platform == plat::RuntimePlatform::Android && device.androidSdkLevel <= 25) {
    std::string& url = PreferencesManager::domainURL;
    if (size_t pos = url.find("https:"); pos != std::string::npos) url.replace(pos, 6, "http:");
  }
  if (plat::Object* bundle = plat::Resources::Instantiate("PersistentObjects")) bundle->DontDestroyOnLoad();
}
