/*
 * Exercises the runtime's services: random numbers, stored preferences, atomic file writes,
 * localization and device facts. Several are reached through static calls and keep state between
 * them, so a test seeds or configures the service first, and the localization tests finish with
 * Reset. File tests work in a temporary directory, and localization start-up advances only as a
 * Runtime is stepped. Where a log line is expected, the capture is created before the call that
 * should write it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/runtime/device.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

using namespace plat;

// The argument types choose the overload. Range(2, 5) on integers yields 2, 3 and 4, hence three
// distinct keys, and an empty range such as (3, 3) returns its bound.
TEST(RandomSource, IntegerRangeExcludesUpperFloatRangeIncludesBoth) {
  Random::InitState(7);
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) seen[Random::Range(2, 5)]++;
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.count(5), 0u);
  EXPECT_EQ(Random::Range(3, 3), 3);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
}

TEST(RandomSource, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
    return v;
  };
  Random::InitState(42);
  auto a = draw();
  Random::InitState(42);
  EXPECT_EQ(a, draw());
  // Forty numbers have been drawn in all, but seeding restarts the count, so only the second run
  // of 20 shows.
  EXPECT_EQ(Random::DrawCount(), 20u);
}

// Setters change memory only, and the file appears with Save. Reading a missing key gives the
// caller's default, and no temporary file is left behind after a successful save.
TEST(Preferences, KeysPersistOnlyThroughSaveAndTheFileIsReplacedWhole) {
  testsupport::TempDir dir;
  std::string path = dir.Str() + "/prefs.json";
  PlayerPrefs::SetStoragePath(path);
  EXPECT_FALSE(PlayerPrefs::HasKey("lastUserId"));
  EXPECT_EQ(PlayerPrefs::GetInt("lastUserId", -1), -1);
  PlayerPrefs::SetInt("lastUserId", 3);
  PlayerPrefs::SetString("selected-locale", "fr");
  EXPECT_EQ(PlayerPrefs::GetString("lastUserId", "x"), "x");  // wrong kind reads as the default
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  PlayerPrefs::SetStoragePath(path);  // forces a fresh read
  EXPECT_EQ(PlayerPrefs::GetInt("lastUserId"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("selected-locale"), "fr");
  PlayerPrefs::DeleteKey("lastUserId");
  EXPECT_FALSE(PlayerPrefs::HasKey("lastUserId"));
}

TEST(Preferences, DamagedFileStartsEmptyWithALogLine) {
  testsupport::TempDir dir;
  std::string path = dir.Str() + "/prefs.json";
  testsupport::WriteFile(path, "{not json");
  // Capturing starts before the path is set, so the line is caught whether the file is read there
  // or at the first lookup.
  LogCapture log;
  PlayerPrefs::SetStoragePath(path);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(log.Contains("unreadable"));
}

// New text goes to a temporary file beside the target first, so a failure at that stage never
// touches the old content.
TEST(AtomicWrite, FailingWriteLeavesTheTargetIntact) {
  testsupport::TempDir dir;
  std::string path = dir.Str() + "/file.txt";
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  std::filesystem::create_directory(path + ".tmp");  // the temporary cannot be opened as a file
  LogCapture log;
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(testsupport::ReadFile(path), "old");
  EXPECT_TRUE(log.Contains("Erreur"));
}

namespace {
// A selector with a fixed answer. An empty code returns null, meaning no opinion, and the next
// selector is asked; any other code is looked up among the configured locales. It also counts its
// post-initialization calls.
struct FixedSelector : IStartupLocaleSelector {
  std::string code;
  int postInit = 0;
  explicit FixedSelector(std::string c) : code(std::move(c)) {}
  const Locale* GetStartupLocale(const std::vector<Locale>&) override {
    return code.empty() ? nullptr : Localization::GetLocale(code);
  }
  void PostInitialization() override { ++postInit; }
};
}  // namespace

TEST(LocalizationSystem, SelectorChainPicksTheFirstAnswerAndPostInitRuns) {
  Runtime rt;
  Localization::Configure({{"en", "English"}, {"fr", "Français"}, {"zh-Hans", "中文"}}, 2);
  auto none = std::make_shared<FixedSelector>("");
  auto french = std::make_shared<FixedSelector>("fr");
  Localization::AddStartupSelector(none);
  Localization::AddStartupSelector(french);
  // Asking for the operation begins the start-up, which then needs the two frames given to
  // Configure before a locale is selected.
  auto op = Localization::InitializationOperation();
  EXPECT_FALSE(Localization::IsInitialized());
  rt.StepFrames(2);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Localization::SelectedLocale()->code, "fr");
  // Post-initialization also reaches the selector that gave no answer.
  EXPECT_EQ(none->postInit, 1);
  // Only the simplified variant is configured, and it is not offered in place of the traditional
  // one.
  EXPECT_EQ(Localization::GetLocaleForSystemLanguage("ChineseTraditional"), nullptr);
  EXPECT_EQ(Localization::GetLocaleForSystemLanguage("ChineseSimplified")->code, "zh-Hans");
  Localization::Reset();
}

TEST(LocalizationSystem, AStartUpLeftRunningByAnEndedRuntimeFinishesInTheNextOne) {
  Localization::Configure({{"en", "English"}, {"fr", "Français"}}, 3);
  auto french = std::make_shared<FixedSelector>("fr");
  Localization::AddStartupSelector(french);
  std::shared_ptr<AsyncOperation> op;
  {
    Runtime first;
    op = Localization::InitializationOperation();
    first.StepFrames(1);
  }
  ASSERT_FALSE(op->IsDone());
  Runtime second;
  auto again = Localization::InitializationOperation();
  EXPECT_EQ(again, op) << "one start-up for the process";
  Localization::InitializationOperation();  // asked twice: still polled once a frame
  second.StepFrames(2);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Localization::SelectedLocale()->code, "fr");
  // Spreading the start-up over two runtimes must not repeat the post-initialization.
  EXPECT_EQ(french->postInit, 1);
  Localization::Reset();
}

TEST(LocalizationSystem, StringTablesFromContentWithFallbackAndFormat) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "strings");
  testsupport::WriteFile(dir.Path() / "strings" / "T.json",
                         R"({"hello": {"en": "Hello {n}", "fr": "Bonjour {n}"}, "only": {"en": "E"}})");
  // The content path outlives the test, so it is saved here and put back at the end.
  std::string saved = Paths::ContentPath();
  Paths::SetContentPath(dir.Str());
  Localization::Configure({{"en", "English"}, {"fr", "Français"}});
  Localization::SetSelectedLocale("fr");
  EXPECT_EQ(Localization::Format(Localization::GetString("T", "hello"), 3), "Bonjour 3");
  // This key has no French text, so the English one is used although French is selected.
  EXPECT_EQ(Localization::GetString("T", "only"), "E");
  LogCapture log;
  // A key absent from the table yields an empty string and a log line rather than a failure.
  EXPECT_EQ(Localization::GetString("T", "missing"), "");
  EXPECT_TRUE(log.Contains("missing"));
  Paths::SetContentPath(saved);
  Localization::Reset();
}

// The region decides between the two Chinese names, an encoding suffix makes no difference, and
// names without a known language give Unknown.
TEST(DeviceFacts, PosixLocaleNames) {
  struct Case {
    const char* locale;
    const char* name;
  };
  for (Case c : {Case{"fr_FR.UTF-8", "French"}, Case{"zh_TW.UTF-8", "ChineseTraditional"},
                 Case{"zh_CN", "ChineseSimplified"}, Case{"xx_YY", "Unknown"}, Case{"C", "Unknown"}})
    EXPECT_EQ(Device::LanguageFromPosixLocale(c.locale), c.name) << c.locale;
  // These expectations hold for a Linux build, where the Android level reads 0.
  EXPECT_EQ(Device::Info().platform, RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Device::Info().androidSdkLevel, 0);
}
