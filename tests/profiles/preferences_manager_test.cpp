// PreferencesManager: start-up (first launch, later launch, update migration), the app-wide
// keys, the profile lifecycle (create, list, switch, delete, reset, unreadable files), the
// device quality defaults and the other apps.

#include "profiles/preferences_manager.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/frame_preferences.h"
#include "frame/core/game_state_manager.h"
#include "platform/runtime/file_faults.h"
#include "profiles/album_recorded_audio_utils.h"
#include "profiles/usage_statistics_sink.h"
#include "tests/profiles/preferences_testing.h"

namespace {

using prefstest::PreferencesTest;
namespace fs = std::filesystem;
using plat::PlayerPrefs;

// The complete name order for a profile started under the French locale: ten codes, fr first and
// en second. Several tests compare a whole list with it, so both a missing code and a changed
// order fail.
const StringList kFrenchOrder = {"fr", "en", "es", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja"};

TEST_F(PreferencesTest, FirstLaunchCreatesProfileOneWithItsFoldersKeysAndLanguages) {
  // A fixed clock makes the install id predictable. The checks below want these 18 digits at the
  // front, then at least one more digit, so two installations that start on the same tick can
  // still differ.
  plat::Device::SetUtcNowTicks(638400000000000000LL);
  // The fake app has to be there before Launch, because start-up itself looks for the other apps.
  // The last two checks read what it found.
  plat::OtherApps::InstallFake("com.orvane.brisko2animal");
  plat::LogCapture log;
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);

  EXPECT_TRUE(store->isFirstLaunch);
  EXPECT_TRUE(store->isFirstLaunchSinceUpdate);
  EXPECT_EQ(store->currentUserId, 1);
  EXPECT_EQ(store->lastUserId, 1);
  // The empty name stands for the profile's own folder, so the loop checks that folder and its two
  // subfolders.
  for (const char* folder : {"", "snapshots", "sounds"}) {
    EXPECT_TRUE(fs::is_directory(UserFolder(1) / folder)) << folder;
  }
  EXPECT_EQ(store->GetUsersList(), std::vector<int32_t>{1});

  // The keys, as flushed to the key-value file.
  PlayerPrefs::SetStoragePath((_dir.Path() / "prefs.json").string());
  // The default of -1 is a value none of these keys should hold. A key that was never written
  // therefore fails here, even where the expected value is 0.
  EXPECT_EQ(PlayerPrefs::GetInt("currentUserId", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("lastUserId", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("isNeedDisplayPrivacy", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("isFirstLaunch", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFPS", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetString("appVersion"), "1.0.0");
  const std::string id = PlayerPrefs::GetString("UniqueAppID");
  // rfind with position 0 is a prefix test: it can match only at the very start of the id.
  EXPECT_EQ(id.rfind("638400000000000000", 0), 0u) << id;
  EXPECT_GT(id.size(), 18u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) << id;

  // The record, in memory and in the file: the selected locale's languages, Medium.
  const SaveGamePtr file = FromFile(1);
  ASSERT_NE(file, nullptr);
  // One loop checks both the live record and the one read back from disk, so a field set in memory
  // but not saved fails as surely as one never set.
  for (const SaveGame* record : {store->currentSaveGame.get(), file.get()}) {
    EXPECT_EQ(record->languageForInstruction, "fr");
    EXPECT_EQ(record->bakLanguageForInstruction, "en");
    EXPECT_EQ(record->languageForName, "fr");
    EXPECT_EQ(record->languageSubtitle, "fr");
    EXPECT_EQ(*record->languageOrderForName, kFrenchOrder);
    EXPECT_EQ(record->difficultyLevel, PreferencesDifficultyLevel::Medium);
    EXPECT_EQ(record->numberOfAppLaunch, 1);
    EXPECT_EQ(record->userId, 1);
  }
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "fr");
  EXPECT_TRUE(log.Contains("Nouveau lancement, app version 1.0.0"));
  EXPECT_TRUE(log.Contains("graphicsTier: 3, systemMemorySize: 4096, graphicsMemorySize: 2048"));
  // The other apps were looked for.
  EXPECT_TRUE(GameStateManager::Instance()->isGameAnimalLiteInstalled);
  EXPECT_FALSE(GameStateManager::Instance()->isGameAnimalFullInstalled);
}

TEST_F(PreferencesTest, StartUpWaitsForTheLocalisationSystemBeforeTouchingAnyProfile) {
  // Built by hand to step frame by frame.
  _rt = std::make_unique<plat::Runtime>();
  // The locales are set up by hand so that the test can stop in the middle of start-up. After
  // three frames the store must still be waiting, with no save file and no first-launch key
  // written.
  plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}}, 6);
  PreferencesManager* store = PreferencesManager::Instance();
  _rt->StepFrames(3);
  EXPECT_FALSE(store->isPreferencesInitOk);
  EXPECT_FALSE(fs::exists(SaveFile(1)));
  EXPECT_FALSE(PlayerPrefs::HasKey("isFirstLaunch"));
  // The limit turns a start-up that never finishes into a failed check instead of an endless loop.
  EXPECT_TRUE(_rt->RunUntil([store] { return store->isPreferencesInitOk; }, 20));
  EXPECT_TRUE(fs::exists(SaveFile(1)));
}

// Three profiles cover the cases of the migration: 1 is active with a full order, 2 is inactive
// with a short one, and 3 is deleted and leaves a gap in the ids. A second launch with the same
// version then shows that the update flag is not set by every launch.
TEST_F(PreferencesTest, LaterLaunchAfterAnUpdateCountsTheLaunchAndMigratesEveryNameOrder) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const int two = store->CreateNewUser();
  const int three = store->CreateNewUser();
  // Profile two is not the active one, so its short list can only be completed if the migration
  // goes through the files and not just through the loaded record.
  store->SetLanguageOrderForNameForUserId(two, {"de", "en", "fr"});
  // Deleting the highest id leaves lastUserId at 3 with no third file. The migration must get past
  // that missing file.
  store->DeleteUser(three);

  plat::DeviceInfo updated = prefstest::Tablet();
  // The version is the only thing changed on the device. Start-up tells an update by comparing it
  // with the appVersion key stored by the launch before.
  updated.appVersion = "1.1.0";
  plat::Device::Set(updated);
  plat::LogCapture log;
  store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->isFirstLaunch);
  EXPECT_TRUE(store->isFirstLaunchSinceUpdate);
  EXPECT_EQ(store->bakAppVersion, "1.0.0");
  EXPECT_EQ(store->currentUserId, 1);
  EXPECT_EQ(store->lastUserId, 3);
  EXPECT_EQ(PlayerPrefs::GetString("appVersion"), "1.1.0");
  EXPECT_EQ(PlayerPrefs::GetInt("isFirstLaunch", -1), 0);
  EXPECT_EQ(FromFile(1)->numberOfAppLaunch, 2);
  // The player's own order stays in front and the lacking codes follow in the order of the full
  // list: de, en, fr are kept, then es, pt, it, ru, zh-Hans, ko, ja are added.
  EXPECT_EQ(*FromFile(two)->languageOrderForName,
            (StringList{"de", "en", "fr", "es", "pt", "it", "ru", "zh-Hans", "ko", "ja"}));
  EXPECT_EQ(*FromFile(1)->languageOrderForName, kFrenchOrder);  // nothing lacked
  EXPECT_TRUE(log.Contains("Mise à jour, app version 1.0.0 vers 1.1.0"));
  EXPECT_TRUE(log.Contains("fichier/repertoire n'existe pas:" + SaveFile(three).string()));
  // Meeting the missing file must not create it, or the deleted profile would come back in the
  // list.
  EXPECT_FALSE(fs::exists(SaveFile(three)));

  // The same version again: no update, one more launch.
  store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->isFirstLaunchSinceUpdate);
  EXPECT_EQ(FromFile(1)->numberOfAppLaunch, 3);
}

// The save file decides whether a profile exists. If it cannot be removed, the delete has to
// report failure and leave the photos alone, otherwise the player would still see the profile but
// with its pictures gone.
TEST_F(PreferencesTest, ADeleteThatCannotRemoveTheSaveFileKeepsTheWholeProfile) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const int two = store->CreateNewUser();
  fs::create_directories(UserFolder(two) / "snapshots");
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before anything looks at it.
  std::ofstream(UserFolder(two) / "snapshots" / "photo_1.jpg") << "jpeg";
  // A save file that cannot be unlinked: a folder with something in it in its place.
  fs::remove(SaveFile(two));
  // A folder that is not empty cannot be removed by a plain delete, for any user, so the failure
  // does not depend on file permissions.
  fs::create_directories(SaveFile(two) / "stuck");
  plat::LogCapture log;
  EXPECT_FALSE(store->DeleteUser(two));
  EXPECT_TRUE(log.Contains("Erreur: le profil 2 n'a pas pu être supprimé"));
  EXPECT_TRUE(fs::exists(UserFolder(two) / "snapshots" / "photo_1.jpg"));
  // The profile is still listed, so the player can see it and try again.
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, two}));
  fs::remove_all(SaveFile(two));
  // With the obstacle gone the same call succeeds. There is now nothing at the save path at all,
  // and that does not count as a failure: the user folder is still removed.
  EXPECT_TRUE(store->DeleteUser(two));
  EXPECT_FALSE(fs::exists(UserFolder(two)));
}

TEST_F(PreferencesTest, ADeleteTakesTheProfilesPhotoBooksAndLeavesTheOthers) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const int two = store->CreateNewUser();
  // The file names below have the id 2 written into them, so the test stops here if the new
  // profile got another one.
  ASSERT_EQ(two, 2);
  // Three different beginnings show that the match rests on the part with the profile id and not
  // on one fixed name. The .tmp file stands for a book whose writing was never finished.
  const char* gone[] = {"dino_photoBook_user2.pdf", "dinocinq_photoBook_user2.pdf", "farm_photoBook_user2.pdf",
                        "dino_photoBook_user2.pdf.tmp"};
  // The second name is the trap: "user21" begins with "user2", so a search for the bare prefix
  // would delete the book of profile 21. The card book carries no profile id and belongs to nobody
  // in particular.
  const char* kept[] = {"dino_photoBook_user1.pdf", "dino_photoBook_user21.pdf", "dino_cardBook_fr.pdf"};
  for (const char* name : gone) std::ofstream(Data() / name) << "%PDF-1.4";
  for (const char* name : kept) std::ofstream(Data() / name) << "%PDF-1.4";
  EXPECT_TRUE(store->DeleteUser(two));
  for (const char* name : gone) EXPECT_FALSE(fs::exists(Data() / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(Data() / name)) << name;
}

TEST_F(PreferencesTest, ProfileIdsGrowAndAreNeverReused) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->CreateNewUser(), 2);
  EXPECT_EQ(store->CreateNewUser(), 3);
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(store->currentUserId, 1);  // creating does not switch

  // Profile 2 is removed from the middle, so the list has a gap while the highest id stays in use.
  store->DeleteUser(2);
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, 3}));
  EXPECT_FALSE(fs::exists(SaveFile(2)));
  EXPECT_FALSE(fs::exists(UserFolder(2)));
  EXPECT_EQ(store->lastUserId, 3);
  // The next id comes from lastUserId, 3 + 1 = 4, and not from the number of profiles (2 + 1 = 3
  // would hit profile 3) nor from the free place at 2.
  EXPECT_EQ(store->CreateNewUser(), 4);
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(PlayerPrefs::GetInt("lastUserId", -1), 4);
}

TEST_F(PreferencesTest, SwitchingCopiesTheProfileIntoTheSameActiveRecordAndSelectsItsLocale) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const int two = store->CreateNewUser();
  store->SetPlayerNameForUserId(two, "Léa");
  store->SetLanguageForInstructionForUserId(two, "de");
  // The address of the live record is kept to compare after each switch. Code that holds the
  // record must go on seeing the active profile, so a switch copies the fields in and does not put
  // another object in its place.
  const SaveGame* active = store->currentSaveGame.get();

  store->ChangeCurrentUser(two);
  EXPECT_EQ(store->currentSaveGame.get(), active);
  EXPECT_EQ(store->currentUserId, two);
  EXPECT_EQ(PlayerPrefs::GetInt("currentUserId", -1), two);
  // Id 0 means the active profile in the by-id getters.
  EXPECT_EQ(store->GetPlayerName(0), "Léa");
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "de");

  store->ChangeCurrentUser(1);
  EXPECT_EQ(store->currentSaveGame.get(), active);
  // Profile 1 has no name. Getting an empty one back shows that the copy also overwrites with
  // empty values and leaves nothing of the profile before.
  EXPECT_EQ(store->GetPlayerName(0), "");
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "fr");
}

// Takes one profile through repeated damage. While it is inactive its file is left alone and
// readers get defaults; only a switch to it moves the damaged file aside and starts a new record.
TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsBadAndTheProfileStartsAgainOnSwitch) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const int two = store->CreateNewUser();
  store->SetPlayerNameForUserId(two, "Léa");
  testsupport::WriteFile(SaveFile(two), "not a save file");
  // A copy from an earlier damage already has the first name, so the store has to find the next
  // free one.
  testsupport::WriteFile(SaveFile(two).string() + ".bad", "an older copy");
  // No good record to go back to (a damaged file with its backup is restored, below).
  fs::remove(SaveFile(two).string() + FileManager::kBackupSuffix);

  // A by-id setter does not write over a file that may still be recovered.
  store->SetPlayerNameForUserId(two, "Tom");
  EXPECT_EQ(testsupport::ReadFile(SaveFile(two)), "not a save file");
  // Readers get a default record.
  EXPECT_EQ(store->GetDifficultyLevel(two), PreferencesDifficultyLevel::Easy);
  // Easy and an empty language are the values of a record nobody has initialised. A profile that
  // was really started has Medium and fr, as the checks after the switch show, so the two cases
  // can be told apart.
  EXPECT_EQ(store->GetLanguageForName(two), "");

  plat::LogCapture log;
  const SaveGame* active = store->currentSaveGame.get();
  store->ChangeCurrentUser(two);
  // Copies are numbered: the older one is never replaced.
  EXPECT_EQ(testsupport::ReadFile(SaveFile(two).string() + ".bad"), "an older copy");
  // The first free name is taken: .bad exists, so the damaged bytes go to .bad.2, unchanged and
  // open to a later rescue.
  EXPECT_EQ(testsupport::ReadFile(SaveFile(two).string() + ".bad.2"), "not a save file");
  EXPECT_TRUE(log.Contains(".save.bad.2"));
  EXPECT_EQ(store->currentSaveGame.get(), active);
  const SaveGamePtr file = FromFile(two);
  ASSERT_NE(file, nullptr);
  // The new record must be complete in memory and on disk. It has the id of the profile switched
  // to and the device's own language and difficulty, not the bare defaults seen above.
  for (const SaveGame* record : {store->currentSaveGame.get(), file.get()}) {
    EXPECT_EQ(record->userId, two);
    EXPECT_EQ(record->languageForInstruction, "fr");
    EXPECT_EQ(*record->languageOrderForName, kFrenchOrder);
    EXPECT_EQ(record->difficultyLevel, PreferencesDifficultyLevel::Medium);
    EXPECT_EQ(record->playerName, "");  // what the lost file held is gone
  }

  // A missing file is started again too, with nothing kept aside.
  fs::remove(SaveFile(1));
  store->ChangeCurrentUser(1);
  EXPECT_NE(FromFile(1), nullptr);
  // There were no bytes to keep, so no copy may appear. A .bad file means that something was
  // damaged, not that a file was missing.
  EXPECT_FALSE(fs::exists(SaveFile(1).string() + ".bad"));
  EXPECT_EQ(store->GetLanguageForInstruction(0), "fr");

  // A third damage goes to the next number.
  store->ChangeCurrentUser(1);
  // Profile 1 is the active one while this file is damaged, so the switch that follows has to read
  // the damaged bytes from disk.
  testsupport::WriteFile(SaveFile(two), "damaged again");
  store->ChangeCurrentUser(two);
  EXPECT_EQ(testsupport::ReadFile(SaveFile(two).string() + ".bad.2"), "not a save file");
  EXPECT_EQ(testsupport::ReadFile(SaveFile(two).string() + ".bad.3"), "damaged again");

  // Deleting the profile takes every kept copy with it, and only those.
  testsupport::WriteFile(SaveFile(two).string() + ".bad.x", "not a copy of ours");
  store->DeleteUser(two);
  for (const char* copy : {".bad", ".bad.2", ".bad.3"}) EXPECT_FALSE(fs::exists(SaveFile(two).string() + copy)) << copy;
  EXPECT_TRUE(fs::exists(SaveFile(two).string() + ".bad.x"));
}

// A reset has to clear the live record, the save file and the snapshots folder together, but leave
// the sounds folder. The profile is made active first so that the live record is covered too.
TEST_F(PreferencesTest, ResetEmptiesTheAlbumButKeepsTheRecordedVoices) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const int two = store->CreateNewUser();
  store->ChangeCurrentUser(two);
  auto photo = std::make_shared<SavePhoto>();
  photo->id = store->GetNextIdPhoto();
  store->AddPhoto(photo, GameWorldID::dino);
  store->SetPlayerNameForUserId(two, "Léa");
  testsupport::WriteFile(UserFolder(two) / "snapshots" / "photo_1.jpg", "jpeg");
  // The voice file gets its name from the same helper the game uses, so the test looks at a name a
  // real recording would have.
  const fs::path voice =
      UserFolder(two) / "sounds" / AlbumRecordedAudioUtils::GetRecordedAudioName(CibleDefinitionID::dino_trex, true);
  testsupport::WriteFile(voice, "wav");

  store->ResetUserGameForUserId(two);
  const SaveGamePtr file = FromFile(two);
  ASSERT_NE(file, nullptr);
  for (const SaveGame* record : {store->currentSaveGame.get(), file.get()}) {
    // No entry left (a world's list a screen may hold stays in the table, emptied).
    for (const auto& [world, list] : *record->albumPhotos) EXPECT_TRUE(list->empty()) << ToString(world);
    EXPECT_EQ(record->lastPhotoId, 0);
    EXPECT_EQ(record->playerName, "");
    EXPECT_EQ(record->difficultyLevel, PreferencesDifficultyLevel::Medium);
  }
  EXPECT_TRUE(fs::is_directory(UserFolder(two) / "snapshots"));
  // The folder itself stays and only its contents go.
  EXPECT_TRUE(fs::is_empty(UserFolder(two) / "snapshots"));
  EXPECT_TRUE(fs::exists(voice));
  // Numbering starts again at 1 because both sources agree: the count in the record is 0 and
  // photo_1.jpg is gone. Had the photo file survived, the next id would be 2.
  EXPECT_EQ(store->GetNextIdPhoto(), 1);
}

TEST_F(PreferencesTest, QualityDefaultsAtTheirBoundaries) {
  struct Case {
    int tier;
    bool lowMemory;
    float w, h;
    // The three numbers in each case are the game, photo and video quality, in that order.
    PreferencesManagerBase::QualityDefaults expected;
  };
  // On tier 3 a long side of 1920 gives 6, 2, 1, while 1919 drops to 5, 0, 0. Portrait 1080x1920
  // gives the same as landscape, so the longer side counts. Tiers 1 and 2 with such a screen keep
  // photo 2 and video 1 but get game quality 5. Low memory overrides the rest: even tier 3 at 2400
  // wide gets 5, 0, 0.
  const Case cases[] = {
      {3, false, 2400, 1080, {6, 2, 1}}, {3, false, 1920, 1080, {6, 2, 1}}, {3, false, 1080, 1920, {6, 2, 1}},
      {3, false, 1919, 1080, {5, 0, 0}}, {2, false, 1920, 1200, {5, 2, 1}}, {1, false, 2560, 1600, {5, 2, 1}},
      {3, true, 2400, 1080, {5, 0, 0}},  {2, true, 1920, 1080, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto got = PreferencesManagerBase::QualityDefaultsFor(c.tier, c.lowMemory, {c.w, c.h});
    // Names the failing row, for example "3 0 1919x1080", since every row runs through the same
    // three checks.
    const std::string what = std::to_string(c.tier) + " " + std::to_string(c.lowMemory) + " " +
                             std::to_string(static_cast<int>(c.w)) + "x" + std::to_string(static_cast<int>(c.h));
    EXPECT_EQ(got.gameQuality, c.expected.gameQuality) << what;
    EXPECT_EQ(got.photoQuality, c.expected.photoQuality) << what;
    EXPECT_EQ(got.videoQuality, c.expected.videoQuality) << what;
  }
}

TEST_F(PreferencesTest, ANewProfileKeepsTheDeviceQualityInItsFile) {
  // Memory at start-up decides: 1000 MB is not low, 999 MB is.
  struct Case {
    int memoryMB;
    int game, photo, video;
  };
  // The tier and the screen stay the same in all four cases, so a difference in quality can only
  // come from the memory size: 1000 gives 6, 2, 1 and 999 gives 5, 0, 0.
  for (const Case& c : {Case{4096, 6, 2, 1}, Case{1000, 6, 2, 1}, Case{999, 5, 0, 0}, Case{900, 5, 0, 0}}) {
    // A fresh installation each time.
    _rt.reset();
    // The runtime was ended just above, so no store of the previous case is alive while its files
    // are taken away.
    fs::remove_all(Data());
    fs::create_directories(Data());
    fs::remove(_dir.Path() / "prefs.json");
    // The storage path is set again once the file is gone, so that keys from the previous case do
    // not make this launch look like a later one.
    plat::PlayerPrefs::SetStoragePath((_dir.Path() / "prefs.json").string());
    plat::DeviceInfo device = prefstest::Tablet();
    device.systemMemorySizeMB = c.memoryMB;
    // Must come before Launch, because the store decides at start-up whether the device is low on
    // memory.
    plat::Device::Set(device);
    PreferencesManager* store = Launch();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->isLowMemoryDevice, c.memoryMB < 1000);
    const int id = store->CreateNewUser();
    // Creating a profile does not switch to it, so its quality is read from its file and not from
    // the live record.
    const SaveGamePtr file = FromFile(id);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->gameQuality, c.game) << c.memoryMB;
    EXPECT_EQ(file->photoQuality, c.photo) << c.memoryMB;
    EXPECT_EQ(file->videoQuality, c.video) << c.memoryMB;
    EXPECT_TRUE(PreferencesManager::IsAutoFPS());
  }
}

TEST_F(PreferencesTest, StartUpCapturesTheFrameSettingsThatTheResetRestores) {
  // Both values are set before the launch, as start-up is when the store takes note of them. They
  // are then changed to 2 and 30, and the reset has to bring back 0 and 60. Equal values before
  // and after would prove nothing.
  plat::QualitySettings::SetVSyncCount(0);
  plat::QualitySettings::SetTargetFrameRate(60);
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->originalScreenSize.x, 2400);
  EXPECT_EQ(store->originalScreenSize.y, 1080);
  plat::QualitySettings::SetVSyncCount(2);
  plat::QualitySettings::SetTargetFrameRate(30);
  store->ResetVsyncCountAndTargetFrameRate();
  EXPECT_EQ(plat::QualitySettings::VSyncCount(), 0);
  EXPECT_EQ(plat::QualitySettings::TargetFrameRate(), 60);
}

TEST_F(PreferencesTest, AppWideKeysAndTheirDefaults) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  // Getters that store their default on first read.
  struct Stored {
    const char* key;
    bool (*get)();
    int stored;
  };
  // Each row has a key, its static getter and the default that getter writes. Plain function
  // pointers are enough because the getters need no object.
  const Stored stored[] = {
      {"isNeedAskForRate", &PreferencesManager::IsNeedAskForRate, 1},
      {"isNeedAskForRateBySDK", &PreferencesManager::IsNeedAskForRateBySDK, 0},
      {"isVideoAvailable", &PreferencesManager::IsVideoAvailable, 0},
      {"IsAllMissionsUnlockedForDebug", &PreferencesManager::IsAllMissionsUnlockedForDebug, 0},
      {"isToujoursJouerMissionCommePremiereFoisForDebug",
       &PreferencesManager::IsToujoursJouerMissionCommePremiereFoisForDebug, 0},
  };
  for (const Stored& s : stored) {
    // The key must be absent first, otherwise the value read afterwards might come from start-up
    // and not from the getter.
    EXPECT_FALSE(PlayerPrefs::HasKey(s.key)) << s.key;
    EXPECT_EQ(s.get(), s.stored == 1) << s.key;
    EXPECT_EQ(PlayerPrefs::GetInt(s.key, -1), s.stored) << s.key;
  }
  // The first launch stored 0 for the privacy notice; absent, it is due and stored.
  EXPECT_FALSE(PreferencesManager::IsNeedDisplayPrivacy());
  PlayerPrefs::DeleteKey("isNeedDisplayPrivacy");
  // The answer for a missing key is the opposite of what the first launch stored, and it is
  // written down as 1, so the next read gives the same answer.
  EXPECT_TRUE(PreferencesManager::IsNeedDisplayPrivacy());
  EXPECT_EQ(PlayerPrefs::GetInt("isNeedDisplayPrivacy", -1), 1);

  // The rating threshold is initialised once only.
  EXPECT_EQ(store->GetNumMissionForNextAskForRate(), 0);
  PreferencesManager::InitNumMissionForNextAskForRate(10);
  // The second call must have no effect. If it replaced the value, a threshold already set would
  // move each time the call is repeated.
  PreferencesManager::InitNumMissionForNextAskForRate(25);
  EXPECT_EQ(store->GetNumMissionForNextAskForRate(), 10);

  // 1 and 2 both read back as available and 0 as not available, so the stored number is more than
  // a yes or no and must not be compared with 1 alone.
  PreferencesManager::SetGamesAvailabilityOnStore(1, 0, 2, 0);
  EXPECT_TRUE(PreferencesManager::isGamesAvailableOnStore(GameID::animal));
  EXPECT_FALSE(PreferencesManager::isGamesAvailableOnStore(GameID::dino));
  EXPECT_TRUE(PreferencesManager::isGamesAvailableOnStore(GameID::conte));
  EXPECT_FALSE(PreferencesManager::isGamesAvailableOnStore(GameID::marovek));
  EXPECT_TRUE(store->IsAdsAuthorized());
  EXPECT_FALSE(store->GetAppIDiOS().empty());
}

TEST_F(PreferencesTest, OtherAppsPackageIdsAndLaunches) {
  struct Url {
    GameID game;
    bool full;
    const char* id;
  };
  // The full edition adds "full" to the id of the lite one. The last two rows have no package name
  // of their own and give the bare prefix, whether full is asked for or not.
  for (const Url& u : {Url{GameID::animal, false, "com.orvane.brisko2animal"},
                       Url{GameID::dino, true, "com.orvane.brisko2dinofull"},
                       Url{GameID::conte, true, "com.orvane.brisko2contefull"},
                       Url{GameID::pet, false, "com.orvane.brisko2pet"},
                       Url{GameID::marovek, true, "com.orvane."}, Url{GameID::None, false, "com.orvane."}}) {
    EXPECT_EQ(PreferencesManager::GetExternalGameUrl(u.game, u.full), u.id);
  }

  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  plat::OtherApps::InstallFake("com.orvane.brisko2petfull");
  plat::OtherApps::InstallFake("com.orvane.brisko2pet");
  plat::OtherApps::InstallFake("com.orvane.brisko2conte");
  // The apps were installed after start-up had already looked, so the flags are out of date until
  // this call looks again.
  store->CheckOtherGames();
  GameStateManager* state = GameStateManager::Instance();
  EXPECT_TRUE(state->isGamePetFullInstalled && state->isGamePetLiteInstalled && state->isGameConteLiteInstalled);
  EXPECT_FALSE(state->isGameConteFullInstalled || state->isGameDinoFullInstalled || state->isGameDinoLiteInstalled);

  plat::LogCapture log;
  // The three calls take the three paths: pet has both editions and the full one wins, conte has
  // only the lite one and that is opened, and animal has neither, so nothing is launched and a
  // line is logged.
  store->OpenOtherGame(GameID::pet);
  store->OpenOtherGame(GameID::conte);
  store->OpenOtherGame(GameID::animal);
  EXPECT_EQ(plat::OtherApps::Launched().count("com.orvane.brisko2petfull"), 1u);
  EXPECT_EQ(plat::OtherApps::Launched().count("com.orvane.brisko2pet"), 0u);
  EXPECT_EQ(plat::OtherApps::Launched().count("com.orvane.brisko2conte"), 1u);
  EXPECT_TRUE(log.Contains("OpenOtherGame impossible: animal"));

  struct Letter {
    GameWorldID world;
    const char* letter;
  };
  // The letter follows the number in the module's name: deux gives b, trois c, quatre d. A first
  // module, such as dino or pet, gives a.
  for (const Letter& l : {Letter{GameWorldID::dino, "a"}, Letter{GameWorldID::petdeux, "b"},
                          Letter{GameWorldID::pettrois, "c"}, Letter{GameWorldID::petquatre, "d"},
                          Letter{GameWorldID::pet, "a"}}) {
    EXPECT_EQ(PreferencesManager::GetLettreEnfantSelonModule(l.world), l.letter);
  }
}

TEST_F(PreferencesTest, AReleaseBuildLogsNothingWhileTheStoreLives) {
  plat::DeviceInfo release = prefstest::Tablet();
  release.isDebugBuild = false;
  plat::Device::Set(release);
  // Logging must be on beforehand, otherwise the check after the launch could pass without the
  // store having done anything.
  ASSERT_TRUE(plat::Log::IsEnabled());
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(plat::Log::IsEnabled());
  // Ending the runtime ends the store, which has to put logging back on. The switch is shared by
  // the whole process, so leaving it off would make the log checks of later tests fail.
  _rt.reset();
  EXPECT_TRUE(plat::Log::IsEnabled());
}

TEST_F(PreferencesTest, TheInstructionLanguageWithoutAStoreIsTheStandIn) {
  EXPECT_EQ(PreferencesManager::GetLanguageForInstruction(0), PreferencesManager::languageForInstructionStandIn);
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(PreferencesManager::GetLanguageForInstruction(0), "fr");
}

// ---- damaged keys and files ---------------------------------------------------------------

// Three profiles named "Ana", "Ben", "Cleo", profile 1 active, then what the key-value file
// holds as text, so that cases can damage it and put it back.
class DamagedPreferencesTest : public PreferencesTest {
 protected:
  // Seeds the folder by a real launch instead of hand-made files, so that the cases damage exactly
  // what the store writes.
  void SetUp() override {
    PreferencesTest::SetUp();
    PreferencesManager* store = Launch();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->CreateNewUser(), 2);
    ASSERT_EQ(store->CreateNewUser(), 3);
    const char* names[] = {"Ana", "Ben", "Cleo"};
    for (int id = 1; id <= 3; ++id) store->SetPlayerNameForUserId(id, names[id - 1]);
    // The run is ended before the files are read, so the texts kept here are the final ones. Read
    // earlier, they could miss what is written on the way out.
    _rt.reset();
    _prefs = testsupport::ReadFile(PrefsFile());
    ASSERT_FALSE(_prefs.empty());
    for (int id = 1; id <= 3; ++id) _saves[id] = testsupport::ReadFile(SaveFile(id));
  }
  fs::path PrefsFile() const { return _dir.Path() / "prefs.json"; }
  // The key-value file as seeded, with one key changed (a null value removes it).
  void WritePrefs(const std::string& key, const nlohmann::json& value) {
    // The change is made on the seeded text and not on the file as it stands, so two calls do not
    // add up and each case has exactly one wrong key.
    nlohmann::json json = nlohmann::json::parse(_prefs);
    if (value.is_null()) {
      json.erase(key);
    } else {
      json[key] = value;
    }
    testsupport::WriteFile(PrefsFile(), json.dump());
  }
  // Back to the seeded folder: no profile beyond 3, no kept copy, the seeded files.
  void Restore() {
    // Ended first, so that a store still running cannot write into the folder while it is being
    // put back.
    _rt.reset();
    // The entries are copied into a vector before the loop, because it removes files and what a
    // directory iterator does about entries removed during the walk is unspecified.
    for (const auto& entry : std::vector<fs::directory_entry>(fs::directory_iterator(Data()), {})) {
      const std::string name = entry.path().filename().string();
      // Anything but the six seeded names goes, including the .bak and .sum files beside the
      // saves. Each case thus starts with the save files alone and nothing to restore them from.
      if (name != "user_1.save" && name != "user_2.save" && name != "user_3.save" && name != "user_1" &&
          name != "user_2" && name != "user_3")
        fs::remove_all(entry.path());
    }
    for (int id = 1; id <= 3; ++id) testsupport::WriteFile(SaveFile(id), _saves[id]);
    for (const auto& entry : std::vector<fs::directory_entry>(fs::directory_iterator(_dir.Path()), {})) {
      // The prefix also catches the copies made from this file, such as prefs.json.bad, so one
      // case's copy cannot satisfy the check of the next.
      if (entry.path().filename().string().rfind("prefs.json", 0) == 0) fs::remove_all(entry.path());
    }
    testsupport::WriteFile(PrefsFile(), _prefs);
  }
  // Every seeded profile still holds its name; the inactive ones are untouched to the byte.
  void ExpectProfilesIntact(int active, const std::string& what) {
    const char* names[] = {"Ana", "Ben", "Cleo"};
    // The active profile is saved again at start-up with a higher launch count, so only its name
    // is compared. The others must match byte for byte, which also shows that start-up did not
    // rewrite them.
    for (int id = 1; id <= 3; ++id) {
      const SaveGamePtr file = FromFile(id);
      // A failed ASSERT leaves only this helper, and the calling test goes on with its next case.
      ASSERT_NE(file, nullptr) << what << ": profile " << id;
      EXPECT_EQ(file->playerName, names[id - 1]) << what << ": profile " << id;
      if (id != active) {
        EXPECT_EQ(testsupport::ReadFile(SaveFile(id)), _saves[id]) << what << ": profile " << id;
      }
    }
  }

  std::string _prefs;
  std::map<int, std::string> _saves;
};

// However lastUserId is lost or wrong, the highest id found on disk must win. With profiles 1 to 3
// present, each case has to give 4.
TEST_F(DamagedPreferencesTest, ANewProfileNeverTakesTheIdOfAProfileOnDisk) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    int active;                      // the profile start-up opens
    int nextId;                      // what CreateNewUser gives after start-up
    // A null pointer means that no copy may exist. An empty string means that a copy must exist
    // and be empty, which is the case of the empty preference file.
    const char* keptAside = nullptr;  // what the key-value file's ".bad" copy holds
  };
  // JSON cut off in the middle of a key. It is a named string because one case keeps a pointer to
  // its characters, so it has to outlive the table.
  const std::string damaged = R"({"lastUserId": 3, "curr)";
  // Believing the stored number would hand out a used id in several of these cases: 1 leads to 2,
  // and 0 leads to 1. The value 4294967297 is 2^32 + 1; cut to 32 bits it reads 1 and also leads
  // to 2. The one near the limit would use up the ids at once, so it is ignored in favour of the
  // files.
  const std::vector<Case> cases = {
      {"lastUserId missing", [&] { WritePrefs("lastUserId", nullptr); }, 1, 4},
      {"lastUserId mistyped", [&] { WritePrefs("lastUserId", "3"); }, 1, 4},
      {"lastUserId zero", [&] { WritePrefs("lastUserId", 0); }, 1, 4},
      {"lastUserId negative", [&] { WritePrefs("lastUserId", -2); }, 1, 4},
      {"lastUserId behind the files", [&] { WritePrefs("lastUserId", 1); }, 1, 4},
      {"lastUserId near the int32 limit", [&] { WritePrefs("lastUserId", 2147483646); }, 1, 4},
      {"lastUserId beyond 32 bits", [&] { WritePrefs("lastUserId", 4294967297LL); }, 1, 4},
      // No key-value store: the profiles on disk are adopted and the lowest opens; none is made.
      {"preference file lost", [&] { fs::remove(PrefsFile()); }, 1, 4},
      {"preference file damaged", [&] { testsupport::WriteFile(PrefsFile(), damaged); }, 1, 4, damaged.c_str()},
      {"preference file empty", [&] { testsupport::WriteFile(PrefsFile(), ""); }, 1, 4, ""},
  };
  for (const Case& c : cases) {
    Restore();
    c.damage();
    PreferencesManager* store = Launch();
    ASSERT_NE(store, nullptr) << c.what;
    EXPECT_EQ(store->currentUserId, c.active) << c.what;
    EXPECT_EQ(store->CreateNewUser(), c.nextId) << c.what;
    std::vector<int32_t> listed = {1, 2, 3};
    // Extends the expected list to the new id. With nextId at 4 it adds just 4, giving 1, 2, 3, 4.
    for (int id = 4; id <= c.nextId; ++id) listed.push_back(id);
    EXPECT_EQ(store->GetUsersList(), listed) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("lastUserId", -1), c.nextId) << c.what;
    ExpectProfilesIntact(c.active, c.what);
    // Works in both directions: a copy must exist when one is expected, and must be absent when
    // only a single key was wrong or the file was gone.
    EXPECT_EQ(fs::exists(PrefsFile().string() + ".bad"), c.keptAside != nullptr) << c.what;
    if (c.keptAside) {
      EXPECT_EQ(testsupport::ReadFile(PrefsFile().string() + ".bad"), c.keptAside) << c.what;
    }
  }
}

TEST_F(DamagedPreferencesTest, StartUpOpensTheLowestProfileWhenTheStoredOneHasNoFile) {
  struct Case {
    const char* what;
    nlohmann::json current;  // null: no key
    int active;
  };
  const std::vector<Case> cases = {
      {"missing", nullptr, 1},       {"zero", 0, 1}, {"negative", -3, 1}, {"no such profile", 9, 1},
      {"beyond 32 bits", 4294967298LL, 1},  // cut to 32 bits it would read 2
      {"mistyped", "2", 1},
  };
  for (const Case& c : cases) {
    Restore();
    WritePrefs("currentUserId", c.current);
    plat::LogCapture log;
    PreferencesManager* store = Launch();
    ASSERT_NE(store, nullptr) << c.what;
    EXPECT_EQ(store->currentUserId, c.active) << c.what;
    EXPECT_EQ(store->GetPlayerName(0), "Ana") << c.what;
    EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, 2, 3})) << c.what;
    // Opening an id without a file must not create that profile. The check uses 9 because one of
    // the cases stores that number.
    EXPECT_FALSE(fs::exists(SaveFile(9))) << c.what;
    // The corrected id is written back, so the next launch does not have to make the same choice
    // again.
    EXPECT_EQ(PlayerPrefs::GetInt("currentUserId", -1), 1) << c.what;
    // The active profile saves again: one more launch in its file.
    EXPECT_EQ(FromFile(1)->numberOfAppLaunch, 2) << c.what;
    EXPECT_FALSE(log.Contains("no active profile, nothing saved")) << c.what;
    ExpectProfilesIntact(1, c.what);
  }
}

// The opposite of a stored id without a file: 5 is beyond the stored count, but its file exists,
// so it is opened and the count is raised to match. Treating 5 as invalid would open another
// profile or start this one again.
TEST_F(DamagedPreferencesTest, AStoredProfileAboveLastUserIdIsListedAndNeverReset) {
  fs::copy_file(SaveFile(3), SaveFile(5));
  WritePrefs("currentUserId", 5);  // "lastUserId" stays 3
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->currentUserId, 5);
  EXPECT_EQ(store->GetPlayerName(0), "Cleo");
  EXPECT_EQ(store->lastUserId, 5);
  // Id 4 lies below the raised count but has no file, so it is not listed.
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, 2, 3, 5}));
  EXPECT_EQ(store->CreateNewUser(), 6);
  EXPECT_EQ(FromFile(5)->playerName, "Cleo");
}

TEST_F(DamagedPreferencesTest, ProfileIdsAreBoundedAndOnlyTheFilesPresentAreListed) {
  // Names that are no profile of ours are left alone and never listed.
  for (const char* stray : {"user_2147483647.save", "user_007.save", "user_x.save", "user_4.saved"})
    testsupport::WriteFile(Data() / stray, "stray");
  // This is the largest int32, so adding one to it would overflow. One of the stray files has the
  // same number in its name, and neither may push the count up: it falls back to 3, the highest
  // real profile.
  WritePrefs("lastUserId", 2147483647);
  plat::LogCapture log;
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->lastUserId, 3);
  EXPECT_TRUE(log.Contains("lastUserId 2147483647"));
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(store->CreateNewUser(), 4);

  // Once the ids run out, the lowest id with nothing on disk is taken, never a used one.
  store->lastUserId = PreferencesManagerBase::kMaxUserId;
  // With the count at its maximum, ids 1, 3 and 4 are taken by profiles. Freeing 2 here and
  // leaving a folder for 5 means the search has to give 2 first and then skip 3, 4 and 5 to reach
  // 6.
  store->DeleteUser(2);
  fs::create_directories(UserFolder(5));  // a folder left behind keeps its id taken
  EXPECT_EQ(store->CreateNewUser(), 2);
  EXPECT_EQ(store->CreateNewUser(), 6);
  // The count stays at the maximum. Setting it back to the id just given would lead to 7 next, and
  // from there on to ids already in use.
  EXPECT_EQ(store->lastUserId, PreferencesManagerBase::kMaxUserId);
  EXPECT_EQ(testsupport::ReadFile(SaveFile(3)), _saves[3]);
}

TEST_F(DamagedPreferencesTest, AProfileWhoseFileCannotBeWrittenStillHasAnInitialisedRecord) {
  // A folder in place of profile 2's save file: nothing can be written there.
  fs::remove(SaveFile(2));
  fs::create_directories(SaveFile(2));
  // Something inside keeps the folder from being removed or replaced by a file, so the save is
  // sure to fail. It also shows afterwards that the store destroyed nothing to make room.
  testsupport::WriteFile(SaveFile(2) / "inside", "kept");
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  plat::LogCapture log;
  // Neither reading nor writing can work here. The record must be initialised in memory before the
  // save is tried and must keep its values when the save fails, otherwise the player would be in a
  // profile with no language.
  store->ChangeCurrentUser(2);
  const SaveGame& record = *store->currentSaveGame;
  EXPECT_EQ(record.userId, 2);
  EXPECT_EQ(record.languageForInstruction, "fr");
  EXPECT_EQ(record.bakLanguageForInstruction, "en");
  EXPECT_EQ(*record.languageOrderForName, kFrenchOrder);
  EXPECT_EQ(record.difficultyLevel, PreferencesDifficultyLevel::Medium);
  EXPECT_EQ(record.gameQuality, 6);
  EXPECT_TRUE(log.Contains("FileManager.Save: Failed to save '"));
  EXPECT_EQ(testsupport::ReadFile(SaveFile(2) / "inside"), "kept");
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "fr");
}

TEST_F(PreferencesTest, SavingTheActiveProfileByIdKeepsTheListsScreensHold) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  // These are the shared lists a screen would keep while it is open. Their addresses are compared
  // after the save and again after the reset.
  const SavePhotoListPtr album = store->GetPhotoListForWorld(GameWorldID::dino);
  const CibleListPtr found = store->GetUnlockedTargetsList();
  const StringListPtr order = store->GetLanguageOrderForName(0);

  SaveGamePtr record = store->LoadSaveGameForUserId(1);
  auto photo = std::make_shared<SavePhoto>();
  photo->id = 1;
  // The record gets an entirely new album list. The store has to copy its contents into the list
  // already held, because taking over the new pointer would leave the screen looking at a list
  // nobody saves.
  record->albumPhotos->Set(GameWorldID::dino, std::make_shared<SavePhotoList>(SavePhotoList{photo}));
  record->unlockedTargetsList->push_back(CibleDefinitionID::dino_trex);
  record->playerName = "Léa";
  store->SaveSaveGameForUserId(1, *record);
  // Compares the pointers and not the contents: it must be the same list object. The next lines
  // check what is in it.
  EXPECT_EQ(store->GetPhotoListForWorld(GameWorldID::dino), album);
  ASSERT_EQ(album->size(), 1u);
  EXPECT_EQ(album->front()->id, 1);
  EXPECT_EQ(store->GetUnlockedTargetsList(), found);
  EXPECT_EQ(*found, CibleList{CibleDefinitionID::dino_trex});
  EXPECT_EQ(store->GetLanguageOrderForName(0), order);
  EXPECT_EQ(store->GetPlayerName(0), "Léa");

  // A reset of the active profile empties the held list; what a screen puts in it is saved.
  store->ResetUserGameForUserId(1);
  EXPECT_EQ(store->GetPhotoListForWorld(GameWorldID::dino), album);
  EXPECT_TRUE(album->empty());
  auto later = std::make_shared<SavePhoto>();
  later->id = store->GetNextIdPhoto();
  // The photo goes straight into the held list, without AddPhoto. It reaches the file only if the
  // reset emptied this list in place and left it attached to the record.
  album->push_back(later);
  store->SavePreferences();
  const SaveGamePtr file = FromFile(1);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->albumPhotos->Get(GameWorldID::dino, nullptr)->size(), 1u);
  EXPECT_EQ(file->playerName, "");
  EXPECT_TRUE(file->unlockedTargetsList->empty());
}

// ---- usage statistics ----------------------------------------------------------------------

// Records what the store reports.
class ProbeSink : public UsageStatisticsSink {
 public:
  // Each call is noted as its kind and its world in one shared list, so a single comparison covers
  // which calls were made, how often and in what order.
  void AddAnimalToWorld(GameWorldID world) override { calls.push_back("animal " + std::string(ToString(world))); }
  void AddPhotoQuizToWorld(GameWorldID world) override { calls.push_back("quiz " + std::string(ToString(world))); }
  void AddVideoToWorld(GameWorldID world) override { calls.push_back("video " + std::string(ToString(world))); }
  // One field is enough to tell the sink's part of the form from what the store adds itself.
  plat::FormFields GetStatsForServer() override { return {{"probe", "1"}}; }
  std::vector<std::string> calls;
};

TEST_F(PreferencesTest, TheStoreReachesTheStatisticsOnlyThroughTheInstalledSink) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  auto probe = std::make_shared<ProbeSink>();
  PreferencesManagerBase::SetUsageStatistics(probe);
  store->AddPhotoQuiz(CibleDefinitionID::dino_trex, 2, GameWorldID::dino);
  store->AddPhotoVideo(CibleDefinitionID::dino_trex, 1, GameWorldID::dinodeux);
  store->AddUnlockedTarget(CibleDefinitionID::dino_trex);
  // Unlocking a target is given no world, so it is reported with None. The photo calls pass on the
  // world they were given.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"quiz dino", "video dinodeux", "animal None"}));
  plat::FormFields form = PreferencesManager::GetParamsOnlineForm();
  ASSERT_EQ(form.size(), 2u);
  EXPECT_EQ(form[0].name, "probe");
  // The sink's fields come first and the store adds its own after them, which makes two here and
  // one when no sink is installed.
  EXPECT_EQ(form[1].name, "userid");

  // None installed: nothing is counted, the form only has the install id.
  PreferencesManagerBase::SetUsageStatistics(nullptr);
  // Must work with no sink at all. The old probe still holds its three calls, so a store that had
  // kept hold of it would show up as a fourth.
  store->AddPhotoQuiz(CibleDefinitionID::dino_stegosaurus, 3, GameWorldID::dino);
  EXPECT_EQ(probe->calls.size(), 3u);
  EXPECT_EQ(PreferencesManager::GetParamsOnlineForm().size(), 1u);

  // The store's sources name no statistics header: the two never include each other.
  for (const auto& entry : fs::directory_iterator(fs::path(SAFARI_CONTENT_DIR).parent_path() / "profiles")) {
    // The folder iterator throws if the folder does not exist, so a wrong path fails the test
    // instead of letting it pass with nothing read.
    EXPECT_EQ(testsupport::ReadFile(entry.path()).find("services/statistics_usage_manager.h"), std::string::npos)
        << entry.path();
  }
}


// ---- read errors, kills and lost keys ------------------------------------------------------

namespace reliability {

// Profile 1 with two photos in its album and their files in its snapshots folder.
void TakeTwoPhotos(PreferencesManager& store, const fs::path& snapshots) {
  for (int n = 0; n < 2; ++n) {
    auto photo = std::make_shared<SavePhoto>();
    // The id is taken before the file is written, as in real use. The store also looks at the
    // files in the folder, so writing first would change the number it gives.
    photo->id = store.GetNextIdPhoto();
    // The text contains the id, so a photo written over by a later one can be recognised from its
    // contents.
    testsupport::WriteFile(snapshots / ("photo_" + std::to_string(photo->id) + ".jpg"), "photo " + std::to_string(photo->id));
    store.AddPhoto(photo, GameWorldID::dino);
  }
}

}  // namespace reliability

// An error while reading says nothing about the bytes in the file. Such a file must not be moved
// aside as damaged or replaced by a new record, and new photos must not take the numbers of those
// already there.
TEST_F(PreferencesTest, AReadErrorAtStartIsNoDamagedFileAndNoPhotoIsWrittenOver) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const fs::path snapshots = UserFolder(1) / "snapshots";
  reliability::TakeTwoPhotos(*store, snapshots);
  store->SavePreferences();

  struct Case {
    plat::FileOp op;
    int error;
    bool persistent;
  };
  // Each kind of operation fails once and then for good. After a single failure the profile must
  // still load within the same launch; with a lasting one the run goes on without it.
  for (const Case& c : {Case{plat::FileOp::Open, EIO, false}, Case{plat::FileOp::Read, EMFILE, false},
                        Case{plat::FileOp::Open, EMFILE, true}, Case{plat::FileOp::Read, EIO, true}}) {
    // Taken before the fault is set, and again in every pass, because each launch that works
    // changes the launch count in the file.
    const std::string saved = testsupport::ReadFile(SaveFile(1));
    plat::FailFileOp(c.op, "user_1.save", 1, c.error, c.persistent);
    plat::LogCapture log;
    store = Launch();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(fs::exists(SaveFile(1).string() + ".bad")) << c.error << c.persistent;
    if (!c.persistent) {
      EXPECT_EQ(store->currentSaveGame->lastPhotoId, 2);
      EXPECT_EQ(store->GetPhotoListForWorld(GameWorldID::dino)->size(), 2u);
    } else {
      EXPECT_TRUE(log.Contains("cannot be read now; it is left as it is"));
      // The run goes on (languages set) and its next photo comes after the files on disk.
      EXPECT_EQ(store->currentSaveGame->languageForInstruction, "fr");
      // The record in memory knows of no photo, yet photo_1 and photo_2 are on disk, so the next
      // number is 3. Counting from the record alone would give 1 and the new picture would replace
      // an old one.
      EXPECT_EQ(store->GetNextIdPhoto(), 3);
      store->SavePreferences();
      EXPECT_TRUE(testsupport::ReadFile(SaveFile(1)) == saved) << "never written over";
    }
    // Faults apply to the whole process, so they are removed before the next pass launches the
    // app.
    plat::ClearFileFaults();
  }
  EXPECT_EQ(testsupport::ReadFile(snapshots / "photo_1.jpg"), "photo 1");
  EXPECT_EQ(testsupport::ReadFile(snapshots / "photo_2.jpg"), "photo 2");
  // Readable again: the profile is all there.
  store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->currentSaveGame->lastPhotoId, 2);
  EXPECT_EQ(store->GetPhotoListForWorld(GameWorldID::dino)->size(), 2u);
}

TEST_F(PreferencesTest, APhotoIdComesAfterThePhotosOnDiskWhenTheRecordLostItsCount) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const fs::path snapshots = UserFolder(1) / "snapshots";
  testsupport::WriteFile(snapshots / "photo_4.jpg", "four");
  testsupport::WriteFile(snapshots / "thumb_photo_7.jpg", "seven");
  testsupport::WriteFile(snapshots / "photo_x.jpg", "not a photo id");
  EXPECT_EQ(store->currentSaveGame->lastPhotoId, 0);
  // The highest number in the folder counts, whichever kind of file has it: thumb_photo_7 beats
  // photo_4 and gives 8. The name without a number is skipped.
  EXPECT_EQ(store->GetNextIdPhoto(), 8);
  // No file was written for 8, so the step to 9 shows that the record's own count moves on with
  // each id given.
  EXPECT_EQ(store->GetNextIdPhoto(), 9);
}

// Moves the point of the kill forward by one operation at a time, until a first launch gets
// through without reaching it. That covers each moment at which files are half made, without
// having to know how many there are.
TEST_F(PreferencesTest, AKillAnywhereInTheFirstLaunchLeavesAProfileThatSpeaks) {
  // Each child runs a first launch that ends at the nth rename or write of any file; the
  // parent then starts the app on what is left, as after a kill.
  for (plat::FileOp op : {plat::FileOp::Rename, plat::FileOp::Write}) {
    bool finished = false;
    for (int nth = 1; nth <= 40 && !finished; ++nth) {
      fs::remove_all(Data());
      fs::create_directories(Data());
      fs::remove(_dir.Path() / "prefs.json");
      // The child inherits the parent's memory, so keys left over from the previous round are
      // cleared there too. Otherwise its run would not be a first launch.
      plat::PlayerPrefs::DeleteAll();
      // Buffered output is written out before the fork; if not, the child could print the same
      // text a second time.
      std::fflush(nullptr);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::alarm(20);
        // The exit code 86 marks a run that reached the kill point, as opposed to 0 for one that
        // finished. The alarm above ends a child that hangs, and the parent then sees a signal
        // instead of a normal exit and fails the test.
        plat::KillAtFileOp(op, "", nth, 86);
        // The child leaves with _exit straight after this, so it runs no destructors and none of
        // the remaining tests.
        Launch();
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << nth;
      // Code 0 means there was no nth operation to stop at: every point of this kind has been
      // tried and the loop can end. The checks below still run for that complete launch.
      finished = WEXITSTATUS(status) == 0;
      if (!finished) {
        ASSERT_EQ(WEXITSTATUS(status), 86) << nth;
      }

      plat::LogCapture log;
      PreferencesManager* store = Launch();
      ASSERT_NE(store, nullptr);
      const std::string what = std::string(op == plat::FileOp::Rename ? "rename " : "write ") + std::to_string(nth);
      EXPECT_EQ(store->currentSaveGame->languageForInstruction, "fr") << what;
      EXPECT_EQ(*store->currentSaveGame->languageOrderForName, kFrenchOrder) << what;
      EXPECT_EQ(store->currentSaveGame->difficultyLevel, PreferencesDifficultyLevel::Medium) << what;
      EXPECT_FALSE(log.Contains("no locale ''")) << what;
      // Exactly one profile, the active one. A start that made a second profile beside the
      // half-made first would fail here, while the id itself is left open.
      EXPECT_EQ(store->GetUsersList(), std::vector<int32_t>{store->currentUserId}) << what;
      const SaveGamePtr file = FromFile(store->currentUserId);
      ASSERT_NE(file, nullptr) << what;
      EXPECT_EQ(file->languageForInstruction, "fr") << what;
    }
    // If the loop ends at its limit, later points were never tried. The limit then has to be
    // raised for the test to mean anything.
    EXPECT_TRUE(finished) << "a first launch does fewer than 40 of these";
  }
}

TEST_F(PreferencesTest, AProfileWithAnEmptyOrUnknownInstructionLanguageIsMendedAtLoad) {
  struct Case {
    const char* code;
    const char* logLine;
  };
  // An empty code and a code without a locale are two separate cases with their own log lines, but
  // both must end with the device's language.
  for (const Case& c : {Case{"", "has no instruction language"}, Case{"xx", "has no locale 'xx'"}}) {
    PreferencesManager* store = Launch();
    ASSERT_NE(store, nullptr);
    SaveGame bare;
    bare.userId = 1;
    bare.languageForInstruction = c.code;
    bare.lastPhotoId = 5;
    // Saved through the FileManager, so the file itself is sound and only its content is wrong.
    // Text written by hand could be taken for a damaged file and lead to a new profile instead of
    // a mended one.
    ASSERT_TRUE(FileManager::Instance()->Save("user_1.save", bare));
    plat::LogCapture log;
    store = Launch();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.code;
    EXPECT_EQ(store->currentSaveGame->languageForInstruction, "fr") << c.code;
    // The photo count survives, which tells a mended record from one started again, where it would
    // be 0.
    EXPECT_EQ(store->currentSaveGame->lastPhotoId, 5) << c.code;
    EXPECT_EQ(plat::Localization::SelectedLocale()->code, "fr") << c.code;
    const SaveGamePtr file = FromFile(1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->languageForInstruction, "fr") << c.code;
    // Wipes files and keys so that the second case also begins with a first launch.
    fs::remove_all(Data());
    fs::create_directories(Data());
    plat::PlayerPrefs::DeleteAll();
    fs::remove(_dir.Path() / "prefs.json");
  }
}

TEST_F(PreferencesTest, DeletingAProfileDeletesItsBackupAndChecksum) {
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  const int two = store->CreateNewUser();
  store->SetPlayerNameForUserId(two, "Léa");
  // Both side files must exist before the delete. Without these checks the loop below could pass
  // simply because there was never anything to remove.
  ASSERT_TRUE(fs::exists(SaveFile(two).string() + ".bak"));
  ASSERT_TRUE(fs::exists(SaveFile(two).string() + ".sum"));
  EXPECT_TRUE(store->DeleteUser(two));
  for (const char* suffix : {"", ".bak", ".sum"}) {
    // symlink_status looks at the name itself and does not follow it, so even a link that leads
    // nowhere counts as something left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveFile(two).string() + suffix))) << suffix;
  }
  EXPECT_EQ(store->GetUsersList(), std::vector<int32_t>{1});
  EXPECT_EQ(store->CreateNewUser(), two + 1);
}

}  // namespace

// The frame reaches the store only through FramePreferences: a store that wakes offers itself,
// and the frame then reads the active profile's language and the store's answers.
TEST_F(PreferencesTest, AWakingStoreOffersItselfToTheFrame) {
  // The lookup is shared by the whole process and may still be set from an earlier launch. It is
  // cleared so that HasStore can turn true only through this one.
  FramePreferences::SetLookup({});
  ASSERT_FALSE(FramePreferences::HasStore());
  PreferencesManager* store = Launch();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(FramePreferences::HasStore());
  FramePreferences* seen = FramePreferences::Store();
  // The cast turns the store into its base before comparing, because a base part can lie at
  // another address inside the object.
  EXPECT_EQ(seen, static_cast<FramePreferences*>(store));
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(seen->IsPreferencesInitOk());
  EXPECT_EQ(FramePreferences::GetLanguageForInstruction(0), "fr");
  EXPECT_EQ(seen->OriginalScreenSize().x, 2400.0f);
  EXPECT_EQ(seen->OriginalScreenSize().y, 1080.0f);
  // Cleared again at the end, so that later tests do not reach the frame's store through this
  // lookup.
  FramePreferences::SetLookup({});
}
