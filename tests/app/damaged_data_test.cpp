// Runs of the whole application on damaged data folders: whatever happened to the preference
// file, its profile keys or a save file, every profile's data comes out of the run intact, the
// profile list is the profiles on disk, and the next new profile takes an id of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include "app/app_boot.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "profiles/preferences_manager.h"
#include "profiles/save_file_format.h"
#include "tests/profiles/save_game_testing.h"
#include "tests/support/temp_dir.h"

namespace {

// The content packs answered inside the process from the content server's folder, so that the
// launch's language download never reaches out of the machine.
void ServePacksInProcess() {
  auto fetcher = std::make_shared<plat::InProcessPackFetcher>(2);
  fetcher->ServeFolder(PreferencesManagerBase::GetContentServerRoot(), plat::Paths::ContentPath() + "/server");
  plat::Assets::SetPackFetcher(fetcher);
}

namespace fs = std::filesystem;

// What is done to the seeded folder: three profiles, profile 2 active, "lastUserId" 3.
struct Damage {
  const char* name;
  // The preference file: its seeded keys with these changed (a null value removes the key)...
  std::vector<std::pair<std::string, nlohmann::json>> keys = {};
  // ...or, instead, these bytes, or nothing at all, or a folder in its place.
  std::optional<std::string> prefsBytes = std::nullopt;
  bool isPrefsLost = false;
  bool isPrefsFolder = false;
  // A FIFO, or a link to nowhere, in its place.
  bool isPrefsFifo = false;
  bool isPrefsDanglingLink = false;
  // A folder (holding one file) in place of this profile's save file.
  int folderInPlaceOf = 0;

  // What the run must come to.
  int active = 2;
  std::vector<int32_t> listed = {1, 2, 3};
  int nextId = 4;  // the id the next new profile gets
};

// The damages that leave the keys unreadable: the three profiles on disk are adopted and the
// lowest opens; no profile is made.
const std::vector<Damage> kDamages = {
    {.name = "PreferenceFileLost", .isPrefsLost = true, .active = 1},
    {.name = "PreferenceFileEmpty", .prefsBytes = "", .active = 1},
    {.name = "PreferenceFileDamaged", .prefsBytes = R"({"isFirstLaunch": 0, "lastUserId": 3, "curr)", .active = 1},
    {.name = "PreferenceFileUnreadable", .isPrefsFolder = true, .active = 1},
    {.name = "PreferenceFileFifo", .isPrefsFifo = true, .active = 1},
    {.name = "PreferenceFileDanglingLink", .isPrefsDanglingLink = true, .active = 1},
    {.name = "CurrentUserIdMissing", .keys = {{"currentUserId", nullptr}}, .active = 1},
    {.name = "CurrentUserIdZero", .keys = {{"currentUserId", 0}}, .active = 1},
    {.name = "CurrentUserIdNegative", .keys = {{"currentUserId", -7}}, .active = 1},
    {.name = "CurrentUserIdWithoutFile", .keys = {{"currentUserId", 9}}, .active = 1},
    {.name = "CurrentUserIdBeyond32Bits", .keys = {{"currentUserId", 4294967298LL}}, .active = 1},
    {.name = "LastUserIdMissing", .keys = {{"lastUserId", nullptr}}},
    {.name = "LastUserIdMistyped", .keys = {{"lastUserId", "3"}}},
    {.name = "LastUserIdZero", .keys = {{"lastUserId", 0}}},
    {.name = "LastUserIdBehindTheFiles", .keys = {{"lastUserId", 1}}},
    {.name = "LastUserIdAtTheInt32Limit", .keys = {{"lastUserId", 2147483647}}},
    {.name = "LastUserIdBeyond32Bits", .keys = {{"lastUserId", 4294967297LL}}},
    {.name = "FolderInPlaceOfTheActiveSave", .folderInPlaceOf = 2},
    {.name = "FolderInPlaceOfAnotherSave", .folderInPlaceOf = 3},
};

class DamagedDataTest : public ::testing::TestWithParam<Damage> {
 protected:
  testsupport::TempDir dir;
  std::string savedUrl = PreferencesManager::domainURL;
  std::map<int, SaveGame> seeded;
  std::map<int, std::string> seededBytes;

  void SetUp() override {
    plat::Device::Reset();
    // A closed port: the online parameters fail at once, without the network.
    PreferencesManager::domainURL = "http://127.0.0.1:9";
    plat::Paths::SetPersistentDataPath(Data().string());
    fs::create_directories(Data());
    Seed();
    Apply(GetParam());
    plat::PlayerPrefs::SetStoragePath(PrefsFile().string());  // read afresh, as at a start
    // No way out: the advertising manager's connectivity probe answers at once, without the network.
    plat::NetworkReachability::SetOverride(plat::InternetReachability::NotReachable);
  }
  void TearDown() override {
    plat::NetworkReachability::SetOverride(std::nullopt);
    PreferencesManagerBase::SetUsageStatistics(nullptr);
    PreferencesManagerBase::SetCrossPromotion(nullptr);
    plat::Localization::Reset();
    plat::Device::Reset();
    PreferencesManager::domainURL = savedUrl;
  }

  fs::path Data() const { return dir.Path() / "data"; }
  fs::path PrefsFile() const { return Data() / "preferences.json"; }
  fs::path SaveFile(int id) const { return Data() / ("user_" + std::to_string(id) + ".save"); }

  // Three profiles with names, languages, a photo and a found target each.
  void Seed() {
    const char* names[] = {"Ana", "Ben", "Cleo"};
    for (int id = 1; id <= 3; ++id) {
      SaveGame record;
      record.userId = id;
      record.playerName = names[id - 1];
      record.languageForInstruction = "en";
      record.languageForName = "en";
      record.languageSubtitle = "en";
      record.bakLanguageForInstruction = "en";
      *record.languageOrderForName = PreferencesManager::GetDefaultLanguageOrderForName("en");
      record.difficultyLevel = PreferencesDifficultyLevel::Hard;
      record.numberOfAppLaunch = 10 * id;
      auto photo = std::make_shared<SavePhoto>();
      photo->id = 1;
      photo->mainCible = CibleDefinitionID::dino_trex;
      record.albumPhotos->Set(GameWorldID::dino, std::make_shared<SavePhotoList>(SavePhotoList{photo}));
      record.lastPhotoId = 1;
      record.unlockedTargetsList->push_back(CibleDefinitionID::dino_trex);
      const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(record);
      seededBytes[id] = std::string(bytes.begin(), bytes.end());
      testsupport::WriteFile(SaveFile(id), seededBytes[id]);
      fs::create_directories(Data() / ("user_" + std::to_string(id)) / "snapshots");
      seeded.emplace(id, std::move(record));
    }
  }

  void Apply(const Damage& damage) {
    nlohmann::json keys = {{"isFirstLaunch", 0},     {"appVersion", plat::Device::Info().appVersion},
                           {"UniqueAppID", "6387"},  {"lastUserId", 3},
                           {"currentUserId", 2},     {"selected-locale", "en"}};
    for (const auto& [key, value] : damage.keys) {
      if (value.is_null()) {
        keys.erase(key);
      } else {
        keys[key] = value;
      }
    }
    if (damage.isPrefsFolder) {
      fs::create_directories(PrefsFile() / "inside");
    } else if (damage.isPrefsFifo) {
      ASSERT_EQ(::mkfifo(PrefsFile().c_str(), 0644), 0);
    } else if (damage.isPrefsDanglingLink) {
      fs::create_symlink(Data() / "nowhere.json", PrefsFile());
    } else if (!damage.isPrefsLost) {
      testsupport::WriteFile(PrefsFile(), damage.prefsBytes ? *damage.prefsBytes : keys.dump());
    }
    if (damage.folderInPlaceOf > 0) {
      const fs::path save = SaveFile(damage.folderInPlaceOf);
      fs::remove(save);
      fs::create_directories(save);
      testsupport::WriteFile(save / "inside", "kept");
    }
  }

  static bool MainMenuOpen(plat::Runtime& rt) {
    plat::Scene* scene = rt.Scenes().ActiveScene();
    return scene && scene->Path() == SceneTransition::MainScenePath && GameStateManager::IsInstanceLive() &&
           GameStateManager::Instance()->isNextSceneReady;
  }

  // Every seeded profile as it was: a folder in place of a save still holds what it held; the
  // other files are byte for byte the seeded ones, but for the active profile, which the run
  // opened and saved with one more launch.
  void ExpectEveryProfileIntact(int active, const std::string& when) {
    for (const auto& [id, record] : seeded) {
      SCOPED_TRACE(when + ", profile " + std::to_string(id));
      if (id == GetParam().folderInPlaceOf) {
        EXPECT_EQ(testsupport::ReadFile(SaveFile(id) / "inside"), "kept");
        continue;
      }
      if (id != active) {
        EXPECT_EQ(testsupport::ReadFile(SaveFile(id)), seededBytes.at(id));
        continue;
      }
      const std::string bytes = testsupport::ReadFile(SaveFile(id));
      const SaveGamePtr read = SaveFileFormat::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                              bytes.size()));
      ASSERT_NE(read, nullptr);
      SaveGame expected;
      expected.LoadFromSaveGame(&record);
      expected.numberOfAppLaunch += 1;
      EXPECT_EQ(savetest::Describe(*read), savetest::Describe(expected));
    }
  }
};

TEST_P(DamagedDataTest, ARunOfTheAppKeepsEveryProfile) {
  const Damage& damage = GetParam();
  plat::Runtime rt;
  BootApplication(rt);
  ServePacksInProcess();
  // The launch goes through the loading screen: its fade-in, the language pack, at least 2 s.
  // (with the privacy notice due, by way of its scene: a second change).
  ASSERT_TRUE(rt.RunUntil([&] { return MainMenuOpen(rt); }, 1200)) << "the main menu did not open";
  PreferencesManager* store = PreferencesManager::Instance();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->isPreferencesInitOk);

  EXPECT_EQ(store->currentUserId, damage.active);
  EXPECT_EQ(store->GetUsersList(), damage.listed);
  // The active record is a whole profile, never a bare record that refuses every save.
  EXPECT_EQ(store->currentSaveGame->userId, damage.active);
  EXPECT_FALSE(store->currentSaveGame->languageForInstruction.empty());
  EXPECT_FALSE(store->currentSaveGame->languageOrderForName->empty());
  if (damage.active <= 3 && damage.active != damage.folderInPlaceOf) {
    EXPECT_EQ(store->GetPlayerName(0), seeded.at(damage.active).playerName);
  }
  ExpectEveryProfileIntact(damage.active, "after the run");

  // The next profile comes after everything on disk and writes over none.
  EXPECT_EQ(store->CreateNewUser(), damage.nextId);
  ExpectEveryProfileIntact(damage.active, "after a new profile");
  if (damage.isPrefsFolder || damage.prefsBytes) {
    EXPECT_TRUE(fs::exists(PrefsFile().string() + ".bad")) << "the unreadable preference file is kept aside";
  }
  if (damage.isPrefsFolder) {
    EXPECT_TRUE(fs::is_directory(PrefsFile().string() + ".bad/inside"));
  }
  if (damage.isPrefsFifo || damage.isPrefsDanglingLink) {
    // Set aside as it was, and a new regular file written in its place.
    const fs::file_type kept = fs::symlink_status(PrefsFile().string() + ".bad").type();
    EXPECT_EQ(kept, damage.isPrefsFifo ? fs::file_type::fifo : fs::file_type::symlink);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(PrefsFile())));
  }
}

INSTANTIATE_TEST_SUITE_P(DamagedFolders, DamagedDataTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
