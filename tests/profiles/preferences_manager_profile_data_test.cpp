// PreferencesManager's profile data: by-id values against the active record, the active
// profile's per-world tables, found targets, album ids and entries, deleting entries with their
// files, and the instruction-language change with its confirmation.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <set>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include "frame/core/game_state_manager.h"
#include "common/world_menu_definition.h"
#include "platform/assets/assets.h"
#include "platform/runtime/file_faults.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"
#include "tests/profiles/preferences_testing.h"

namespace {

namespace fs = std::filesystem;

// A launched store with a second profile; profile 1 is active.
class ProfileDataTest : public prefstest::PreferencesTest {
 protected:
  // The ids used throughout come from here. Profile 1 stays active, and CreateNewUser returns the
  // id of the second one, which the tests pass wherever a profile that is not active is needed.
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to use a
    // null store.
    ASSERT_NE(store, nullptr);
    other = store->CreateNewUser();
  }

  // The world being played, as the game scene sets it.
  static void Play(GameWorldID world) {
    // AddUnlockedTarget takes no world, so the tests name the world whose counters should change
    // by setting it here first.
    auto definition = std::make_shared<WorldMenuDefinition>();
    definition->gameWorldID = world;
    GameStateManager::Instance()->SetCurrentWorldMenuDefinition(definition);
  }

  // Points at the store of the latest launch. The kill test assigns it again after each relaunch,
  // so nothing should hold on to an older value across that.
  PreferencesManager* store = nullptr;
  int other = 0;
};

// Runs the same two checks for every by-id setter. On the active profile the file and the loaded
// record must both change without the record being replaced; on another profile the change must
// stay in that profile's own file.
TEST_F(ProfileDataTest, ByIdSettersWriteTheFileAndChangeTheActiveRecordInPlace) {
  struct Case {
    const char* what;
    // Takes the profile id as an argument, so the same setter can be run against the active
    // profile and then against the other one.
    std::function<void(PreferencesManager&, int)> set;
    // Works on any record, which lets one predicate judge both the copy read back from disk and
    // the one in memory.
    std::function<bool(const SaveGame&)> holds;  // the new value, read from a record
    std::function<bool(PreferencesManager&, int)> reads;  // the new value, read by the getter
  };
  const std::vector<Case> cases = {
      {"name", [](auto& s, int id) { s.SetPlayerNameForUserId(id, "Zoé"); },
       [](const SaveGame& r) { return r.playerName == "Zoé"; },
       [](auto& s, int id) { return s.GetPlayerName(id) == "Zoé"; }},
      {"avatar", [](auto& s, int id) { s.SetPlayerIconIdForUserId(id, 4); },
       [](const SaveGame& r) { return r.playerIconeId == 4; },
       [](auto& s, int id) { return s.GetPlayerIconId(id) == 4; }},
      {"difficulty", [](auto& s, int id) { s.SetDifficultyLevelForUserId(id, PreferencesDifficultyLevel::Hard); },
       [](const SaveGame& r) { return r.difficultyLevel == PreferencesDifficultyLevel::Hard; },
       [](auto& s, int id) { return s.GetDifficultyLevel(id) == PreferencesDifficultyLevel::Hard; }},
      {"subtitle", [](auto& s, int id) { s.SetLanguageSubtitleForUserId(id, "de"); },
       [](const SaveGame& r) { return r.languageSubtitle == "de"; },
       [](auto& s, int id) { return s.GetLanguageSubtitle(id) == "de"; }},
      {"game quality", [](auto& s, int id) { s.SetGameQualityForUserId(id, 3); },
       [](const SaveGame& r) { return r.gameQuality == 3; },
       [](auto& s, int id) { return s.GetGameQuality(id) == 3; }},
      {"photo quality", [](auto& s, int id) { s.SetPhotoQualityForUserId(id, 0); },
       [](const SaveGame& r) { return r.photoQuality == 0; },
       [](auto& s, int id) { return s.GetPhotoQuality(id) == 0; }},
      {"video quality", [](auto& s, int id) { s.SetVideoQualityForUserId(id, 0); },
       [](const SaveGame& r) { return r.videoQuality == 0; },
       [](auto& s, int id) { return s.GetVideoQuality(id) == 0; }},
      {"name order", [](auto& s, int id) { s.SetLanguageOrderForNameForUserId(id, {"ja", "en"}); },
       [](const SaveGame& r) { return *r.languageOrderForName == StringList{"ja", "en"}; },
       [](auto& s, int id) { return s.GetLanguageForName(id) == "ja"; }},
  };
  for (const Case& c : cases) {
    // On the active profile: the record object and the lists screens hold stay the record's.
    const SaveGame* active = store->currentSaveGame.get();
    // The album list is fetched before the setter runs. If the setter reloaded the record from its
    // file, the getter would return a different list and a screen holding this one would be left
    // with a stale album.
    const SavePhotoListPtr album = store->GetPhotoListForWorld(GameWorldID::dino);
    c.set(*store, 1);
    // No save is called between the setter and this read, so the setter itself has to have written
    // the file.
    EXPECT_TRUE(c.holds(*FromFile(1))) << c.what;
    EXPECT_TRUE(c.holds(*store->currentSaveGame)) << c.what;
    // Id 0 stands for the active profile, so 0 and 1 must give the same answer here.
    EXPECT_TRUE(c.reads(*store, 0)) << c.what;
    EXPECT_TRUE(c.reads(*store, 1)) << c.what;
    EXPECT_EQ(store->currentSaveGame.get(), active) << c.what;
    EXPECT_EQ(store->GetPhotoListForWorld(GameWorldID::dino), album) << c.what;

    // On another profile: its file changes, the active record does not.
    SaveGame before;
    // Taken after the active profile has its new value, because the checks below are about what
    // the next setter call, on the other profile, does to the active record.
    before.LoadFromSaveGame(store->currentSaveGame.get());
    // Resetting the other profile in each round clears what earlier cases set there, so the value
    // found afterwards comes from this case's setter.
    store->ResetUserGameForUserId(other);
    c.set(*store, other);
    EXPECT_TRUE(c.holds(*FromFile(other))) << c.what;
    EXPECT_TRUE(c.reads(*store, other)) << c.what;
    // One text, one number and one list stand in for the whole active record.
    EXPECT_EQ(store->currentSaveGame->playerName, before.playerName) << c.what;
    EXPECT_EQ(store->currentSaveGame->gameQuality, before.gameQuality) << c.what;
    EXPECT_EQ(*store->currentSaveGame->languageOrderForName, *before.languageOrderForName) << c.what;
  }
}

// The counter of drawn ids runs ahead of the file until a save. A by-id setter that reloaded the
// active record from disk would bring back the old counter 0, and id 1 would be handed out a
// second time, giving two photos the same file name.
TEST_F(ProfileDataTest, AnIdDrawnBeforeASetterOnTheActiveProfileIsNeverHandedOutAgain) {
  const int32_t first = store->GetNextIdPhoto();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(FromFile(1)->lastPhotoId, 0);  // not written until the next save
  store->SetPlayerNameForUserId(1, "Zoé");  // a by-id setter on the active profile
  auto photo = std::make_shared<SavePhoto>();
  photo->id = first;
  // Adding the photo saves the record, and the counter goes to disk with it.
  store->AddPhoto(photo, GameWorldID::dino);
  EXPECT_EQ(store->GetNextIdPhoto(), 2);
  EXPECT_EQ(store->GetNextIdPhoto(), 3);
  const SaveGamePtr file = FromFile(1);
  // Ids 2 and 3 were drawn after the save made by AddPhoto, so the file still holds 1 although the
  // counter in memory has reached 3.
  EXPECT_EQ(file->lastPhotoId, 1);
  ASSERT_EQ(file->albumPhotos->Find(GameWorldID::dino)->get()->size(), 1u);
  // The entry the camera holds is still the one in the album.
  EXPECT_EQ(store->GetPhotoById(1, GameWorldID::dino), photo);
}

// Goes through the per-world and per-target tables in turn: the value read before anything is
// stored, the value after a set, and the same value read back from the file without an explicit
// save.
TEST_F(ProfileDataTest, PerWorldTablesReadTheirDefaultsUntilSetAndAreWrittenAtOnce) {
  const GameWorldID w = GameWorldID::dinotrois;
  // Accessors through lambdas: pointers to members of the base called on the store trip the
  // sanitizer's alignment check with g++ 12.
  struct Flag {
    const char* what;
    std::function<bool(GameWorldID)> get;
    std::function<void(GameWorldID, bool)> set;
    // Names the table inside a record, so the file's content can be checked directly and not
    // through the getter under test.
    WorldTablePtr<bool> SaveGame::*table;
  };
  // A lambda cannot capture a class member by its name, so the pointer is copied into a local that
  // can be captured by value.
  PreferencesManager* s = store;
  const Flag flags[] = {
      {"camera", [s](GameWorldID x) { return s->GetIsCameraUnlockedForWorld(x); },
       [s](GameWorldID x, bool v) { s->SetIsCameraUnlockedForWorld(x, v); }, &SaveGame::isCameraUnlocked},
      {"album edition", [s](GameWorldID x) { return s->GetIsAlbumEditionUnlockedForWorld(x); },
       [s](GameWorldID x, bool v) { s->SetIsAlbumEditionUnlockedForWorld(x, v); }, &SaveGame::isAlbumEditionUnlocked},
      {"album modified", [s](GameWorldID x) { return s->GetIsAlbumPhotoModifiedForWorld(x); },
       [s](GameWorldID x, bool v) { s->SetIsAlbumPhotoModifiedForWorld(x, v); }, &SaveGame::isAlbumPhotoModified},
      {"puzzle", [s](GameWorldID x) { return s->GetIsPuzzleUnlockedForWorld(x); },
       [s](GameWorldID x, bool v) { s->SetIsPuzzleUnlockedForWorld(x, v); }, &SaveGame::isPuzzleUnlocked},
  };
  for (const Flag& f : flags) {
    EXPECT_FALSE(f.get(w)) << f.what;
    f.set(w, true);
    EXPECT_TRUE(f.get(w)) << f.what;
    // The fallback passed to Get is the opposite of the expected value, here and in the check for
    // false below. An entry missing from the file would therefore fail the test and not pass by
    // luck.
    EXPECT_TRUE(((*FromFile(1)).*f.table)->Get(w, false)) << f.what;
    f.set(w, false);
    EXPECT_FALSE(((*FromFile(1)).*f.table)->Get(w, true)) << f.what;
  }

  // -1 means that no variation has been played in this world; it cannot be mistaken for a real
  // variation number such as the 2 stored next.
  EXPECT_EQ(store->GetLastWorldVariationPlayedForWorld(w), -1);
  store->AddLastWorldVariationPlayedForWorld(w, 2);
  EXPECT_EQ(store->GetLastWorldVariationPlayedForWorld(w), 2);
  EXPECT_EQ(FromFile(1)->lastWorldVariationPlayed->Get(w, -1), 2);

  EXPECT_EQ(store->GetUnlockedCommentsForCible(CibleDefinitionID::dino_trex), 0);
  store->AddUnlockedComments(CibleDefinitionID::dino_trex, 5);
  store->AddUnlockedComments(CibleDefinitionID::dino_trex, 3);
  // The second call replaces the first value: after 5 and then 3 the result is 3, neither the sum
  // 8 nor the larger 5.
  EXPECT_EQ(store->GetUnlockedCommentsForCible(CibleDefinitionID::dino_trex), 3);
  // In the record this table is keyed by the target's name as text, not by the enum value.
  EXPECT_EQ(FromFile(1)->unlockedComments->Get("dino_trex", 0), 3);

  // A world whose counters were never set has no value at all, which differs from counters that
  // are all zero. Counting found targets depends on that difference.
  EXPECT_FALSE(store->GetStatsWorldsForWorld(w).has_value());
  store->SetStatsWorldsForWorld(w, StatsWorld{1, 2, 3, 4, 5, 6});
  // Six different numbers are used so that two fields swapped while writing or reading would show
  // up.
  EXPECT_EQ(store->GetStatsWorldsForWorld(w), (StatsWorld{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(FromFile(1)->statsWorlds->Get(w, {}), (StatsWorld{1, 2, 3, 4, 5, 6}));

  store->SetIsTutoCarteDone(true);
  store->SetNumberOfAppLaunch(9);
  EXPECT_TRUE(FromFile(1)->isTutoCarteDone);
  EXPECT_EQ(FromFile(1)->numberOfAppLaunch, 9);

  // A kind list of a world without entries is empty and leaves the world's album list behind,
  // which reaches the file with the next write.
  EXPECT_TRUE(store->GetPhotoQuizListForWorld(GameWorldID::dinocinq).empty());
  EXPECT_TRUE(store->currentSaveGame->albumPhotos->Contains(GameWorldID::dinocinq));
  // The getter created the list in memory without saving, so memory and file differ until the next
  // write.
  EXPECT_FALSE(FromFile(1)->albumPhotos->Contains(GameWorldID::dinocinq));
  store->SaveCurrentSaveGame();
  EXPECT_TRUE(FromFile(1)->albumPhotos->Contains(GameWorldID::dinocinq));
}

TEST_F(ProfileDataTest, AFoundTargetIsListedSavedAndCountedOnce) {
  Play(GameWorldID::dino);
  // The counters must exist before a target is found, because a world without them counts nothing,
  // as the end of this test shows.
  store->SetStatsWorldsForWorld(GameWorldID::dino, StatsWorld{});
  store->AddUnlockedTarget(CibleDefinitionID::dino_trex);
  EXPECT_EQ(*FromFile(1)->unlockedTargetsList, CibleList{CibleDefinitionID::dino_trex});
  EXPECT_EQ(store->GetStatsWorldsForWorld(GameWorldID::dino)->numberOfFoundAnimals, 1);

  const auto fileTime = fs::last_write_time(SaveFile(1));
  // The file's time is moved back an hour so that any later write would show as a clear jump
  // forward, even where two quick writes could carry the same timestamp.
  fs::last_write_time(SaveFile(1), fileTime - std::chrono::hours(1));
  store->AddUnlockedTarget(CibleDefinitionID::dino_trex);
  EXPECT_EQ(fs::last_write_time(SaveFile(1)), fileTime - std::chrono::hours(1));  // not saved
  EXPECT_EQ(store->GetUnlockedTargetsList()->size(), 1u);
  EXPECT_EQ(store->GetStatsWorldsForWorld(GameWorldID::dino)->numberOfFoundAnimals, 1);

  // A world without counters counts nothing.
  Play(GameWorldID::dinodeux);
  // The target is still listed, bringing the list to 2, but finding it must not create counters
  // for a world that has none.
  store->AddUnlockedTarget(CibleDefinitionID::dinodeux_smilodon);
  EXPECT_EQ(store->GetUnlockedTargetsList()->size(), 2u);
  EXPECT_FALSE(store->GetStatsWorldsForWorld(GameWorldID::dinodeux).has_value());
}

// Builds a tiny target database on disk, loads it through a real TargetManager and finds targets
// one by one. Only definitions with variation 1 are required, which for this data means the trex
// and the stegosaurus.
TEST_F(ProfileDataTest, AWorldIsCompleteWhenEveryFirstVariationTargetIsFound) {
  // A content folder with a small database for dino: the pteranodon has a second variation only.
  struct ContentFolder {
    // The old content path is stored by the initializer, before the body replaces it, so the
    // destructor can put it back.
    explicit ContentFolder(const fs::path& path) : saved(plat::Paths::ContentPath()) {
      plat::Paths::SetContentPath(path.string());
      plat::Assets::Reset();
    }
    // Runs at the end of the test even when an ASSERT returns early, so the following tests do not
    // see this temporary content folder.
    ~ContentFolder() {
      plat::Assets::Reset();
      plat::Paths::SetContentPath(saved);
    }
    std::string saved;
  } content(_dir.Path() / "content");
  fs::create_directories(_dir.Path() / "content" / "assets");
  fs::create_directories(_dir.Path() / "content" / "targets");
  testsupport::WriteFile(_dir.Path() / "content" / "assets" / "catalog.json", "{}");
  std::string json = R"({"dataAsArray": [)";
  // The trex has both variations and must count as one required target; the pteranodon has
  // variation 2 alone and must not be required.
  const std::pair<const char*, int> definitions[] = {
      {"dino_trex", 1}, {"dino_trex", 2}, {"dino_stegosaurus", 1}, {"dino_pteranodon", 2}};
  for (const auto& [id, variation] : definitions) {
    // The separator depends on the last character so far: after the opening bracket nothing is
    // added, and after an entry, which ends in a closing brace, a comma is. The JSON therefore
    // gets no leading or trailing comma.
    json += std::string(json.back() == '[' ? "" : ", ") + R"({"id": ")" + id + R"(", "gameWorldID": "dino", )" +
            R"("idVariation": )" + std::to_string(variation) + R"(, "nbInfos": 2})";
  }
  testsupport::WriteFile(_dir.Path() / "content" / "targets" / "dino.json", json + "]}");
  TargetManager* targets =
      plat::Object::Create("TargetManager")->AddComponentWith<TargetManager>([](TargetManager& m) {
        m._targetDatabaseAssetRefs = {{GameWorldID::dino, "targets/dino.json"}};
      });
  Play(GameWorldID::dino);
  // The answers below come from the loaded definitions, so the test stops here if loading does not
  // finish within the limit.
  ASSERT_TRUE(Rt().RunUntil([targets] { return targets->isLoaded(); }, 10));

  EXPECT_FALSE(store->IsAllTargetUnlockedForWorld(GameWorldID::dino));
  store->AddUnlockedTarget(CibleDefinitionID::dino_trex);
  // One of the two required targets is found; the stegosaurus is still missing.
  EXPECT_FALSE(store->IsAllTargetUnlockedForWorld(GameWorldID::dino));
  store->AddUnlockedTarget(CibleDefinitionID::dino_stegosaurus);
  // Complete although the pteranodon was never found, since it has no first variation.
  EXPECT_TRUE(store->IsAllTargetUnlockedForWorld(GameWorldID::dino));
  // A world without definitions in the loaded database.
  EXPECT_TRUE(store->IsAllTargetUnlockedForWorld(GameWorldID::dinotrois));
}

TEST_F(ProfileDataTest, QuizAndVideoEntriesAreAddedOncePerTargetAndCounted) {
  struct Case {
    SavePhotoType type;
    std::function<void(PreferencesManager&, CibleDefinitionID, int)> add;
    // A pointer to the counter this kind of entry should raise, which lets both kinds share the
    // same checks.
    int32_t StatsWorld::*counter;
    std::function<SavePhotoList(PreferencesManager&)> list;
  };
  const GameWorldID w = GameWorldID::dino;
  const std::vector<Case> cases = {
      {SavePhotoType::Quiz, [w](auto& s, CibleDefinitionID t, int n) { s.AddPhotoQuiz(t, n, w); },
       &StatsWorld::numberOfFoundQuiz, [w](auto& s) { return s.GetPhotoQuizListForWorld(w); }},
      {SavePhotoType::Video, [w](auto& s, CibleDefinitionID t, int n) { s.AddPhotoVideo(t, n, w); },
       &StatsWorld::numberOfFoundVideos, [w](auto& s) { return s.GetVideoListForWorld(w); }},
  };
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.type);
    // Clears entries and counters left by the previous kind. After the loop the album therefore
    // holds just the two videos of the last round, which the final check relies on.
    store->ResetUserGameForUserId(1);
    store->SetStatsWorldsForWorld(w, StatsWorld{});
    c.add(*store, CibleDefinitionID::dino_trex, 3);
    // The external number differs, 4 and not 3, yet the entry is refused: a duplicate is
    // recognised by kind and target, and the first entry keeps its number.
    c.add(*store, CibleDefinitionID::dino_trex, 4);  // the same target again
    c.add(*store, CibleDefinitionID::dino_stegosaurus, 5);

    const SavePhotoList entries = c.list(*store);
    ASSERT_EQ(entries.size(), 2u) << kind;
    const SavePhoto& entry = *entries[0];
    // Drawn photo ids start at 1, so 0 shows that no photo id was used for this entry.
    EXPECT_EQ(entry.id, 0) << kind;
    EXPECT_EQ(entry.type, c.type) << kind;
    EXPECT_EQ(entry.mainCible, CibleDefinitionID::dino_trex) << kind;
    EXPECT_EQ(entry.externalPhotoID, 3) << kind;
    ASSERT_EQ(entry.listeCiblesDansViseur->size(), 1u) << kind;
    // The entry lists its main target as the single one in view, with these fixed values.
    EXPECT_EQ((*entry.listeCiblesDansViseur)[0],
              (SavePhotoTarget{CibleDefinitionID::dino_trex, 100.0f, 100.0f, 0.0f}))
        << kind;
    // Three calls count as two, because the repeated trex must not raise the counter.
    EXPECT_EQ(store->GetStatsWorldsForWorld(w).value().*c.counter, 2) << kind;
    // Adding an entry also marks the world's album as modified, with no separate call.
    EXPECT_TRUE(store->GetIsAlbumPhotoModifiedForWorld(w)) << kind;
    const SaveGamePtr file = FromFile(1);
    EXPECT_EQ(file->albumPhotos->Find(w)->get()->size(), 2u) << kind;
    EXPECT_EQ(file->statsWorlds->Get(w, {}).*c.counter, 2) << kind;
  }
  // One kind does not hide the other.
  store->AddPhotoQuiz(CibleDefinitionID::dino_trex, 1, w);
  // The trex already has a video at this point. The duplicate check must look at the kind as well
  // as the target, or this quiz entry would be refused.
  EXPECT_EQ(store->GetPhotoQuizListForWorld(w).size(), 1u);
  EXPECT_EQ(store->GetVideoListForWorld(w).size(), 2u);
}

// A quiz picture or a video that the child laid aside in the album is still theirs: winning
// the quiz again or watching the video again adds no second entry and counts nothing.
TEST_F(ProfileDataTest, AnEntryLaidAsideIsNotAddedAgain) {
  const GameWorldID w = GameWorldID::dino;
  const struct {
    SavePhotoType type;
    std::function<void(PreferencesManager&)> addAgain;
    int32_t StatsWorld::*counter;
  } cases[] = {
      {SavePhotoType::Quiz, [w](auto& s) { s.AddPhotoQuiz(CibleDefinitionID::dino_trex, 3, w); },
       &StatsWorld::numberOfFoundQuiz},
      {SavePhotoType::Video, [w](auto& s) { s.AddPhotoVideo(CibleDefinitionID::dino_trex, 3, w); },
       &StatsWorld::numberOfFoundVideos},
  };
  for (const auto& c : cases) {
    const int kind = static_cast<int>(c.type);
    store->ResetUserGameForUserId(1);
    store->SetStatsWorldsForWorld(w, StatsWorld{});
    auto entry = std::make_shared<SavePhoto>();
    entry->type = c.type;
    entry->mainCible = CibleDefinitionID::dino_trex;
    entry->externalPhotoID = 3;
    // The entry is placed directly in the laid-aside list and not through the quiz or video call,
    // so the counter is still 0 when the same target is added again.
    store->AddPhotoEnAttente(entry, w);
    c.addAgain(*store);
    EXPECT_TRUE(store->GetPhotoListForWorld(w)->empty()) << kind;
    EXPECT_EQ(store->GetPhotoListEnAttenteForWorld(w)->size(), 1u) << kind;
    // A duplicate check that looked at the album list alone would add the entry and leave this
    // counter at 1.
    EXPECT_EQ(store->GetStatsWorldsForWorld(w).value().*c.counter, 0) << kind;
  }
}

// Entry 7 is deleted next to a neighbour, entry 8, once for each kind. The entry must leave
// whichever list holds it, its own files must go, and files of the neighbour or of another kind
// with the same number must stay.
TEST_F(ProfileDataTest, DeletingAnEntryRemovesItFromItsListAndDeletesItsFiles) {
  struct Case {
    SavePhotoType type;
    // Chooses the list that holds the entry. DeletePhoto is given neither world nor list, so it
    // has to find the entry in both.
    bool laidAside;
    std::vector<const char*> deleted;
    std::vector<const char*> kept;
  };
  // The main file depends on the kind: photos and quiz pictures use the .jpg, videos the .mp4, and
  // all three have a .jpg thumbnail. The main file of the other sort, under the same number 7,
  // must be left alone.
  const Case cases[] = {
      {SavePhotoType::Photo, false, {"thumb_photo_7.jpg", "photo_7.jpg"}, {"photo_7.mp4", "photo_8.jpg"}},
      {SavePhotoType::Quiz, true, {"thumb_photo_7.jpg", "photo_7.jpg"}, {"photo_7.mp4", "photo_8.jpg"}},
      {SavePhotoType::Video, false, {"thumb_photo_7.jpg", "photo_7.mp4"}, {"photo_7.jpg", "photo_8.jpg"}},
  };
  const fs::path snapshots = UserFolder(1) / "snapshots";
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.type);
    // All four files are written again for each case, because the previous round deleted some of
    // them.
    for (const char* name : {"thumb_photo_7.jpg", "photo_7.jpg", "photo_7.mp4", "photo_8.jpg"}) {
      testsupport::WriteFile(snapshots / name, "x");
    }
    auto entry = std::make_shared<SavePhoto>();
    entry->id = 7;
    entry->type = c.type;
    auto neighbour = std::make_shared<SavePhoto>();
    neighbour->id = 8;
    if (c.laidAside) {
      store->AddPhotoEnAttente(entry, GameWorldID::dinodeux);
    } else {
      store->AddPhoto(entry, GameWorldID::dinodeux);
    }
    store->AddPhoto(neighbour, GameWorldID::dinodeux);

    store->DeletePhoto(entry);
    for (const char* name : c.deleted) EXPECT_FALSE(fs::exists(snapshots / name)) << kind << " " << name;
    for (const char* name : c.kept) EXPECT_TRUE(fs::exists(snapshots / name)) << kind << " " << name;
    const SaveGamePtr file = FromFile(1);
    // The same checks run on the record in memory and on the one read from disk, so a removal that
    // was not saved would be noticed.
    for (const SaveGame* record : {store->currentSaveGame.get(), file.get()}) {
      const SavePhotoList& album = **record->albumPhotos->Find(GameWorldID::dinodeux);
      ASSERT_EQ(album.size(), 1u) << kind;
      EXPECT_EQ(album[0]->id, 8) << kind;
      const SavePhotoListPtr* aside = record->albumPhotosEnAttente->Find(GameWorldID::dinodeux);
      // A world may have no laid-aside list or an empty one; both mean that nothing is laid aside
      // there.
      EXPECT_TRUE(!aside || (*aside)->empty()) << kind;
    }
    // Empties the world's album again, so the next case also ends with exactly one entry.
    store->DeletePhoto(neighbour);
  }
  // Deleting again, or an entry with no files, is no failure.
  auto lone = std::make_shared<SavePhoto>();
  lone->id = 99;
  store->DeletePhoto(lone);
}

// Fixes the order of a deletion: the record without the entry is written first and the files go
// afterwards. In the reverse order a failed write would leave the file listing an entry whose
// photo is gone.
TEST_F(ProfileDataTest, TheRecordIsWrittenBeforeTheFilesOfAThrownEntryGo) {
  const fs::path snapshots = UserFolder(1) / "snapshots";
  auto entry = std::make_shared<SavePhoto>();
  entry->id = store->GetNextIdPhoto();
  for (const std::string& name : {"photo_" + std::to_string(entry->id) + ".jpg", "thumb_photo_" + std::to_string(entry->id) + ".jpg"})
    testsupport::WriteFile(snapshots / name, "x");
  const fs::path photo = snapshots / ("photo_" + std::to_string(entry->id) + ".jpg");
  ASSERT_TRUE(store->AddPhoto(entry, GameWorldID::dino));

  // The record cannot be written (a folder that cannot be removed in the way of its ".tmp"):
  // the file still lists the entry, so its photo stays.
  const fs::path blocked = SaveFile(1).string() + ".tmp";
  // The folder inside keeps the blocking folder from being empty, so a plain, non-recursive remove
  // cannot clear it.
  fs::create_directories(blocked / "stuck");
  store->DeletePhoto(entry);
  EXPECT_TRUE(fs::exists(photo));
  SaveGamePtr onDisk = FromFile(1);
  const SavePhotoListPtr* listed = onDisk->albumPhotos->Find(GameWorldID::dino);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ((*listed)->size(), 1u);
  EXPECT_EQ((*listed)->front()->id, entry->id);

  // A photo added meanwhile is not kept either: the album holds what its file lists.
  auto refused = std::make_shared<SavePhoto>();
  refused->id = store->GetNextIdPhoto();
  // AddPhoto reports the failed write by returning false, and the caller must not assume the photo
  // was kept.
  EXPECT_FALSE(store->AddPhoto(refused, GameWorldID::dino));
  // Empty for two reasons: the thrown entry left the list in memory although its write failed, and
  // the refused photo was taken out again.
  EXPECT_TRUE(store->GetPhotoListForWorld(GameWorldID::dino)->empty());

  // The next write of the album takes the thrown entry's files with it.
  fs::remove_all(blocked);
  auto next = std::make_shared<SavePhoto>();
  next->id = store->GetNextIdPhoto();
  testsupport::WriteFile(snapshots / ("photo_" + std::to_string(next->id) + ".jpg"), "x");
  ASSERT_TRUE(store->AddPhoto(next, GameWorldID::dino));
  // The removal held back by the failed write is carried out once a write succeeds, without a
  // second DeletePhoto call.
  EXPECT_FALSE(fs::exists(photo));
  EXPECT_FALSE(fs::exists(snapshots / ("thumb_photo_" + std::to_string(entry->id) + ".jpg")));
  EXPECT_TRUE(fs::exists(snapshots / ("photo_" + std::to_string(next->id) + ".jpg")));
  onDisk = FromFile(1);
  listed = onDisk->albumPhotos->Find(GameWorldID::dino);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ((*listed)->size(), 1u);
  EXPECT_EQ((*listed)->front()->id, next->id);
}

TEST_F(ProfileDataTest, AKillWhileAnEntryIsThrownNeverLeavesAnEntryWithoutItsPhoto) {
  // The app is killed at each step of throwing entry 2 away (the record's write, then each
  // file's removal); started again, every entry its file lists has its photo, and no photo is
  // left that no entry lists.
  struct Kill {
    // The kind of file operation at which the child process is stopped.
    plat::FileOp op;
    const char* path;
  };
  // The first three stop the deletion while the new record is being written, the last two once
  // file removal has begun. The leading slash in the last path sets the photo apart from its
  // thumbnail, whose name also ends in photo_2.jpg.
  const Kill kills[] = {{plat::FileOp::Open, "user_1.save.tmp"},
                        {plat::FileOp::Write, "user_1.save.tmp"},
                        {plat::FileOp::Fsync, "user_1.save.tmp"},
                        {plat::FileOp::Remove, "thumb_photo_2.jpg"},
                        {plat::FileOp::Remove, "/photo_2.jpg"}};
  const fs::path snapshots = UserFolder(1) / "snapshots";
  for (const Kill& kill : kills) {
    // The operation's number is part of the label because three of the kills share the same path.
    SCOPED_TRACE(kill.path + std::to_string(static_cast<int>(kill.op)));
    store->ResetCurrentUserGame();
    for (int i = 1; i <= 3; ++i) {
      auto entry = std::make_shared<SavePhoto>();
      entry->id = store->GetNextIdPhoto();
      // The reset has to restart the counter as well: the file names below are built from i, and
      // the entries must carry the same numbers.
      ASSERT_EQ(entry->id, i);
      testsupport::WriteFile(snapshots / ("photo_" + std::to_string(i) + ".jpg"), "jpeg");
      testsupport::WriteFile(snapshots / ("thumb_photo_" + std::to_string(i) + ".jpg"), "jpeg");
      ASSERT_TRUE(store->AddPhoto(entry, GameWorldID::dino));
    }
    // Index 1 is entry 2, the middle one, so there is a neighbour on either side that must
    // survive.
    const SavePhotoPtr thrown = store->GetPhotoListForWorld(GameWorldID::dino)->at(1);
    // The child works on its own copy of memory but on the same files, so the kill leaves the disk
    // as a real one would while the test process goes on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // If the planted kill is not reached, the child leaves with status 0 through _exit, which
    // skips exit handlers and the rest of the test; the parent then sees 0 where it expects 41.
    if (child == 0) {
      // Planted in the child alone, so the parent's own file operations are not affected. 41 is
      // the exit status the parent looks for.
      plat::KillAtFileOp(kill.op, kill.path, 1, 41);
      store->DeletePhoto(thrown);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 41) << "killed where planted";

    // The parent's store still has entry 2 in memory, so a new launch is needed to see what the
    // files on disk give.
    store = Launch();
    ASSERT_NE(store, nullptr);
    const SavePhotoList listed = *store->GetPhotoListForWorld(GameWorldID::dino);
    std::set<int> ids;
    for (const SavePhotoPtr& entry : listed) {
      ids.insert(entry->id);
      EXPECT_TRUE(fs::exists(snapshots / ("photo_" + std::to_string(entry->id) + ".jpg"))) << entry->id;
    }
    // Entry 2 may be listed or not, depending on whether the kill came before or after the record
    // was replaced; entries 1 and 3 must be there in either case.
    EXPECT_TRUE(ids.contains(1) && ids.contains(3));
    for (int id = 1; id <= 3; ++id) {
      // Comparing for equality checks both directions: a listed entry has its file and an unlisted
      // one has none. For a kill at the first removal, this means the launch has to clear the
      // files the deletion did not reach.
      EXPECT_EQ(fs::exists(snapshots / ("photo_" + std::to_string(id) + ".jpg")), ids.contains(id)) << id;
      EXPECT_EQ(fs::exists(snapshots / ("thumb_photo_" + std::to_string(id) + ".jpg")), ids.contains(id)) << id;
    }
  }
}

TEST_F(ProfileDataTest, OpeningAProfileRemovesThePhotoFilesItsRecordNoLongerLists) {
  // Photos 1 to 4 given out; 2 is in the album, 3 laid aside; 1 and 4 were never kept.
  for (int i = 0; i < 4; ++i) store->GetNextIdPhoto();
  auto two = std::make_shared<SavePhoto>();
  two->id = 2;
  auto three = std::make_shared<SavePhoto>();
  three->id = 3;
  ASSERT_TRUE(store->AddPhoto(two, GameWorldID::dino));
  // Laid aside in a different world from photo 2, so the cleaning must take account of both kinds
  // of list and of more than one world.
  store->AddPhotoEnAttente(three, GameWorldID::dinodeux);
  const fs::path snapshots = UserFolder(1) / "snapshots";
  const char* gone[] = {"photo_1.jpg", "thumb_photo_1.jpg", "photo_4.jpg", "photo_4.mp4"};
  // Beyond the ids given out (a record started again after its file was lost), not a photo's
  // name, or listed.
  const char* kept[] = {"photo_2.jpg", "photo_3.jpg", "photo_5.jpg", "photo_12.jpg", "photo_x.jpg",
                        "photo_4.png", "notes.txt", "photo_.jpg"};
  // Files are planted while profile 1 is already open, so their removal has to come from the
  // switch below.
  for (const char* name : gone) testsupport::WriteFile(snapshots / name, "x");
  for (const char* name : kept) testsupport::WriteFile(snapshots / name, "x");
  // Leaving profile 1 and coming back opens it anew, which is when the unlisted files are removed.
  store->ChangeCurrentUser(other);
  store->ChangeCurrentUser(1);
  for (const char* name : gone) EXPECT_FALSE(fs::exists(snapshots / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(snapshots / name)) << name;
}

// Follows one change from French to German through a failed download and back, checking the
// language, its backup, the name order and the selected locale, and then a change on a profile
// that is not active.
TEST_F(ProfileDataTest, ARefusedLanguageChangeRestoresThePreviousLanguageAndWaitsAgain) {
  // The order expected after going back to French. It differs from the German order below just in
  // that "fr" and "de" have changed places, and it does not bring back the child's own
  // arrangement.
  const StringList restored = {"fr", "en", "es", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja"};
  store->SetLanguageOrderForNameForUserId(1, {"ja", "fr"});  // arranged by the child
  EXPECT_FALSE(store->IsWaitingForLanguageChange());

  store->SetLanguageForInstructionForUserId(1, "de");
  EXPECT_TRUE(store->IsWaitingForLanguageChange());
  EXPECT_EQ(store->GetLanguageForInstruction(0), "de");
  // The setter keeps the previous language as the backup, which is what a refused change returns
  // to.
  EXPECT_EQ(store->GetBakLanguageForInstruction(0), "fr");
  EXPECT_EQ(*FromFile(1)->languageOrderForName,
            (StringList{"de", "en", "es", "fr", "pt", "it", "ru", "zh-Hans", "ko", "ja"}));
  store->ChangeCurrentUser(1);  // the settings screen makes the profile active
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "de");

  // The download failed.
  store->ConfirmLanguageChange(false, false);
  // The first argument says whether the language's content is in place. With false, the current
  // language and its backup are exchanged: "de" with backup "fr" becomes "fr" with backup "de".
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "fr");
  // Still waiting, now for the restored language to be confirmed in its turn.
  EXPECT_TRUE(store->IsWaitingForLanguageChange());
  const SaveGamePtr file = FromFile(1);
  for (const SaveGame* record : {store->currentSaveGame.get(), file.get()}) {
    EXPECT_EQ(record->languageForInstruction, "fr");
    EXPECT_EQ(record->bakLanguageForInstruction, "de");
    EXPECT_EQ(*record->languageOrderForName, restored);
  }

  // The restored language's content is in place.
  store->ConfirmLanguageChange(true, false);
  // A confirmed change ends the waiting and keeps the current language; nothing is exchanged this
  // time.
  EXPECT_FALSE(store->IsWaitingForLanguageChange());
  EXPECT_EQ(store->GetLanguageForInstruction(0), "fr");
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "fr");

  // Another profile's change leaves the active one alone.
  store->SetLanguageForInstructionForUserId(other, "de");
  EXPECT_EQ(store->GetLanguageForInstruction(0), "fr");
  EXPECT_EQ(store->GetLanguageForInstruction(other), "de");
  EXPECT_EQ(store->GetBakLanguageForInstruction(other), "fr");
}

}  // namespace
