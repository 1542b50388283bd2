// The quality ladder reaching the screen: the application on a machine too slow for it (five
// frames a second) steps down level by level until the lowest, and the frame loop then draws
// the screen at that level's resolution (half the device's) with every texture sampled at its
// nearest texel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_boot.h"
#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/desktop/frame_loop.h"
#include "platform/desktop/screen_renderer.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/screen.h"
#include "profiles/preferences_manager.h"
#include "profiles/settings_manager.h"
#include "tests/app/fresh_app_fixture.h"

using namespace plat;

namespace {

class QualityLadderOnScreenTest : public FreshAppTest {
 protected:
  void SetUp() override {
    FreshAppTest::SetUp();
    Screen::Reset();
    QualitySettings::Reset();
  }
  void TearDown() override {
    FreshAppTest::TearDown();
    Screen::Reset();
    QualitySettings::Reset();
  }
};

TEST_F(QualityLadderOnScreenTest, ASlowMachineSteppedDownDrawsASmallerScreenAtTheLowestQuality) {
  Runtime rt;
  BootApplication(rt);
  ServePacksInProcess();
  FrameLoopOptions options;
  options.display = DisplayMode::Headless;
  options.fixedDeltaTime = 0.2;  // five frames a second
  FrameLoop loop(options);

  auto level = [&rt] {
    std::vector<SettingsManager*> managers = rt.FindObjectsOfType<SettingsManager>();
    return managers.empty() ? -1 : managers.front()->currentSettings;
  };
  loop.Run(rt, {}, 3);
  const int start = level();
  ASSERT_GE(start, 4) << "a new profile starts near the top of the ladder";
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_FALSE(ScreenRenderer::QualityRenderSettings().nearestOnly);

  // A warm-up of 10 s, then one level down per check of 10 s.
  loop.Run(rt, [&] { return level() == 0; }, 2000);
  ASSERT_EQ(level(), 0);
  loop.RunFrame(rt);
  EXPECT_EQ(QualitySettings::ScreenWidth(), 640);
  EXPECT_EQ(Screen::Width(), 640);
  EXPECT_EQ(Screen::Height(), 360);
  EXPECT_EQ(Device::Info().screenWidth, 1280) << "the device's screen is unchanged";
  EXPECT_TRUE(ScreenRenderer::QualityRenderSettings().nearestOnly);
  EXPECT_EQ(QualitySettings::TargetFrameRate(), 30);
  const Image picture = ScreenRenderer::Capture();
  EXPECT_EQ(picture.Width(), 640);
  EXPECT_EQ(picture.Height(), 360);
}

}  // namespace
