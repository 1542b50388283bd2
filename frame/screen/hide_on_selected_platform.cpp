#include "frame/screen/hide_on_selected_platform.h"

#include "platform/runtime/device.h"
#include "platform/runtime/object.h"
#include "profiles/preferences_manager.h"

void HideOnSelectedPlatform::Awake() {
  const plat::RuntimePlatform platform = plat::Device::Info().platform;
  if ((platform == plat::RuntimePlatform::IPhonePlayer && _hideOnIos) ||
      (platform == plat::RuntimePlatform::Android && _hideOnAndroid)) {
    GetObject().SetActive(false);
  }
  const bool adsAuthorized =
      PreferencesManager::IsInstanceExist() ? PreferencesManager::Instance()->IsAdsAuthorized() : true;
  if (!adsAuthorized && (_hideIfNOADS || _hideIfNotFullAdsMode)) GetObject().SetActive(false);
  if (_showIfVersionPersonnage) GetObject().SetActive(false);
  if (_hideIfVersionPersonnage) GetObject().SetActive(true);
}
