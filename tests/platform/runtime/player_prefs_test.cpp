// PlayerPrefs: an unreadable preference file is kept aside (never written over) and a value
// beyond 32 bits is refused rather than cut down to another number.

#include "platform/runtime/player_prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::PlayerPrefs;

TEST(PlayerPrefsFile, AnUnreadableFileIsKeptAsideAndTheNextSaveStartsANewOne) {
  testsupport::TempDir dir;
  const std::string path = dir.Str() + "/prefs.json";
  // One damage after the other: each keeps its own copy.
  testsupport::WriteFile(path, R"({"lastUserId": 3, "curr)");
  PlayerPrefs::SetStoragePath(path);
  plat::LogCapture log;
  EXPECT_FALSE(PlayerPrefs::HasKey("lastUserId"));
  EXPECT_TRUE(log.Contains("kept as " + path + ".bad"));
  PlayerPrefs::SetInt("lastUserId", 4);
  ASSERT_TRUE(PlayerPrefs::Save());

  testsupport::WriteFile(path, "");  // empty
  PlayerPrefs::SetStoragePath(path);
  EXPECT_FALSE(PlayerPrefs::HasKey("lastUserId"));
  fs::remove(path);
  fs::create_directory(path);  // cannot be read at all
  testsupport::WriteFile(fs::path(path) / "inside", "x");
  PlayerPrefs::SetStoragePath(path);
  EXPECT_FALSE(PlayerPrefs::HasKey("lastUserId"));
  PlayerPrefs::SetInt("currentUserId", 2);
  ASSERT_TRUE(PlayerPrefs::Save());

  EXPECT_EQ(testsupport::ReadFile(path + ".bad"), R"({"lastUserId": 3, "curr)");
  EXPECT_EQ(testsupport::ReadFile(path + ".bad.2"), "");
  EXPECT_EQ(testsupport::ReadFile(path + ".bad.3/inside"), "x");
  PlayerPrefs::SetStoragePath(path);
  EXPECT_EQ(PlayerPrefs::GetInt("currentUserId", -1), 2);
  PlayerPrefs::DeleteAll();
}

TEST(PlayerPrefsFile, IntegersBeyond32BitsAreRefused) {
  testsupport::TempDir dir;
  const std::string path = dir.Str() + "/prefs.json";
  testsupport::WriteFile(path, R"({"max": 2147483647, "min": -2147483648, "over": 2147483648,
    "under": -2147483649, "wraps": 4294967298, "huge": 18446744073709551615, "float": 3.5})");
  PlayerPrefs::SetStoragePath(path);
  plat::LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("max", 0), 2147483647);
  EXPECT_EQ(PlayerPrefs::GetInt("min", 0), -2147483647 - 1);
  for (const char* key : {"over", "under", "wraps", "huge", "float"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_TRUE(log.Contains("\"wraps\" does not fit in 32 bits"));
  EXPECT_FALSE(fs::exists(path + ".bad"));  // the file itself was readable
  PlayerPrefs::DeleteAll();
}

}  // namespace
