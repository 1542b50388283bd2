// The shipped settings content: the language flags (one per instruction language, in the
// settings' order, each with its drawn picture) and the quality ladder (a level for every
// quality a new profile can be given, cheapest first).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/language_flag_collection.h"
#include "platform/runtime/file_util.h"
#include "profiles/preferences_manager.h"
#include "profiles/settings_ladder.h"
#include "profiles/settings_manager_base.h"

namespace {

TEST(ShippedLanguageFlags, TheTenInstructionLanguagesInTheSettingsOrderEachWithItsPicture) {
  const auto flags = LanguageFlagCollection::LoadAuthored();
  const std::vector<std::string> expected = {"en", "es", "fr", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja"};
  EXPECT_EQ(flags->Codes(), expected);
  EXPECT_EQ(flags->Codes(), PreferencesManager::DefaultLanguageOrderForName());
  for (const LanguageFlag& entry : flags->languageFlags) {
    ASSERT_TRUE(entry.flag) << entry.code;
    EXPECT_GT(entry.flag->TextureRect().width, 0) << entry.code;
  }
  // The voices are recorded in the same languages ("zh-Hans" written "cmn").
  const auto manifest = plat::ReadWholeFile(std::string(SAFARI_CONTENT_DIR) + "/audio/manifest.json");
  ASSERT_TRUE(manifest);
  const nlohmann::json sounds = nlohmann::json::parse(*manifest);
  std::vector<std::string> voiced;
  for (const nlohmann::json& code : sounds["languages"])
    voiced.push_back(code == "cmn" ? "zh-Hans" : code.get<std::string>());
  EXPECT_EQ(voiced, expected);
}

TEST(ShippedQualityLadder, EveryLevelANewProfileGetsExistsCheapestFirst) {
  const std::vector<SettingsDefinitionPtr> ladder = SettingsLadder::LoadAuthored();
  ASSERT_FALSE(ladder.empty());
  for (int tier = 1; tier <= 3; ++tier)
    for (bool lowMemory : {false, true})
      for (plat::Vector2 screen : {plat::Vector2{1280, 720}, plat::Vector2{2400, 1080}}) {
        const int level = PreferencesManagerBase::QualityDefaultsFor(tier, lowMemory, screen).gameQuality;
        EXPECT_LE(level, SettingsManagerBase::IndexMaxSettingsFor(ladder, false))
            << "tier " << tier << " screen " << screen.x;
      }
  EXPECT_TRUE(ladder.front()->isLowMemoryDeviceOk);
  for (size_t i = 1; i < ladder.size(); ++i) {
    EXPECT_GE(ladder[i]->resolutionFactor, ladder[i - 1]->resolutionFactor) << "level " << i;
    EXPECT_GE(ladder[i]->engineQualitySettings, ladder[i - 1]->engineQualitySettings) << "level " << i;
    // Once a level is refused on low memory, so are the richer ones.
    if (!ladder[i - 1]->isLowMemoryDeviceOk) {
      EXPECT_FALSE(ladder[i]->isLowMemoryDeviceOk) << "level " << i;
    }
  }
  for (const SettingsDefinitionPtr& level : ladder) EXPECT_LE(level->resolutionFactor, 1.0f);
}

}  // namespace
