/*
 * Runs a table of platforms and flags through a component that decides whether its object stays
 * active. The expected values hold for a build that allows ads and is not the character edition.
 */
#include "frame/screen/hide_on_selected_platform.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/device.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

TEST(HideOnSelectedPlatformTest, PlatformAndEditionDecideAtCreation) {
  using plat::RuntimePlatform;
  struct Case {
    const char* what;
    RuntimePlatform platform;
    std::function<void(HideOnSelectedPlatform&)> set;
    bool active;
  };
  // The last case sets two flags that disagree: the iOS flag hides the object, then the edition
  // flag, outside the character edition, shows it again, so the edition has the last word.
  const Case cases[] = {
      {"iOS flag on iOS", RuntimePlatform::IPhonePlayer, [](auto& h) { h._hideOnIos = true; }, false},
      {"iOS flag on Android", RuntimePlatform::Android, [](auto& h) { h._hideOnIos = true; }, true},
      {"Android flag on Android", RuntimePlatform::Android, [](auto& h) { h._hideOnAndroid = true; }, false},
      {"ads flags while ads are allowed", RuntimePlatform::Android,
       [](auto& h) { h._hideIfNOADS = h._hideIfNotFullAdsMode = true; }, true},
      {"character-edition only", RuntimePlatform::LinuxPlayer, [](auto& h) { h._showIfVersionPersonnage = true; },
       false},
      {"shown outside the character edition", RuntimePlatform::LinuxPlayer,
       [](auto& h) { h._hideIfVersionPersonnage = true; }, true},
      {"hide on iOS then shown by edition", RuntimePlatform::IPhonePlayer,
       [](auto& h) { h._hideOnIos = h._hideIfVersionPersonnage = true; }, true},
  };
  for (const Case& c : cases) {
    plat::Runtime rt;
    plat::DeviceInfo info;
    info.platform = c.platform;
    // Set before the component is added, because the platform is read when it is created.
    plat::Device::Set(info);
    plat::Object* badge = rt.CreateObject("badge");
    badge->AddComponentWith<HideOnSelectedPlatform>(c.set);
    rt.Step(0.02);
    EXPECT_EQ(badge->ActiveSelf(), c.active) << c.what;
  }
  // The device description outlives each runtime, so it is put back for other tests.
  plat::Device::Reset();
}

}  // namespace
