/*
 * Parses small database texts, then loads the authored database of each world in the manager's
 * table and cross-checks its definitions. Setting a menu record in the game state and stepping the
 * runtime makes the target manager load that world's file. The definitions are then compared with
 * the id enum, with their own animations and sounds, and with the picture keys in the generated
 * manifest. The picture checks are left out when that manifest yields no keys.
 */
#include "profiles/target_database.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "frame/core/game_state_manager.h"
#include "common/world_menu_definition.h"
#include "platform/assets/assets.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "profiles/target_manager.h"

namespace {

TEST(TargetDatabaseReading, KeepsTheOrderAndSkipsWhatIsNotADefinition) {
  plat::LogCapture log;
  // Of the three elements, the bare string is dropped, so the numeric id 1008 ends up at index 1,
  // read as the enum's value. The first element's name joins id and variation: dino_trex and 2
  // give dino_trex2.
  const auto database = TargetDatabase::FromJsonText(
      R"({"dataAsArray": [{"id": "dino_trex", "idVariation": 2}, "trex", {"id": 1008}]})", "t");
  ASSERT_NE(database, nullptr);
  ASSERT_EQ(database->dataAsArray.size(), 2u);
  EXPECT_EQ(TargetDatabase::AssetName(*database->dataAsArray[0]), "dino_trex2");
  EXPECT_EQ(database->dataAsArray[1]->id, CibleDefinitionID::dino_triceratops);
  EXPECT_EQ(database->DataObjectPaths, (std::vector<std::string>{"/_ImportProjets/Modeles/farm/"}));
  EXPECT_EQ(log.Lines().size(), 1u);  // the string element

  // An empty text, an array at the top level and a truncated object each give null, not an empty
  // database. The log names the source passed as second argument.
  for (const char* bad : {"", "[]", "{\"dataAsArray\": "}) {
    plat::LogCapture badLog;
    EXPECT_EQ(TargetDatabase::FromJsonText(bad, "bad.json"), nullptr) << bad;
    EXPECT_TRUE(badLog.Contains("bad.json")) << bad;
  }
}

// The picture keys the placeholder generator drew, or nothing when it has not run.
std::set<std::string> DrawnPictureKeys() {
  std::set<std::string> keys;
  const auto text = plat::ReadWholeFile(plat::Paths::GeneratedPath() + "/sprites/manifest.json");
  if (!text) return keys;
  // With exceptions turned off, a malformed text parses to a discarded value, which is not an
  // array, so a broken manifest counts as no pictures.
  const nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
  if (!manifest.is_array()) return keys;
  for (const auto& entry : manifest) {
    // The contains test must come first: it is false for an entry that is no object, and reading a
    // missing key through a const value is undefined.
    if (entry.contains("key") && entry["key"].is_string()) keys.insert(entry["key"].get<std::string>());
  }
  return keys;
}

// Each authored database, loaded the way the game loads it: the application's target manager
// following the current world, from the content folder.
TEST(AuthoredTargetDatabases, EveryDinosaurWorldLoadsItsTwentyFourTargets) {
  plat::Runtime rt;
  plat::Assets::Reset();
  const std::set<std::string> drawn = DrawnPictureKeys();
  TargetManager* manager = TargetManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The loop below takes its worlds from the static table, so the manager has to use the same one,
  // or it would wait for a world the manager cannot load.
  ASSERT_EQ(manager->_targetDatabaseAssetRefs, TargetManager::DinoTargetDatabaseRefs());

  for (const TargetManagerReference& reference : TargetManager::DinoTargetDatabaseRefs()) {
    const GameWorldID world = reference.gameWorldID;
    const std::string name(ToString(world));
    auto entry = std::make_shared<WorldMenuDefinition>();
    entry->gameWorldID = world;
    GameStateManager::Instance()->SetCurrentWorldMenuDefinition(entry);
    plat::LogCapture log;
    // This step lets the manager notice the new world. Without it isLoaded could still be true for
    // the previous world, and the wait below would end at once on the wrong database.
    rt.Step(1.0 / 60);
    for (int i = 0; i < 5 && !manager->isLoaded(); ++i) rt.Step(1.0 / 60);
    ASSERT_TRUE(manager->isLoaded()) << name;
    for (const plat::LogLine& line : log.Lines()) ADD_FAILURE() << name << ": " << line.text;

    const std::vector<CibleDefinitionRef>& all = manager->GetAll();
    ASSERT_EQ(all.size(), 24u) << name;
    std::vector<CibleDefinitionID> ids;
    std::set<int> videos;
    int withVideo = 0;
    for (const CibleDefinitionRef& d : all) {
      const std::string member(ToString(d->id));
      ids.push_back(d->id);
      EXPECT_EQ(d->gameWorldID, world) << member;
      // The world is checked from two sides: the field read from the file, and the one worked out
      // from the id.
      EXPECT_EQ(TargetManager::TargetGameWorldById(d->id), world) << member;
      EXPECT_EQ(d->idVariation, 1) << member;
      EXPECT_GE(d->nbInfos, 1) << member;
      EXPECT_GE(d->pluriel, 1) << member;
      // An implication: a name in the plural needs pluriel above 1, while a singular name may have
      // any value from 1 up.
      EXPECT_TRUE(!d->isNomAuPluriel || d->pluriel > 1) << member;
      EXPECT_TRUE(!d->isSimultaneousSounds || d->isSoundSynchroWithAnimation) << member;
      if (d->videoID > 0) {
        ++withVideo;
        videos.insert(d->videoID);
      }
      // Frames are the generator's variation-1 pictures; animations stay within them and
      // chain only to animations that exist.
      ASSERT_FALSE(d->frames.empty()) << member;
      for (const std::string& frame : d->frames) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the frames of dino_trex must begin with dino_trex1_.
        EXPECT_EQ(frame.rfind(member + "1_", 0), 0u) << frame;
        if (!drawn.empty()) {
          EXPECT_TRUE(drawn.count(frame)) << frame << " is not drawn";
        }
      }
      if (!drawn.empty() && d->hasBobbleHead) {
        EXPECT_TRUE(drawn.count(member + "1b_body") && drawn.count(member + "1b_head")) << member;
      }
      ASSERT_GE(d->FindAnimationIndex("normal"), 0) << member;
      // The assertion above keeps the index from being -1, which the cast would turn into a huge
      // position.
      EXPECT_FALSE(d->animations[static_cast<std::size_t>(d->FindAnimationIndex("normal"))].isCanNotStart);
      bool callsThroughAnimation = false;
      for (const AnimDefinitionAnimation& a : d->animations) {
        const int frames = static_cast<int>(d->frames.size());
        // Frame numbers count from 1 and include the last one, so with 8 frames both 1 and 8 are
        // valid. Start and end are not compared with each other.
        EXPECT_TRUE(a.startFrame >= 1 && a.startFrame <= frames && a.endFrame >= 1 &&
                    a.endFrame <= frames)
            << member << " " << a.actionName;
        EXPECT_FALSE(a.nextAction.empty()) << member << " " << a.actionName;
        for (const std::string& next : a.nextAction) {
          EXPECT_GE(d->FindAnimationIndex(next), 0) << member << " " << a.actionName << " -> " << next;
        }
        callsThroughAnimation = callsThroughAnimation || !a.sound.empty();
      }
      // Checked both ways: a sound on at least one animation requires the flag, and the flag
      // requires at least one such sound.
      EXPECT_EQ(callsThroughAnimation, d->isSoundSynchroWithAnimation) << member;
    }
    std::vector<CibleDefinitionID> expected = CibleDefinitionIDsOfWorld(world);
    // Only the ids found are sorted, so the expected list must already be in ascending order. A
    // missing, doubled or foreign id makes the two differ.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, expected) << name;
    // The world's videos are numbered 1 to n, one target each.
    EXPECT_EQ(static_cast<int>(videos.size()), withVideo) << name;
    // The set drops duplicates, so equal counts mean no video is shared. Distinct numbers whose
    // lowest is 1 and highest is their count leave no gap: 1, 2, 4 would fail, as 4 is not 3.
    if (!videos.empty()) {
      EXPECT_EQ(*videos.begin(), 1) << name;
      EXPECT_EQ(*videos.rbegin(), withVideo) << name;
    }
  }
  plat::Assets::Reset();
}

}  // namespace
