/*
 * Exercises the manager that serves the world menu catalogue, either whole or filtered to what the
 * player can be offered. Most tests hand it a small catalogue built in memory, while others let it
 * load from a file or create itself through Instance(). The filter depends on integer keys in
 * PlayerPrefs, so the fixture gives the tests a preference file in a temporary directory and
 * clears it around them. Records are shared by pointer between the catalogue, the returned lists
 * and the run state, and several checks compare those pointers, not the contents.
 */
#include "menus/world_menu_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/core/game_state_manager.h"
#include "frame/core/singleton.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

namespace {

// Builds a record with only the fields the filter tests need; the others keep their defaults. The
// title serves as a label to recognise the entry in a result.
WorldMenuDefinitionRef Entry(std::string title, GameID external = GameID::None,
                             bool isDemo = false) {
  auto entry = std::make_shared<WorldMenuDefinition>();
  entry->title = std::move(title);
  entry->externalGameID = external;
  entry->isDemo = isDemo;
  return entry;
}

// Reduces a list to its titles in order, so a failed comparison prints readable names instead of
// pointers.
std::vector<std::string> Titles(const std::vector<WorldMenuDefinitionRef>& entries) {
  std::vector<std::string> titles;
  for (const WorldMenuDefinitionRef& entry : entries) titles.push_back(entry->title);
  return titles;
}

// A runtime and a preference store of its own, empty at the start of each test.
class WorldMenuManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path has to be set before DeleteAll, so that the clearing applies to this test's own
    // file.
    plat::PlayerPrefs::SetStoragePath((dir.Path() / "prefs.json").string());
    plat::PlayerPrefs::DeleteAll();
  }
  void TearDown() override { plat::PlayerPrefs::DeleteAll(); }

  // Creates a manager on an object of its own and fills in the catalogue through the creation
  // callback. A manager without a catalogue complains while it is being created, so assigning the
  // field afterwards would be too late. The pointer is taken by value, which lets a test keep its
  // own reference for comparing records.
  WorldMenuManager* Manager(std::shared_ptr<WorldMenuDatabase> database) {
    return plat::Object::Create("WorldMenuManager")
        ->AddComponentWith<WorldMenuManager>([&](WorldMenuManager& m) {
          m._worldMenuDatabase = std::move(database);
        });
  }

  // Members are destroyed in reverse order, so the runtime goes down while the directory holding
  // the preference file still exists.
  testsupport::TempDir dir;
  plat::Runtime rt;
};

TEST_F(WorldMenuManagerTest, AvailableEntriesFollowTheStoreKeysOfTheOtherApps) {
  auto database = std::make_shared<WorldMenuDatabase>();
  database->currentGameID = GameID::dino;
  // One entry for each situation the filter must tell apart: no other app, a demo, the apps that
  // depend on a key, and marovek, which is listed without one. The dino entry needs its key even
  // though dino is also the current game.
  database->worldMenus = {Entry("world"),
                          Entry("demo world", GameID::None, true),
                          Entry("animal", GameID::animal),
                          Entry("dino", GameID::dino),
                          Entry("conte", GameID::conte),
                          Entry("pet", GameID::pet),
                          Entry("marovek", GameID::marovek),
                          Entry("demo marovek", GameID::marovek, true)};
  // The manager exists before any key is written, so the cases below pass only if the filter looks
  // at the stored keys on each call.
  WorldMenuManager* manager = Manager(database);

  struct Case {
    const char* what;
    std::map<std::string, int> keys;
    std::vector<std::string> listed;
  };
  // A key opens its entry only when its value is above zero: 1 and 2 do, while 0, -1 and a missing
  // key do not. Demos are left out in every case, and the order of the catalogue is kept.
  const std::vector<Case> cases = {
      {"no key stored", {}, {"world", "marovek"}},
      {"every key 0",
       {{"isGameAnimalAvailable", 0}, {"isGameDinoAvailable", 0}, {"isGameConteAvailable", 0},
        {"isGamePetAvailable", 0}},
       {"world", "marovek"}},
      {"every key 1",
       {{"isGameAnimalAvailable", 1}, {"isGameDinoAvailable", 1}, {"isGameConteAvailable", 1},
        {"isGamePetAvailable", 1}},
       {"world", "animal", "dino", "conte", "pet", "marovek"}},
      {"some offered, one negative",
       {{"isGameAnimalAvailable", 2}, {"isGameConteAvailable", -1}, {"isGamePetAvailable", 1}},
       {"world", "animal", "pet", "marovek"}},
  };
  for (const Case& c : cases) {
    // Without this, keys would leak from one case to the next: the last case sets no dino key and
    // would still find the 1 stored by the case before it.
    plat::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : c.keys) plat::PlayerPrefs::SetInt(key, value);
    EXPECT_EQ(Titles(manager->GetAllWorldMenuDefinitions(true)), c.listed) << c.what;
    // The unfiltered catalogue never changes with the keys: demos and every app included.
    EXPECT_EQ(manager->GetAllWorldMenuDefinitions(false).size(), 8u) << c.what;
  }
  EXPECT_EQ(manager->GetCurrentGameID(), GameID::dino);
}

TEST_F(WorldMenuManagerTest, BothListsShareTheCatalogueRecords) {
  auto database = std::make_shared<WorldMenuDatabase>();
  database->worldMenus = {Entry("a"), Entry("b", GameID::None, true), Entry("c")};
  WorldMenuManager* manager = Manager(database);

  const auto all = manager->GetAllWorldMenuDefinitions(false);
  ASSERT_EQ(all.size(), 3u);
  // Comparing shared pointers compares addresses, so equal copies of the records would fail here.
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], database->worldMenus[i]);
  const auto available = manager->GetAllWorldMenuDefinitions(true);
  ASSERT_EQ(available.size(), 2u);
  EXPECT_EQ(available[0], database->worldMenus[0]);
  // The demo at index 1 is filtered out, so the second available entry is the catalogue's third.
  EXPECT_EQ(available[1], database->worldMenus[2]);
}

TEST_F(WorldMenuManagerTest, TheCatalogueIsHandedOutReadOnly) {
  auto database = std::make_shared<WorldMenuDatabase>();
  database->worldMenus = {Entry("a"), Entry("b")};
  WorldMenuManager* manager = Manager(database);

  // Neither the served records nor the catalogue behind the manager can be written.
  using Served = decltype(manager->GetAllWorldMenuDefinitions(false))::value_type::element_type;
  // These are compile-time checks: making the records writable stops the build instead of failing
  // a test.
  static_assert(std::is_const_v<Served>, "a caller could change an authored entry");
  // Dereferencing gives a reference type, for which is_const_v is false whatever it refers to, so
  // the reference has to be removed first.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*manager->_worldMenuDatabase)>>,
                "the catalogue could be changed through the manager");

  // A caller's list is its own: emptying it leaves the catalogue whole.
  auto all = manager->GetAllWorldMenuDefinitions(false);
  all.clear();
  EXPECT_EQ(Titles(manager->GetAllWorldMenuDefinitions(false)), (std::vector<std::string>{"a", "b"}));

  // The run state takes a served record as the current world: the same record, read-only.
  GameStateManager* state = GameStateManager::Instance();
  // Neither entry is a demo or belongs to another app, so the filtered list holds both and its
  // back is worldMenus[1].
  state->SetCurrentWorldMenuDefinition(manager->GetAllWorldMenuDefinitions(true).back());
  EXPECT_EQ(state->currentWorldMenuDefinition(), database->worldMenus[1]);
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*state->currentWorldMenuDefinition())>>);
}

TEST_F(WorldMenuManagerTest, WithoutACatalogueItLogsAtCreationAndServesNothing) {
  // Two ways to end up without a catalogue: no file is named, or the named file does not exist.
  for (const char* file : {"", "catalogue/missing.json"}) {
    // The capture has to be alive before the manager is created, because the message is logged
    // during creation.
    plat::LogCapture log;
    WorldMenuManager* manager =
        plat::Object::Create("m")->AddComponentWith<WorldMenuManager>(
            [&](WorldMenuManager& m) { m._worldMenuDatabaseFile = file; });
    EXPECT_EQ(log.Count("Attention : WorldMenuManager => _worldMenuDatabase non défini"), 1)
        << file;
    // With no catalogue the getters still answer, with empty lists and None, so callers need no
    // check of their own.
    EXPECT_TRUE(manager->GetAllWorldMenuDefinitions(false).empty());
    EXPECT_TRUE(manager->GetAllWorldMenuDefinitions(true).empty());
    EXPECT_EQ(manager->GetCurrentGameID(), GameID::None);
    // The manager is destroyed and a frame is run before the next pass creates another one.
    plat::Object::Destroy(&manager->GetObject());
    rt.Step(0.016);
  }
}

// The catalogue authored for this edition, as a scene opened without a world finds it.
TEST_F(WorldMenuManagerTest, TheAuthoredCatalogueStartsWithTheFiveDinosaurWorlds) {
  plat::LogCapture log;
  // No manager was created beforehand, so Instance() has to make one and load the authored
  // catalogue by itself.
  WorldMenuManager* manager = WorldMenuManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The streamed message is evaluated only when the check fails, and then there is at least one
  // line for front() to return.
  EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
  EXPECT_EQ(manager->GetCurrentGameID(), GameID::dino);

  const auto all = manager->GetAllWorldMenuDefinitions(false);
  const GameWorldID worlds[] = {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                                GameWorldID::dinoquatre, GameWorldID::dinocinq};
  // Stops the test before the loop indexes the first five entries of a shorter catalogue.
  ASSERT_GE(all.size(), 5u);
  // Entry 0 is the default world of a scene started without one.
  EXPECT_EQ(all.front()->gameWorldID, GameWorldID::dino);
  for (std::size_t i = 0; i < 5; ++i) {
    const WorldMenuDefinition& entry = *all[i];
    const std::string name(ToString(worlds[i]));
    EXPECT_EQ(entry.gameWorldID, worlds[i]);
    EXPECT_EQ(entry.externalGameID, GameID::None) << name;
    EXPECT_FALSE(entry.isDemo) << name;
    EXPECT_FALSE(entry.sprite.empty() || entry.strSound.empty() || entry.title.empty()) << name;
    // An empty list would let the path loop below pass without checking anything.
    ASSERT_FALSE(entry.worlds.empty()) << name;
    for (std::size_t v = 0; v < entry.worlds.size(); ++v) {
      // Paths are numbered from 1 while v starts at 0: dinodeux with v = 0 must give
      // "Worlds/dinodeux/dinodeux_world1".
      EXPECT_EQ(entry.worlds[v], "Worlds/" + name + "/" + name + "_world" + std::to_string(v + 1));
    }
  }
  std::vector<GameID> others;
  for (std::size_t i = 5; i < all.size(); ++i) others.push_back(all[i]->externalGameID);
  // Comparing the whole vector fixes the number and order of the entries after the worlds, nine in
  // the catalogue altogether.
  EXPECT_EQ(others, (std::vector<GameID>{GameID::animal, GameID::conte, GameID::pet,
                                         GameID::marovek}));

  EXPECT_EQ(manager->GetAllWorldMenuDefinitions(true).size(), 6u);  // the worlds and marovek
  for (const char* key : {"isGameAnimalAvailable", "isGameConteAvailable", "isGamePetAvailable"})
    plat::PlayerPrefs::SetInt(key, 1);
  // Three keys are enough to list all nine entries, which also shows that none of them is a demo.
  EXPECT_EQ(manager->GetAllWorldMenuDefinitions(true).size(), all.size());
}

TEST_F(WorldMenuManagerTest, TheManagerIsKeptAcrossSceneLoads) {
  rt.Scenes().Register("S1", [](plat::Scene&) {});
  rt.Scenes().Register("S2", [](plat::Scene&) {});
  rt.Scenes().LoadScene("S1");
  WorldMenuManager* manager = WorldMenuManager::Instance();
  // Holding this list keeps the first records alive, so records loaded anew could not reuse their
  // addresses and pass the last comparison.
  const auto first = manager->GetAllWorldMenuDefinitions(false);
  rt.Scenes().LoadScene("S2");
  // This is asked before Instance(), which creates a manager when there is none and would hide the
  // loss of the first.
  ASSERT_TRUE(WorldMenuManager::IsInstanceLive());
  EXPECT_EQ(WorldMenuManager::Instance(), manager);
  // The same records, so the run state's current world stays one of them.
  EXPECT_EQ(manager->GetAllWorldMenuDefinitions(false), first);
}

}  // namespace
