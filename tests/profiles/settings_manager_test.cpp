// The quality ladder and the frame-rate controller, driven by stepping the clock at chosen
// frame durations over a launched preference store.

#include "profiles/settings_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/quality_settings.h"
#include "profiles/save_photo.h"
#include "tests/profiles/preferences_testing.h"

namespace {

using plat::QualitySettings;
using plat::ScreenOrientation;

constexpr double k60 = 1.0 / 60.0;

std::vector<SettingsDefinitionPtr> Ladder(const std::vector<float>& factors, std::vector<bool> lowMemoryOk = {}) {
  std::vector<SettingsDefinitionPtr> ladder;
  for (size_t i = 0; i < factors.size(); ++i) {
    auto level = std::make_shared<SettingsDefinition>();
    level->resolutionFactor = factors[i];
    level->engineQualitySettings = static_cast<SettingsDefinitionEngineQualitySettings>(std::min<size_t>(i, 2));
    if (i < lowMemoryOk.size()) level->isLowMemoryDeviceOk = lowMemoryOk[i];
    ladder.push_back(level);
  }
  return ladder;
}

class SettingsManagerTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    _store = Launch();
    ASSERT_NE(_store, nullptr);
  }

  // A quality manager over the ladder, the active profile at level `profileLevel`, run through
  // its first frame.
  SettingsManager* Start(std::vector<SettingsDefinitionPtr> ladder, int profileLevel,
                         const std::function<void(SettingsManager&)>& author = nullptr) {
    _store->SetGameQuality(profileLevel);
    auto* manager = plat::Object::Create("Settings")->AddComponentWith<SettingsManager>([&](SettingsManager& m) {
      m.autoSettingsDefinitions = std::move(ladder);
      if (author) author(m);
    });
    Rt().Step(k60);
    return manager;
  }

  // Frames of one duration for about `seconds`.
  void Play(double seconds, double frame) {
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) Rt().Step(frame);
  }
  // The 10 s warm-up at 60 fps, then `seconds` more.
  void WarmUpThen(double seconds) { Play(10.0 + seconds, k60); }

  int SavedLevel() { return FromFile(_store->currentUserId)->gameQuality; }

  PreferencesManager* _store = nullptr;
};

TEST(SettingsManagerLadder, HighestLevelAllowedOnTheDevice) {
  struct Case {
    std::vector<bool> lowMemoryOk;
    bool lowMemoryDevice;
    int expected;
  };
  const std::vector<Case> cases = {
      {{true, true, true}, false, 2},     // not low memory: the last level
      {{true, false, false}, false, 2},   // flags ignored off low memory
      {{true, true, false}, true, 1},     // just before the first refused level
      {{true, true, true}, true, 2},      // every level allowed: the top one
      {{false, true, true}, true, 0},     // even level 0 refused: still level 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettingsManagerBase::IndexMaxSettingsFor(Ladder({1, 1, 1}, c.lowMemoryOk), c.lowMemoryDevice), c.expected);
  EXPECT_EQ(SettingsManagerBase::IndexMaxSettingsFor({}, true), 0);
}

TEST_F(SettingsManagerTest, ResolutionFollowsOrientationAndTruncates) {
  SettingsManager* manager = Start(Ladder({1}), 0);  // captured screen 2400 x 1080
  struct Case {
    ScreenOrientation orientation;
    float factor;
    int width, height;
  };
  const std::vector<Case> cases = {
      {ScreenOrientation::LandscapeLeft, 1.0f, 2400, 1080},
      {ScreenOrientation::LandscapeRight, 0.75f, 1800, 810},
      {ScreenOrientation::Portrait, 0.75f, 810, 1800},
      {ScreenOrientation::PortraitUpsideDown, 0.333f, 359, 799},
  };
  for (const Case& c : cases) {
    QualitySettings::SetOrientation(c.orientation);
    manager->SetResolution(c.factor);
    EXPECT_EQ(QualitySettings::ScreenWidth(), c.width);
    EXPECT_EQ(QualitySettings::ScreenHeight(), c.height);
    EXPECT_TRUE(QualitySettings::FullScreen());
  }
}

TEST_F(SettingsManagerTest, FirstFrameAppliesTheProfileLevelBoundedByTheDevice) {
  auto ladder = Ladder({0.5f, 0.75f, 1.0f});
  ladder[1]->targetFrameRate = SettingsDefinitionTargetFrameRate::Force30;
  SettingsManager* manager = Start(ladder, 1);
  EXPECT_EQ(manager->currentSettings, 1);
  EXPECT_EQ(manager->indexMaxSettingsForDevice, 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::TargetFrameRate(), 30);
  EXPECT_EQ(QualitySettings::ScreenWidth(), 1800);
  EXPECT_TRUE(manager->_isAudoUpdateFPS);
  EXPECT_TRUE(manager->_isAutoFPSBackup);
}

TEST_F(SettingsManagerTest, StartingLevelCases) {
  struct Case {
    int profileLevel;
    bool forceHigh;
    bool autoKey;
    int expectedLevel;
    bool expectedRunning;
  };
  const std::vector<Case> cases = {
      {7, false, true, 2, true},    // above the device's highest: bounded
      {-3, false, true, 0, true},   // a damaged record's negative level: level 0
      {0, true, true, 2, true},     // forced to the highest allowed
      {1, false, false, 1, false},  // automatic quality switched off in the store
  };
  for (const Case& c : cases) {
    PreferencesManagerBase::SetAutoFPS(c.autoKey);
    SettingsManager* manager =
        Start(Ladder({1, 1, 1}), c.profileLevel, [&](SettingsManager& m) { m._isForceHighQualityAtStart = c.forceHigh; });
    EXPECT_EQ(manager->currentSettings, c.expectedLevel) << c.profileLevel;
    EXPECT_EQ(manager->_isAudoUpdateFPS, c.expectedRunning) << c.profileLevel;
    plat::Object::Destroy(&manager->GetObject());
    Rt().Step(k60);
  }
}

TEST_F(SettingsManagerTest, EmptyLadderLogsAndStaysOff) {
  plat::LogCapture log;
  SettingsManager* manager = Start({}, 1);
  EXPECT_TRUE(log.Contains("Aucune SettingsDefinition dans SettingsManager"));
  EXPECT_FALSE(manager->_isAudoUpdateFPS);
  manager->ToggleQuality();
  manager->UpdateFPS(true);
  QualitySettings::RaiseLowMemory();
  EXPECT_EQ(manager->currentSettings, 0);
}

TEST_F(SettingsManagerTest, SteadySixtyFpsStepsUpOncePerCheckSavingTheLevelLeftOnlyOnce) {
  SettingsManager* manager = Start(Ladder({1, 1, 1}), 0);
  WarmUpThen(9.9);
  EXPECT_EQ(manager->currentSettings, 0);  // no check before 10 s of measuring
  Play(0.2, k60);
  EXPECT_EQ(manager->currentSettings, 1);
  EXPECT_EQ(SavedLevel(), 0);  // level 0 was already the saved one
  Play(10.1, k60);
  EXPECT_EQ(manager->currentSettings, 2);
  EXPECT_EQ(SavedLevel(), 1);  // saved on leaving it
  Play(10.1, k60);
  EXPECT_EQ(manager->currentSettings, 2);  // the top: confirmed and written
  EXPECT_EQ(SavedLevel(), 2);
}

TEST_F(SettingsManagerTest, StepsDownOnLongSlowFramesEvenUnderTheSecondLimit) {
  SettingsManager* manager = Start(Ladder({1, 1, 1}), 2);
  WarmUpThen(0);
  Play(2.7, 0.3);   // samples at 3.3 fps: about 27 % below 10 fps, nothing in 10..20
  Play(7.5, k60);
  EXPECT_EQ(manager->currentSettings, 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(SavedLevel(), 2);  // written only at a later check that keeps it
  Play(10.1, 1.0 / 25.0);       // 25 fps: neither down nor up
  EXPECT_EQ(manager->currentSettings, 1);
  EXPECT_EQ(SavedLevel(), 1);
}

TEST_F(SettingsManagerTest, SteppingDownToASmallerResolutionLocksIncreasesForTheRun) {
  SettingsManager* manager = Start(Ladder({0.75f, 0.75f, 1.0f}), 2);
  WarmUpThen(0);
  Play(10.2, 0.2);  // 5 fps
  ASSERT_EQ(manager->currentSettings, 1);
  EXPECT_TRUE(manager->_isChangeResolutionUpDisabled);
  EXPECT_TRUE(GameStateManager::Instance()->isChangeResolutionUpLockedForThisSession);
  Play(20.4, k60);
  EXPECT_EQ(manager->currentSettings, 1);  // never back up to factor 1

  Play(10.2, 0.2);
  ASSERT_EQ(manager->currentSettings, 0);
  Play(10.2, k60);
  EXPECT_EQ(manager->currentSettings, 1);  // between two equal factors it still can

  // A manager started later in the run inherits the lock.
  plat::Object::Destroy(&manager->GetObject());
  Rt().Step(k60);
  SettingsManager* later = Start(Ladder({0.75f, 1.0f}), 0);
  EXPECT_TRUE(later->_isChangeResolutionUpDisabled);
  WarmUpThen(10.2);
  EXPECT_EQ(later->currentSettings, 0);
}

TEST_F(SettingsManagerTest, AllowedResolutionChangeAfterDownDoesNotLock) {
  SettingsManager* manager =
      Start(Ladder({0.75f, 1.0f}), 1, [](SettingsManager& m) { m._isAllowChangeResolutionAfterSettingsDown = true; });
  WarmUpThen(0);
  Play(10.2, 0.2);
  ASSERT_EQ(manager->currentSettings, 0);
  EXPECT_FALSE(manager->_isChangeResolutionUpDisabled);
  Play(10.2, k60);
  EXPECT_EQ(manager->currentSettings, 1);
}

TEST_F(SettingsManagerTest, ChannelsPauseAndResume) {
  SettingsManager* manager = Start(Ladder({1, 1}), 0);
  auto photo = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  auto video = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");
  auto tablet = SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff");
  auto open = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
  auto close = SOManager::Channel<VoidGameEvent>("OnBobbleHeadClose");
  ASSERT_TRUE(photo && video && tablet && open && close);
  struct Case {
    const char* name;
    std::function<void()> pause, resume;
  };
  const std::vector<Case> cases = {
      {"photo", [&] { photo->Raise(std::make_shared<SavePhoto>()); }, [&] { photo->Raise(nullptr); }},
      {"video", [&] { video->Raise(3); }, [&] { video->Raise(0); }},
      {"tablet", [&] { tablet->Raise(true); }, [&] { tablet->Raise(false); }},
      {"card", [&] { open->Raise(nullptr); }, [&] { close->Raise(); }},
  };
  for (const Case& c : cases) {
    c.pause();
    EXPECT_FALSE(manager->_isAudoUpdateFPS) << c.name;
    c.resume();
    EXPECT_TRUE(manager->_isAudoUpdateFPS) << c.name;
  }
  // A resume returns to the running state of the first frame, never beyond it.
  manager->_isAutoFPSBackup = false;
  manager->ActiveAutoFPS(true);
  EXPECT_FALSE(manager->_isAudoUpdateFPS);
  // Disabled, the manager hears nothing.
  manager->_isAutoFPSBackup = true;
  manager->SetEnabled(false);
  close->Raise();
  EXPECT_FALSE(manager->_isAudoUpdateFPS);
}

TEST_F(SettingsManagerTest, PauseFreezesMeasuringAndALateResumeLeavesThreeSeconds) {
  SettingsManager* manager = Start(Ladder({1, 1}), 0);
  auto open = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
  auto close = SOManager::Channel<VoidGameEvent>("OnBobbleHeadClose");
  WarmUpThen(9);
  open->Raise(nullptr);
  const float since = manager->_dtSinceLastCheck;
  Play(30, k60);
  EXPECT_FLOAT_EQ(manager->_dtSinceLastCheck, since);
  EXPECT_EQ(manager->currentSettings, 0);
  close->Raise();
  EXPECT_FLOAT_EQ(manager->_dtSinceLastCheck, 7.0f);
  Play(2.9, k60);
  EXPECT_EQ(manager->currentSettings, 0);
  Play(0.2, k60);
  EXPECT_EQ(manager->currentSettings, 1);
}

TEST_F(SettingsManagerTest, LowMemoryWarning) {
  SettingsManager* manager = Start(Ladder({1, 1, 1}), 0);
  QualitySettings::RaiseLowMemory();  // during the warm-up: ignored
  Play(5, k60);
  QualitySettings::RaiseLowMemory();
  EXPECT_EQ(manager->currentSettings, 0);
  WarmUpThen(2);
  QualitySettings::RaiseLowMemory();  // at level 0: an ordinary check, which steps up
  EXPECT_EQ(manager->currentSettings, 1);
  Play(2, k60);
  QualitySettings::RaiseLowMemory();  // above level 0: down, whatever the figures
  EXPECT_EQ(manager->currentSettings, 0);
  manager->ActiveAutoFPS(false);
  manager->currentSettings = 1;
  QualitySettings::RaiseLowMemory();  // paused: nothing
  EXPECT_EQ(manager->currentSettings, 1);
}

TEST_F(SettingsManagerTest, DebugFiguresLine) {
  plat::LogCapture log;
  Start(Ladder({1, 1}), 0, [](SettingsManager& m) { m._isDebug = true; });
  EXPECT_TRUE(log.Contains(" SETTINGS:0"));
  WarmUpThen(10.1);
  // 99 %: the sample still open at the check is not counted.
  EXPECT_TRUE(log.Contains("<10fps:0 % <20fps: 0% <28fps: 0% >=28fps: 99% SETTINGS:0 ++> :1"));
}

TEST_F(SettingsManagerTest, ToggleQualityWrapsToLevelZero) {
  SettingsManager* manager = Start(Ladder({0.5f, 1.0f}), 1);
  manager->ToggleQuality();
  EXPECT_EQ(manager->currentSettings, 0);
  EXPECT_EQ(QualitySettings::ScreenWidth(), 1200);
  manager->ToggleQuality();
  EXPECT_EQ(manager->currentSettings, 1);
}


// A quality manager made before the preference store is ready (as the start-up bundle makes
// it): the profile's level is applied, and the controller switched on, only once the store has
// loaded the profile; a resume heard before then leaves the controller off.
TEST_F(SettingsManagerTest, MadeBeforeTheStoreIsReadyItWaitsToApplyTheProfileLevel) {
  _store->SetGameQuality(2);

  // The next launch: the manager comes with the store, before the profile is read.
  _rt.reset();
  _rt = std::make_unique<plat::Runtime>();
  plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}}, 2);
  plat::Localization::AddStartupSelector(std::make_shared<plat::SpecificLocaleSelector>("fr"));
  auto* manager = plat::Object::Create("Settings")->AddComponentWith<SettingsManager>(
      [](SettingsManager& m) { m.autoSettingsDefinitions = Ladder({0.5f, 0.75f, 1.0f, 1.0f}); });
  PreferencesManager* store = PreferencesManager::Instance();
  ASSERT_NE(store, nullptr);
  Rt().Step(k60);
  ASSERT_FALSE(store->isPreferencesInitOk);
  EXPECT_FALSE(manager->_isAudoUpdateFPS);
  SOManager::Channel<VoidGameEvent>("OnBobbleHeadClose")->Raise();
  EXPECT_FALSE(manager->_isAudoUpdateFPS);

  ASSERT_TRUE(Rt().RunUntil([store] { return store->isPreferencesInitOk; }, 30));
  Rt().Step(k60);
  EXPECT_EQ(manager->currentSettings, 2);
  EXPECT_EQ(QualitySettings::ScreenWidth(), 2400);
  EXPECT_TRUE(manager->_isAudoUpdateFPS);
  EXPECT_TRUE(manager->_isAutoFPSBackup);
  // The first check at a steady 60 fps steps up from the profile's level, which stays stored.
  Play(20.2, k60);
  EXPECT_EQ(manager->currentSettings, 3);
  EXPECT_EQ(FromFile(store->currentUserId)->gameQuality, 2);
}

}  // namespace
