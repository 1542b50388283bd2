/*
 * Applies the checks in sequence, each able to overwrite the one before.
 */
#include "frame/screen/hide_on_selected_platform.h"

#include "frame/core/frame_preferences.h"
#include "platform/runtime/device.h"
#include "platform/runtime/object.h"

void HideOnSelectedPlatform::Awake() {
  const plat::RuntimePlatform platform = plat::Device::Info().platform;
  if ((platform == plat::RuntimePlatform::IPhonePlayer && _hideOnIos) ||
      (platform == plat::RuntimePlatform::Android && _hideOnAndroid)) {
    GetObject().SetActive(false);
  }
  const bool adsAuthorized =
      FramePreferences::HasStore() ? FramePreferences::Store()->IsAdsAuthorized() : true;
  if (!adsAuthorized && (_hideIfNOADS || _hideIfNotFullAdsMode)) GetObject().SetActive(false);
  if (_showIfVersionPersonnage) GetObject().SetActive(false);
  // Runs last and wins: on Android with _hideOnAndroid and this flag both set, the object is first
  // deactivated, then ends up active.
  if (_hideIfVersionPersonnage) GetObject().SetActive(true);
}
