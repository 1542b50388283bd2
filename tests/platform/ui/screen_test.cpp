// Screen: it follows the device's screen until a window or a test sets one, so runtimes booted one
// after another in the same process (the player, the app tests) each see their own device, and
// the screen a runtime reports is the one its renderer draws at.

#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/runtime/device.h"
#include "platform/runtime/runtime.h"

namespace {

using plat::Screen;

plat::DeviceInfo DeviceWithScreen(int width, int height) {
  plat::DeviceInfo info;
  info.screenWidth = width;
  info.screenHeight = height;
  return info;
}

class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Screen::Reset();
    plat::Device::Reset();
  }
};

TEST_F(ScreenTest, EachRuntimeBootedAfterADeviceChangeSeesThatDevicesScreen) {
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{1280, 720}, Case{2400, 1080}, Case{800, 600}}) {
    plat::Device::Set(DeviceWithScreen(c.width, c.height));
    plat::Runtime rt;
    plat::RenderSystem* render = plat::RenderSystem::Current();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(Screen::Width(), c.width);
    EXPECT_EQ(Screen::Height(), c.height);
    EXPECT_EQ(render->ScreenWidth(), Screen::Width()) << c.width;
    EXPECT_EQ(render->ScreenHeight(), Screen::Height()) << c.width;
    const plat::Rect safe = Screen::SafeArea();
    EXPECT_FLOAT_EQ(safe.width, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(safe.height, static_cast<float>(c.height));
  }
}

TEST_F(ScreenTest, ASetScreenHoldsAcrossDeviceChangesUntilReset) {
  plat::Device::Set(DeviceWithScreen(1280, 720));
  plat::Runtime rt;
  plat::RenderSystem* render = plat::RenderSystem::Current();
  ASSERT_NE(render, nullptr);
  Screen::Set(1024, 768);
  Screen::SetSafeArea({50, 0, 2000, 768});
  plat::Device::Set(DeviceWithScreen(2400, 1080));
  EXPECT_EQ(Screen::Width(), 1024);
  EXPECT_EQ(render->ScreenWidth(), 1024);
  EXPECT_FLOAT_EQ(Screen::SafeArea().width, 974) << "clipped to the set screen";

  Screen::Reset();
  EXPECT_EQ(Screen::Width(), 2400);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_EQ(render->ScreenWidth(), 2400);
  EXPECT_FLOAT_EQ(Screen::SafeArea().x, 0) << "the safe area is the whole screen again";
  EXPECT_FLOAT_EQ(Screen::SafeArea().width, 2400);
}

}  // namespace
