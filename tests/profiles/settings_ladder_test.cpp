// Reading the authored quality ladder: every level is kept in place (the profiles store indexes
// into the ladder), missing fields keep the defaults, bad values are logged and keep them.

#include "profiles/settings_ladder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace {

using Quality = SettingsDefinitionEngineQualitySettings;
using FrameRate = SettingsDefinitionTargetFrameRate;

TEST(SettingsLadder, LevelsKeepTheirPlaceAndBadValuesTheirDefaults) {
  // Must exist before the ladder is read, since the messages checked at the end are logged during
  // that call.
  plat::LogCapture log;
  const auto ladder = SettingsLadder::FromJson(R"({"levels": [
      {"resolutionFactor": 0.75, "engineQualitySettings": "Low", "targetFrameRate": "Force30",
       "isLowMemoryDeviceOk": false},
      {},
      {"resolutionFactor": 0, "engineQualitySettings": "Ultra", "targetFrameRate": "Force90"},
      "not a level",
      {"resolutionFactor": -2, "engineQualitySettings": "High", "targetFrameRate": "Force60"}
    ]})",
                                               "ladder");
  struct Expected {
    float factor;
    Quality quality;
    FrameRate frameRate;
    bool lowMemoryOk;
  };
  // The third level has three bad values and falls back in all of them, like the empty level. The
  // last one loses only its factor: -2 becomes 1, while High and Force60 are kept.
  const std::vector<Expected> expected = {
      {0.75f, Quality::Low, FrameRate::Force30, false},
      {1.0f, Quality::Medium, FrameRate::Default, true},
      {1.0f, Quality::Medium, FrameRate::Default, true},
      {1.0f, Quality::Medium, FrameRate::Default, true},
      {1.0f, Quality::High, FrameRate::Force60, true},
  };
  ASSERT_EQ(ladder.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Even the entry that is plain text must yield a level object, or the later indexes would
    // shift.
    ASSERT_TRUE(ladder[i]) << i;
    EXPECT_FLOAT_EQ(ladder[i]->resolutionFactor, expected[i].factor) << i;
    EXPECT_EQ(ladder[i]->engineQualitySettings, expected[i].quality) << i;
    EXPECT_EQ(ladder[i]->targetFrameRate, expected[i].frameRate) << i;
    EXPECT_EQ(ladder[i]->isLowMemoryDeviceOk, expected[i].lowMemoryOk) << i;
  }
  // Each message names the field by its path, built from the name passed to FromJson and the
  // zero-based level index.
  EXPECT_TRUE(log.Contains("ladder.levels[2].engineQualitySettings : valeur inconnue \"Ultra\""));
  EXPECT_TRUE(log.Contains("ladder.levels[2].targetFrameRate : valeur inconnue \"Force90\""));
  EXPECT_TRUE(log.Contains("ladder.levels[2].resolutionFactor doit être au-dessus de 0"));
  EXPECT_TRUE(log.Contains("ladder.levels[4].resolutionFactor doit être au-dessus de 0"));
  EXPECT_TRUE(log.Contains("ladder.levels[3]"));
}

// Covers text that does not parse, a root that is not an object, levels that are not a list, and
// no levels at all.
TEST(SettingsLadder, TextWithoutALevelListGivesNoLevel) {
  for (const char* text : {"not json", "[1, 2]", R"({"levels": 3})", R"({"notes": "nothing"})"}) {
    // A new capture for each text, so a message from one case cannot satisfy the next.
    plat::LogCapture log;
    EXPECT_TRUE(SettingsLadder::FromJson(text, "ladder").empty()) << text;
    EXPECT_FALSE(log.Lines().empty()) << text;
  }
}

}  // namespace
