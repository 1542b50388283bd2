#include "frame/core/frame_preferences.h"

#include <gtest/gtest.h>

#include "platform/runtime/math.h"

using plat::Vector2;

namespace {

// A store of fixed answers, standing where the preference store stands.
class FixedStore : public FramePreferences {
 public:
  bool IsPreferencesInitOk() const override { return true; }
  // User 0 gets another answer than the rest, which shows that the user id reaches the store.
  std::string LanguageForInstructionOf(int32_t userId) const override { return userId == 0 ? "ko" : "ja"; }
  std::string GetBakLanguageForInstruction(int32_t) const override { return "de"; }
  bool IsWaitingForLanguageChange() const override { return false; }
  void ConfirmLanguageChange(bool, bool) override {}
  bool IsAdsAuthorized() override { return false; }
  Vector2 OriginalScreenSize() const override { return {800, 600}; }
};

FixedStore fixedStore;
// The installed lookup reads this at each call, so a test can switch presence without installing
// the lookup again.
bool fixedStorePresent = false;

class FramePreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { FramePreferences::SetLookup({}); }
  void TearDown() override { FramePreferences::SetLookup({}); }
};

}  // namespace

TEST_F(FramePreferencesTest, WithoutLookupTheFrameSeesNoStoreAndSpeaksTheStandIn) {
  EXPECT_FALSE(FramePreferences::HasStore());
  EXPECT_EQ(FramePreferences::Store(), nullptr);
  EXPECT_EQ(FramePreferences::GetLanguageForInstruction(0), FramePreferences::languageForInstructionStandIn);
  EXPECT_TRUE(FramePreferences::IsNeedDisplayPrivacy()) << "as at a first launch";
}

TEST_F(FramePreferencesTest, AnInstalledLookupAnswersForTheStore) {
  FramePreferences::SetLookup({[]() -> FramePreferences* { return &fixedStore; }, [] { return fixedStorePresent; },
                               [] { return false; }});
  // Not present yet: the stand-in speaks, though the lookup would create one.
  fixedStorePresent = false;
  // The store would answer "ko" for user 0, so "en" proves it was not asked.
  EXPECT_EQ(FramePreferences::GetLanguageForInstruction(0), "en");
  fixedStorePresent = true;
  EXPECT_TRUE(FramePreferences::HasStore());
  EXPECT_EQ(FramePreferences::Store(), &fixedStore);
  EXPECT_EQ(FramePreferences::GetLanguageForInstruction(0), "ko");
  EXPECT_EQ(FramePreferences::GetLanguageForInstruction(3), "ja");
  EXPECT_FALSE(FramePreferences::IsNeedDisplayPrivacy());
}
