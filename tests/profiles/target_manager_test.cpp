/*
 * Drives a target manager frame by frame against small database files in a temporary content
 * folder. A test chooses a world in the game state, steps the runtime so that the manager sees the
 * change and requests the file, then looks at the manager and at the file's reference count. That
 * count tells whether a database is still held after a change of world, a dropped load or the
 * manager's destruction. The order of choosing and stepping matters, since the manager reacts only
 * when a frame runs. The tests of names at the end use static conversions and need no fixture.
 */
#include "profiles/target_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_state_manager.h"
#include "common/world_menu_definition.h"
#include "platform/assets/assets.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A target database file of the given (id, variation) definitions, all of the id's world.
std::string DatabaseJson(const std::vector<std::pair<std::string, int>>& definitions) {
  std::string json = R"({"dataAsArray": [)";
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    // The world is the id's text before its first underscore, so an id needs one. The pair
    // dino_trex and 2 gives gameWorldID dino, idVariation 2 and nbInfos 3.
    const auto& [id, variation] = definitions[i];
    json += (i ? ", " : "") + std::string(R"({"id": ")") + id + R"(", "gameWorldID": ")" +
            id.substr(0, id.find('_')) + R"(", "idVariation": )" + std::to_string(variation) +
            R"(, "nbInfos": )" + std::to_string(variation + 1) + "}";
  }
  return json + "]}";
}

// A runtime, a content folder of its own with small databases for dino and dinodeux, and a
// target manager that knows them (dinotrois has no entry).
class TargetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content path is shared by the whole process, so it is saved before being replaced and
    // TearDown puts it back for later tests.
    _savedContent = plat::Paths::ContentPath();
    plat::Paths::SetContentPath((dir.Path() / "content").string());
    plat::Assets::Reset();
    Write("assets/catalog.json", "{}");
    // Variation 2 of dino_pteranodon stands before variation 1, so a lookup that simply took the
    // first match would be caught.
    Write("targets/dino.json",
          DatabaseJson({{"dino_trex", 1}, {"dino_trex", 2}, {"dino_stegosaurus", 1},
                        {"dino_pteranodon", 2}, {"dino_pteranodon", 1}}));
    Write("targets/dinodeux.json", DatabaseJson({{"dinodeux_smilodon", 1}}));
  }
  void TearDown() override {
    plat::Assets::Reset();
    plat::Paths::SetContentPath(_savedContent);
  }

  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = dir.Path() / "content" / relative;
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteFile(path, text);
  }

  TargetManager* Manager() {
    return plat::Object::Create("TargetManager")->AddComponentWith<TargetManager>([](TargetManager& m) {
      // The missing file is never written, and the broken one only by the test that needs it.
      // These two worlds thus cover a file that is absent and one that does not parse.
      m._targetDatabaseAssetRefs = {{GameWorldID::dino, "targets/dino.json"},
                                    {GameWorldID::dinodeux, "targets/dinodeux.json"},
                                    {GameWorldID::dinoquatre, "targets/missing.json"},
                                    {GameWorldID::dinocinq, "targets/broken.json"}};
    });
  }

  // Makes world the run state's current world, through a new catalogue record.
  static void Choose(GameWorldID world) {
    auto entry = std::make_shared<WorldMenuDefinition>();
    entry->gameWorldID = world;
    GameStateManager::Instance()->SetCurrentWorldMenuDefinition(entry);
  }

  // Gives up quietly after maxFrames, so callers check the result themselves. It also returns at
  // once while a previous database is still loaded, so after a change of world a frame must be
  // stepped first.
  void StepUntilLoaded(TargetManager* manager, int maxFrames = 10) {
    for (int i = 0; i < maxFrames && !manager->isLoaded(); ++i) rt.Step(kFrame);
  }

  // Reads the count of references to the file's asset: 1 while one manager keeps the database, 0
  // once it is released or its load was dropped.
  static int Holds(const std::string& key) {
    return plat::Assets::ReferenceCount<plat::BinaryAsset>(key);
  }

  // Members are destroyed in reverse order, so the runtime goes first, while the folder it loads
  // from still exists.
  testsupport::TempDir dir;
  plat::Runtime rt;

 private:
  std::string _savedContent;
};

// The first definition is enough, because each test database holds a single world. None means that
// nothing is loaded.
GameWorldID WorldOfDatabase(const TargetManager& manager) {
  const auto& all = manager.GetAll();
  return all.empty() ? GameWorldID::None : all.front()->gameWorldID;
}

// With two load frames, dino runs from the first step to the third and dinodeux from the second to
// the fourth. The dino result thus arrives when it is no longer wanted, and must be neither shown
// nor kept held.
TEST_F(TargetManagerTest, ChoosingAThenBBeforeALoadedEndsWithBOnly) {
  plat::Assets::SetLoadFrames(2);
  TargetManager* manager = Manager();
  Choose(GameWorldID::dino);
  rt.Step(kFrame);  // the dino request starts
  Choose(GameWorldID::dinodeux);
  rt.Step(kFrame);  // the dinodeux request starts; dino is still loading
  rt.Step(kFrame);  // dino completes: dropped
  EXPECT_FALSE(manager->isLoaded());
  EXPECT_EQ(manager->GetDB(), nullptr);
  EXPECT_EQ(Holds("targets/dino.json"), 0);
  rt.Step(kFrame);  // dinodeux completes
  ASSERT_TRUE(manager->isLoaded());
  EXPECT_EQ(WorldOfDatabase(*manager), GameWorldID::dinodeux);
  EXPECT_EQ(manager->GetAll().size(), 1u);
  EXPECT_EQ(Holds("targets/dinodeux.json"), 1);
  // Further frames show that nothing left over from dino replaces the database later.
  for (int i = 0; i < 5; ++i) rt.Step(kFrame);
  EXPECT_EQ(WorldOfDatabase(*manager), GameWorldID::dinodeux);
}

// The manager goes by the world and not by the record: the second choice sets a different record,
// yet the database pointer stays the same and the file is not held twice.
TEST_F(TargetManagerTest, ChoosingTheSameWorldAgainKeepsItsDatabase) {
  TargetManager* manager = Manager();
  Choose(GameWorldID::dino);
  StepUntilLoaded(manager);
  ASSERT_TRUE(manager->isLoaded());
  const auto database = manager->GetDB();
  Choose(GameWorldID::dino);  // another record of the same world
  for (int i = 0; i < 3; ++i) rt.Step(kFrame);
  EXPECT_TRUE(manager->isLoaded());
  EXPECT_EQ(manager->GetDB(), database);
  EXPECT_EQ(Holds("targets/dino.json"), 1);
}

TEST_F(TargetManagerTest, ANewWorldReleasesThePreviousDatabaseAtOnce) {
  plat::Assets::SetLoadFrames(3);
  TargetManager* manager = Manager();
  Choose(GameWorldID::dino);
  StepUntilLoaded(manager);
  ASSERT_EQ(Holds("targets/dino.json"), 1);

  // The three-frame load leaves a gap after this choice. The old hold must be gone after the very
  // next step, not when the new load ends, so the two databases are not held together.
  Choose(GameWorldID::dinodeux);
  rt.Step(kFrame);
  EXPECT_FALSE(manager->isLoaded());
  EXPECT_EQ(manager->GetDB(), nullptr);
  EXPECT_EQ(Holds("targets/dino.json"), 0);
  // Between the release and the completion lookups find nothing, quietly.
  plat::LogCapture log;
  EXPECT_EQ(manager->GetByID(CibleDefinitionID::dino_trex), nullptr);
  EXPECT_EQ(manager->Get("dino_trex1"), nullptr);
  EXPECT_TRUE(manager->GetAll().empty());
  EXPECT_TRUE(manager->GetAllVariationsByID(CibleDefinitionID::dino_trex).empty());
  EXPECT_TRUE(manager->GetAllByWorldID(GameWorldID::dino, false).empty());
  // Silence here differs from a lookup in a loaded database, where an absent target does log a
  // line.
  EXPECT_TRUE(log.Lines().empty());
  StepUntilLoaded(manager);
  EXPECT_EQ(WorldOfDatabase(*manager), GameWorldID::dinodeux);
}

// A current world that cannot be loaded does not count as a reason to unload. The dino database
// stays and isLoaded remains true, so here the loaded world and the current world may differ.
TEST_F(TargetManagerTest, WorldsThatCannotLoadNowLeaveTheDatabaseAsItIs) {
  TargetManager* manager = Manager();
  Choose(GameWorldID::dino);
  StepUntilLoaded(manager);
  const auto database = manager->GetDB();

  // No entry for the world; then None; then no world at all.
  Choose(GameWorldID::dinotrois);
  for (int i = 0; i < 3; ++i) rt.Step(kFrame);
  Choose(GameWorldID::None);
  rt.Step(kFrame);
  GameStateManager::Instance()->SetCurrentWorldMenuDefinition(nullptr);
  rt.Step(kFrame);
  EXPECT_EQ(manager->GetDB(), database);
  EXPECT_TRUE(manager->isLoaded());

  // A world still waiting for its content download waits, then loads once it is there.
  GameStateManager::Instance()->isWorldVerrouDownload = true;
  Choose(GameWorldID::dinodeux);
  for (int i = 0; i < 3; ++i) rt.Step(kFrame);
  EXPECT_EQ(manager->GetDB(), database);
  // No new choice follows: clearing the flag and running one frame is enough to start the load, so
  // the manager must look at the waiting world again on later frames.
  GameStateManager::Instance()->isWorldVerrouDownload = false;
  rt.Step(kFrame);
  EXPECT_FALSE(manager->isLoaded());
  StepUntilLoaded(manager);
  EXPECT_EQ(WorldOfDatabase(*manager), GameWorldID::dinodeux);
}

// Four frames with a count of exactly one show that the failure is remembered. A manager that
// tried again on each frame would log the line repeatedly.
TEST_F(TargetManagerTest, ALoadWithoutADatabaseIsLoggedAndNotRetried) {
  Write("targets/broken.json", "{\"dataAsArray\": [");
  for (GameWorldID world : {GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
    TargetManager* manager = Manager();
    Choose(world);
    plat::LogCapture log;
    for (int i = 0; i < 4; ++i) rt.Step(kFrame);
    EXPECT_FALSE(manager->isLoaded()) << ToString(world);
    EXPECT_EQ(manager->GetDB(), nullptr);
    EXPECT_EQ(log.Count("Attention : TargetManager => TargetDatabase non défini"), 1)
        << ToString(world);
    // The old manager has to go before the next pass. Still alive, it would react to the next
    // world as well and could log the same line a second time.
    plat::Object::Destroy(&manager->GetObject());
    rt.Step(kFrame);
  }
}

TEST_F(TargetManagerTest, DestroyingTheManagerReleasesItsDatabase) {
  TargetManager* manager = Manager();
  Choose(GameWorldID::dino);
  StepUntilLoaded(manager);
  ASSERT_EQ(Holds("targets/dino.json"), 1);
  plat::Object::Destroy(&manager->GetObject());
  rt.Step(kFrame);
  EXPECT_EQ(Holds("targets/dino.json"), 0);

  // Destroyed while loading: nothing stays held.
  plat::Assets::SetLoadFrames(3);
  manager = Manager();
  Choose(GameWorldID::dinodeux);
  rt.Step(kFrame);
  plat::Object::Destroy(&manager->GetObject());
  // Four frames outlast the three-frame load, so a completion that arrives after the destruction
  // and takes a hold would show up here.
  for (int i = 0; i < 4; ++i) rt.Step(kFrame);
  EXPECT_EQ(Holds("targets/dinodeux.json"), 0);
}

TEST_F(TargetManagerTest, LookupsSearchTheDatabaseInArrayOrder) {
  TargetManager* manager = Manager();
  Choose(GameWorldID::dino);
  StepUntilLoaded(manager);
  ASSERT_TRUE(manager->isLoaded());
  plat::LogCapture log;

  // The first variation, whatever its place in the array.
  ASSERT_NE(manager->GetByID(CibleDefinitionID::dino_pteranodon), nullptr);
  // The array has variation 2 first, so this result proves that the lookup by id alone asks for
  // variation 1.
  EXPECT_EQ(manager->GetByID(CibleDefinitionID::dino_pteranodon)->idVariation, 1);
  ASSERT_NE(manager->Get("dino_trex2"), nullptr);
  EXPECT_EQ(manager->Get("dino_trex2")->idVariation, 2);
  // Both ways of asking, by id with variation and by asset name, lead to the same definition
  // object.
  EXPECT_EQ(manager->GetDB()->GetByID(CibleDefinitionID::dino_trex, 2), manager->Get("dino_trex2"));
  EXPECT_TRUE(log.Lines().empty());

  const auto trex = manager->GetAllVariationsByID(CibleDefinitionID::dino_trex);
  ASSERT_EQ(trex.size(), 2u);
  EXPECT_EQ(trex[0]->idVariation, 1);
  EXPECT_EQ(trex[1]->idVariation, 2);

  auto variations = [](const std::vector<CibleDefinitionRef>& list) {
    std::vector<std::string> names;
    for (const auto& d : list) names.push_back(TargetDatabase::AssetName(*d));
    return names;
  };
  // With true, only variation 1 of each target remains, three out of five. With false the whole
  // array comes back in file order, so dino_pteranodon2 stays ahead of dino_pteranodon1.
  EXPECT_EQ(variations(manager->GetAllByWorldID(GameWorldID::dino, true)),
            (std::vector<std::string>{"dino_trex1", "dino_stegosaurus1", "dino_pteranodon1"}));
  EXPECT_EQ(variations(manager->GetAllByWorldID(GameWorldID::dino, false)),
            (std::vector<std::string>{"dino_trex1", "dino_trex2", "dino_stegosaurus1",
                                      "dino_pteranodon2", "dino_pteranodon1"}));
  // The search covers only the loaded database. Asking for another world gives an empty list, even
  // though the manager has a file for it.
  EXPECT_TRUE(manager->GetAllByWorldID(GameWorldID::dinodeux, false).empty());

  // Absent targets answer nothing with the database's lines.
  EXPECT_EQ(manager->GetByID(CibleDefinitionID::dino_citipati), nullptr);
  EXPECT_TRUE(log.Contains("ATTENTION TargetDatabase ID non trouvé :dino_citipati"));
  EXPECT_EQ(manager->Get("dino_stegosaurus2"), nullptr);
  EXPECT_TRUE(log.Contains("ATTENTION TargetDatabase NOM non trouvé :dino_stegosaurus2"));
  EXPECT_TRUE(manager->GetAllVariationsByID(CibleDefinitionID::dino_citipati).empty());

  // The key joins the id, the word info and the number passed: dino_trex and 2 give
  // dino_trex_info2. An id absent from the database gives no value at all, not an empty string.
  EXPECT_EQ(manager->GetDB()->GetStringVoiceInfo(CibleDefinitionID::dino_trex, 2), "dino_trex_info2");
  EXPECT_EQ(manager->GetDB()->GetStringVoiceInfo(CibleDefinitionID::dino_citipati, 1), std::nullopt);
  EXPECT_EQ(manager->GetGameType(), TargetManagerGameType::Dino);
}

TEST(TargetManagerNames, WorldAndReferenceNamesOfTargets) {
  struct Case {
    CibleDefinitionID id;
    GameWorldID world;
    const char* reference;
  };
  // The name is split at the underscore: dinodeux_smilodon gives the world dinodeux and the
  // reference smilodon. None has no underscore and comes back whole, with the world None and no
  // log.
  const Case cases[] = {
      {CibleDefinitionID::dinodeux_smilodon, GameWorldID::dinodeux, "smilodon"},
      {CibleDefinitionID::dino_trex, GameWorldID::dino, "trex"},
      {CibleDefinitionID::northamerica_aigleamericain, GameWorldID::northamerica, "aigleamericain"},
      {CibleDefinitionID::None, GameWorldID::None, "None"},
  };
  plat::LogCapture log;
  for (const Case& c : cases) {
    EXPECT_EQ(TargetManagerBase::TargetGameWorldById(c.id), c.world) << c.reference;
    EXPECT_EQ(TargetManagerBase::TargetReferenceNameById(c.id), c.reference);
  }
  // This check has to stand before the call with 999, which logs into the same capture.
  EXPECT_TRUE(log.Lines().empty());
  // A value that is no member has an empty name, which names no world.
  EXPECT_EQ(TargetManagerBase::TargetGameWorldById(static_cast<CibleDefinitionID>(999)),
            GameWorldID::None);
  EXPECT_TRUE(log.Contains("Impossible de convertir world  en enum GameWorldID)"));
}

TEST(TargetManagerNames, ReferencesOfAWorldWithoutItsPrefix) {
  const auto dino = TargetManagerBase::GetAllReferenceByWorldID(GameWorldID::dino);
  ASSERT_EQ(dino.size(), 24u);  // the dinodeux_ names do not contain "dino_"
  EXPECT_EQ(dino.front(), "brachiosaure");
  EXPECT_EQ(dino[7], "trex");
  EXPECT_EQ(dino.back(), "styracosaurus");
  EXPECT_EQ(TargetManagerBase::GetAllReferenceByWorldID(GameWorldID::farm).size(), 32u);
  // The list follows the world's own ids, so each world has its own last name.
  EXPECT_EQ(TargetManagerBase::GetAllReferenceByWorldID(GameWorldID::dinocinq).back(),
            "thalassodromeus");
  // None yields an empty list here, although asking for the reference name of the None id gives
  // the text None.
  EXPECT_TRUE(TargetManagerBase::GetAllReferenceByWorldID(GameWorldID::None).empty());
}

}  // namespace
