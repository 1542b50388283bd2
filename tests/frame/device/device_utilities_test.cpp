/*
 * Checks the screen diagonal, the launching of other apps and the Android immersive mode against
 * faked device data. The device info and the fake apps are global, so tests that set them put them
 * back at the end.
 */
#include <gtest/gtest.h>

#include "frame/device/android_immersive_mode_handler.h"
#include "frame/device/can_open_url.h"
#include "frame/device/detect_diagonal_size_device.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/other_apps.h"
#include "platform/runtime/runtime.h"
#include "profiles/preferences_manager.h"

using namespace plat;

TEST(DeviceUtilities, DiagonalFromRecordedScreenAndDensity) {
  Runtime rt;
  struct Case {
    float dpi;
    float w, h;
    float diagonal;
  };
  // The diagonal is the pixel diagonal divided by the density: 2048 by 1536 gives 2560 pixels, and
  // 2560 / 264 is about 9.697. A density of 0 gives 0 instead of a division by zero.
  for (Case c : {Case{0, 2048, 1536, 0}, Case{264, 2048, 1536, 9.697f}, Case{160, 1920, 1200, 14.151f}}) {
    DeviceInfo info;
    info.dpi = c.dpi;
    Device::Set(info);
    // The size comes from the recorded original screen, not from the device info.
    PreferencesManager::Instance()->originalScreenSize = {c.w, c.h};
    EXPECT_NEAR(DetectDiagonalSizeDevice::DiagonalSize(), c.diagonal, 1e-3) << c.dpi;
  }
  DeviceInfo flat;
  flat.dpi = 0;
  Device::Set(flat);
  EXPECT_FALSE(DetectDiagonalSizeDevice::IsDeviceSizeHigherThan(0.5f));  // density 0: never larger
  // The limit itself counts as reached: a diagonal of 0 against 0 is true.
  EXPECT_TRUE(DetectDiagonalSizeDevice::IsDeviceSizeHigherThan(0));
  Device::Reset();
}

TEST(DeviceUtilities, OtherAppsAreFoundAndLaunchedOnlyWhenInstalled) {
  OtherApps::ClearFakes();
  EXPECT_FALSE(CanOpenURL::CheckUrl("com.orvane.brisko2animal"));  // nothing installed here
  LogCapture log;
  CanOpenURL::OpenApp("com.orvane.brisko2animal");
  EXPECT_TRUE(log.Contains("OpenApp True"));  // the opening failed
  OtherApps::InstallFake("com.orvane.brisko2animalfull");
  EXPECT_TRUE(CanOpenURL::CheckUrl("com.orvane.brisko2animalfull"));
  CanOpenURL::OpenApp("com.orvane.brisko2animalfull");
  EXPECT_TRUE(log.Contains("OpenApp False"));
  EXPECT_EQ(OtherApps::Launched().count("com.orvane.brisko2animalfull"), 1u);
  OtherApps::ClearFakes();
}

TEST(DeviceUtilities, ImmersiveModeDoesNothingOffAndroid) {
  EXPECT_EQ(AndroidImmersiveModeHandler::ImmersiveFlags(), 5894);
  EXPECT_EQ(AndroidImmersiveModeHandler::DisableNavUI(), 0);
}
