// The start-up bundle "PersistentObjects" carries the quality manager with the authored ladder:
// it applies the profile's level once the preference store has started and then runs the
// frame-rate controller in play, kept across scene loads.

#include "app/persistent_objects.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "platform/runtime/resources.h"
#include "profiles/settings_ladder.h"
#include "profiles/settings_manager.h"
#include "tests/profiles/preferences_testing.h"

namespace {

class PersistentObjectsTest : public prefstest::PreferencesTest {};

TEST_F(PersistentObjectsTest, TheBundleRunsTheQualityLadderOnceTheProfileIsLoaded) {
  _rt = std::make_unique<plat::Runtime>();
  plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}}, 2);
  plat::Localization::AddStartupSelector(std::make_shared<plat::SpecificLocaleSelector>("fr"));
  RegisterPersistentObjects();
  plat::Object* bundle = plat::Resources::Instantiate("PersistentObjects");
  ASSERT_NE(bundle, nullptr);
  bundle->DontDestroyOnLoad();

  SettingsManager* manager = SettingsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetObject().Parent(), bundle);
  const size_t levels = SettingsLadder::LoadAuthored().size();
  ASSERT_GE(levels, 7u);
  EXPECT_EQ(manager->autoSettingsDefinitions.size(), levels);

  PreferencesManager* store = PreferencesManager::Instance();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(Rt().RunUntil([store] { return store->isPreferencesInitOk; }, 30));
  Rt().Step(1.0 / 60.0);
  // The first launch's profile on this tablet (tier 3, 4 GB, 2400 x 1080) is at level 6.
  EXPECT_EQ(store->GetGameQuality(0), 6);
  EXPECT_EQ(manager->currentSettings, 6);
  EXPECT_TRUE(manager->_isAudoUpdateFPS);

  // In play: after the warm-up, ten seconds at 5 fps step the level down.
  for (int i = 0; i < 600; ++i) Rt().Step(1.0 / 60.0);
  for (int i = 0; i < 52; ++i) Rt().Step(0.2);
  EXPECT_EQ(manager->currentSettings, 5);
}

}  // namespace
