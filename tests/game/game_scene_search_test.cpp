// GameScene target choice and zone search: seeded properties of the choice (no animal twice,
// parts by zone, companions of chosen groups, the template's lists keep what is left), the
// not-yet-found animal, the fallback to free play, zone opening with its arrow, and a
// recording of a name while the card is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/game_scene.h"
#include "platform/tween/tweener.h"
#include "tests/game/game_scene_fixture.h"

namespace {

using gametest::GameSceneFixture;
using gametest::Slot;

CiblePosition Grouped(std::string file, int32_t group) {
  CiblePosition s = Slot(std::move(file));
  s.groupID = group;
  return s;
}

// Fifteen animals, five a zone, one animal in two slots of two zones, and companion groups.
WorldControllerData GroupWorld() {
  WorldControllerData data;
  data.gameWorldID = GameWorldID::dino;
  data.ciblesZoneGauche = {Slot("dino_trex1"),           Slot("dino_trex2"),        Grouped("dino_brachiosaure1", 7),
                           Slot("dino_gallimimus1"),     Slot("dino_iguanodon1"),   Slot("dino_microraptor1"),
                           Grouped("dino_parasaurolophus1", 5)};
  data.ciblesZoneCentre = {Slot("dino_spinosaurus1"),    Slot("dino_stegosaurus1"), Grouped("dino_triceratops1", 7),
                           Slot("dino_velociraptor1"),   Slot("dino_bambiraptor1"), Slot("dino_trex3"),
                           Grouped("dino_lesothosaurus1", 9)};
  data.ciblesZoneDroite = {Slot("dino_carnotaurus1"),    Slot("dino_citipati1"),    Grouped("dino_corythosaurus1", 9),
                           Slot("dino_dimetrodon1"),     Slot("dino_elasmosaurus1"), Grouped("dino_brachiosaure2", 7)};
  return data;
}

const std::vector<CiblePosition>& ZoneOf(const WorldControllerData& data, ZoneID zone) {
  return data.CiblesOfZone(zone);
}
bool In(const std::vector<CiblePosition>& list, const CiblePosition& slot) {
  return std::find(list.begin(), list.end(), slot) != list.end();
}
int CountIn(const std::vector<CiblePosition>& list, const CiblePosition& slot) {
  return static_cast<int>(std::count(list.begin(), list.end(), slot));
}

class GameSceneChoiceTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameSceneChoiceTest, PartsComeFromTheirZonesWithoutAnAnimalTwice) {
  plat::Random::InitState(static_cast<uint64_t>(GetParam()));
  const WorldControllerData world = GroupWorld();
  GameScene* game = StartGame(world);
  RunToSearch();
  const std::vector<ZoneID>& order = game->OrdreApparition();
  ASSERT_EQ(order.size(), 3u);
  const auto& a = ZoneOf(world, order[0]);
  const auto& b = ZoneOf(world, order[1]);
  const auto& c = ZoneOf(world, order[2]);
  const auto& p1 = game->ItemsPart1();
  const auto& p2 = game->ItemsPart2();
  const auto& p3 = game->ItemsPart3();
  ASSERT_EQ(p1.size(), 3u);
  ASSERT_EQ(p2.size(), 4u);
  ASSERT_EQ(p3.size(), 5u);

  std::vector<CiblePosition> chosen;
  chosen.insert(chosen.end(), p1.begin(), p1.end());
  chosen.insert(chosen.end(), p2.begin(), p2.end());
  chosen.insert(chosen.end(), p3.begin(), p3.end());
  std::set<std::string> references;
  for (const CiblePosition& s : chosen) EXPECT_TRUE(references.insert(s.GetReference()).second) << s.file;

  for (const CiblePosition& s : p1) EXPECT_TRUE(In(a, s)) << s.file;
  EXPECT_TRUE(In(b, p2[0])) << p2[0].file;
  for (const CiblePosition& s : p2) EXPECT_TRUE(In(a, s) || In(b, s)) << s.file;
  EXPECT_TRUE(In(c, p3[0])) << p3[0].file;

  // The template's own lists now hold exactly the slots not taken as targets.
  for (ZoneID zone : {ZoneID::left, ZoneID::center, ZoneID::right}) {
    const auto& now = zoneManager->GetCiblesByZone(zone);
    for (const CiblePosition& s : ZoneOf(world, zone))
      EXPECT_EQ(CountIn(now, s), In(chosen, s) ? 0 : 1) << s.file;
    EXPECT_EQ(now.size(), ZoneOf(world, zone).size() -
                              std::count_if(chosen.begin(), chosen.end(),
                                            [&](const CiblePosition& s) { return In(ZoneOf(world, zone), s); }));
  }

  // Companions: every slot left of a chosen group, and only those; they stay in their zones.
  std::set<int32_t> groups;
  for (const CiblePosition& s : chosen)
    if (s.groupID != 0) groups.insert(s.groupID);
  std::vector<CiblePosition> expectedCompanions;
  for (ZoneID zone : {ZoneID::left, ZoneID::center, ZoneID::right})
    for (const CiblePosition& s : zoneManager->GetCiblesByZone(zone))
      if (groups.count(s.groupID) != 0) expectedCompanions.push_back(s);
  std::vector<CiblePosition> companions = game->ItemsGroupe();
  auto byFile = [](const CiblePosition& x, const CiblePosition& y) { return x.file < y.file; };
  std::sort(companions.begin(), companions.end(), byFile);
  std::sort(expectedCompanions.begin(), expectedCompanions.end(), byFile);
  EXPECT_EQ(companions, expectedCompanions);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameSceneChoiceTest, ::testing::Range(1, 9));

// A chosen animal of a group brings the rest of its group, even a second slot of itself.
TEST_F(GameSceneFixture, AGroupBringsEveryRemainingSlotOfItself) {
  WorldControllerData world;
  world.gameWorldID = GameWorldID::dino;
  world.ciblesZoneGauche = {Grouped("dino_brachiosaure1", 7), Grouped("dino_brachiosaure2", 7)};
  world.ciblesZoneCentre = {Slot("dino_spinosaurus1"), Slot("dino_stegosaurus1")};
  world.ciblesZoneDroite = {Slot("dino_carnotaurus1"), Slot("dino_citipati1")};
  // Two in the first zone: only one brachiosaur can be a target; a part is short.
  GameStateManager::Instance()->isMode2Animals = true;
  GameScene* game = StartGame(world);
  ASSERT_TRUE(RunUntil([&] { return Step() == CurrentGameStep::Finish; }, 10));
  std::vector<CiblePosition> chosen = game->ItemsPart1();
  chosen.insert(chosen.end(), game->ItemsPart2().begin(), game->ItemsPart2().end());
  chosen.insert(chosen.end(), game->ItemsPart3().begin(), game->ItemsPart3().end());
  auto brachio = std::find_if(chosen.begin(), chosen.end(),
                              [](const CiblePosition& s) { return s.GetReference() == "dino_brachiosaure"; });
  ASSERT_NE(brachio, chosen.end());
  ASSERT_EQ(game->ItemsGroupe().size(), 1u);
  EXPECT_EQ(game->ItemsGroupe()[0].GetReference(), "dino_brachiosaure");
  EXPECT_NE(game->ItemsGroupe()[0].file, brachio->file);
}

// Too few distinct animals for a mission: a warning, then free play with what was chosen.
TEST_F(GameSceneFixture, TooFewAnimalsTurnTheMissionIntoFreePlay) {
  plat::LogCapture log;
  GameScene* game = StartGame(DinoWorld(2));
  ASSERT_TRUE(RunUntil([&] { return Step() == CurrentGameStep::Finish; }, 10));
  EXPECT_EQ(log.Count("ATTENTION: Pas assez de cibles sélectionnées"), 1);
  EXPECT_TRUE(game->IsModePartieLibre());
  ASSERT_TRUE(RunUntil([&] { return zoneManager->GetNbCiblesLoading() == 0; }, 2));
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 6);
  EXPECT_EQ(zoneManager->CurrentZoneIndex(), 2);
  EXPECT_TRUE(cameraButton->ActiveSelf());
  Frames(2);
  EXPECT_TRUE(log.Contains("AfficheCiblesEnModePhotoQuiz(3)"));
  EXPECT_TRUE(log.Contains("AfficheCameraman"));
}

// The not-yet-found animal: from the 11th started game of a world not completely found, a game
// whose chosen animals are all found gets one unfound animal among the companions.
struct NewAnimalCase {
  const char* name;
  std::optional<int32_t> startedGames;  // none: no counters for the world
  enum Found { AllButOne, Nothing, Everything } found;
  bool expectNew;  // when no unfound animal was chosen as a target
  uint64_t seed;
};
class GameSceneNewAnimalTest : public GameSceneFixture, public ::testing::WithParamInterface<NewAnimalCase> {};

TEST_P(GameSceneNewAnimalTest, ComesOnlyWhenAllThreeConditionsHold) {
  const NewAnimalCase& c = GetParam();
  plat::Random::InitState(c.seed);
  // Two animals of each zone are asked, three stay: the world has no groups, so the only
  // possible companion is the new animal.
  GameStateManager::Instance()->isMode2Animals = true;
  const WorldControllerData world = DinoWorld(3);
  if (c.startedGames) {
    StatsWorld stats;
    stats.numberOfStartedGames = *c.startedGames;
    preferences->SetStatsWorldsForWorld(GameWorldID::dino, stats);
  }
  CibleList& found = *preferences->currentSaveGame->unlockedTargetsList;
  const CibleDefinitionID unfound = CibleDefinitionID::dino_triceratops;  // a right-zone animal
  if (c.found != NewAnimalCase::Nothing) found = Ids(world);
  if (c.found == NewAnimalCase::AllButOne) found.erase(std::find(found.begin(), found.end(), unfound));
  GameScene* game = StartGame(world);
  RunToSearch();
  std::vector<CiblePosition> chosen = game->ItemsPart1();
  chosen.insert(chosen.end(), game->ItemsPart2().begin(), game->ItemsPart2().end());
  chosen.insert(chosen.end(), game->ItemsPart3().begin(), game->ItemsPart3().end());
  const bool isUnfoundChosen = std::any_of(chosen.begin(), chosen.end(), [&](const CiblePosition& s) {
    return std::find(found.begin(), found.end(), s.GetCibleDefinitionID()) == found.end();
  });
  const auto& companions = game->ItemsGroupe();
  if (c.expectNew && !isUnfoundChosen) {
    ASSERT_EQ(companions.size(), 1u);
    EXPECT_EQ(companions[0].GetCibleDefinitionID(), unfound);
    EXPECT_FALSE(In(zoneManager->GetCiblesByZone(ZoneID::right), companions[0])) << "taken out of its zone";
  } else {
    EXPECT_TRUE(companions.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, GameSceneNewAnimalTest,
    ::testing::Values(NewAnimalCase{"all three", 11, NewAnimalCase::AllButOne, true, 1},
                      NewAnimalCase{"all three again", 40, NewAnimalCase::AllButOne, true, 2},
                      NewAnimalCase{"all three once more", 12, NewAnimalCase::AllButOne, true, 3},
                      NewAnimalCase{"ten games", 10, NewAnimalCase::AllButOne, false, 1},
                      NewAnimalCase{"no counters", std::nullopt, NewAnimalCase::AllButOne, false, 1},
                      NewAnimalCase{"chosen unfound", 11, NewAnimalCase::Nothing, false, 1},
                      NewAnimalCase{"world found", 11, NewAnimalCase::Everything, false, 1}),
    [](const ::testing::TestParamInfo<NewAnimalCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// The next zone opens with the first target of parts 2 and 3; the arrow points at it.
class GameSceneZoneTest : public GameSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameSceneZoneTest, TheNextZoneOpensWithItsFirstTargetAndTheArrowPointsToIt) {
  plat::Random::InitState(static_cast<uint64_t>(GetParam()));
  const WorldControllerData world = DinoWorld();
  std::vector<int> opened;
  auto channel = SOManager::Channel<IntGameEvent>("OnDisplayNextZone");
  channel->AddHandler(this, "probe", [&](const int& k) { opened.push_back(k); });
  GameScene* game = StartGame(world);
  RunToSearch();
  const std::vector<ZoneID> order = game->OrdreApparition();
  for (int found = 0; found < 12; ++found) {
    ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr || arrow->ActiveSelf(); }));
    if (found == 3 || found == 7) {
      // The arrow appears before the target: mirrored (pointing right) when the zone opens on
      // the right, starting on the far side and moving across.
      ASSERT_TRUE(arrow->ActiveSelf()) << "target " << found + 1;
      const int index = found == 3 ? 1 : 2;
      const ZoneID prev = order[index - 1], next = order[index];
      const bool isRight = prev == ZoneID::left || (prev == ZoneID::center && next == ZoneID::right);
      const float d = isRight ? 1.0f : -1.0f;
      const plat::Vector3 scale = arrow->GetTransform().LocalScale();
      EXPECT_FLOAT_EQ(scale.x, 2.0f * -d);
      EXPECT_FLOAT_EQ(scale.y, 3.0f * -d);
      EXPECT_FLOAT_EQ(arrow->GetTransform().LocalPosition().x, -378.0f * d);
      Frames(10);
      EXPECT_GT(arrow->GetTransform().LocalPosition().x * d, -378.0f);
      EXPECT_EQ(opened.back(), index);
      ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
      EXPECT_FALSE(arrow->ActiveSelf());
      // The new part's first target lies in the new zone.
      EXPECT_TRUE(In(ZoneOf(world, next), Slot(Sought()->GetObject().Name())));
    } else {
      EXPECT_FALSE(arrow->ActiveSelf());
    }
    const size_t before = opened.size();
    FindSought();
    if (HasFatalFailure()) break;
    if (found != 2 && found != 6) {
      EXPECT_EQ(opened.size(), before);
    }
  }
  channel->RemoveHandler(this, "probe");
  EXPECT_EQ(opened, (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameSceneZoneTest, ::testing::Range(1, 5));

// A recording of the name while the card is open asks the same target again, once per card
// visit, the instance already placed shown again, and no zone opens a second time.
TEST_F(GameSceneFixture, ARecordedNameAsksTheSameTargetAgainOnce) {
  GameScene* game = StartGame(DinoWorld());
  RunToSearch();
  auto record = SOManager::Channel<IntGameEvent>("OnRecordAudioForCible");
  // Targets 1 to 3, then the 4th, which opened the second zone.
  for (int k = 0; k < 3; ++k) FindSought();
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
  EXPECT_EQ(zoneManager->CurrentZoneIndex(), 1);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    CibleController* target = Sought();
    const size_t placed = zoneManager->GetCurrentCibles().size();
    const int index = game->IndexCurrentCible();
    Tap(&target->GetObject());
    ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->isBobbleHeadEncours; }, 1));
    const int id = static_cast<int>(target->cibleDefinition->id);
    record->Raise(id);
    record->Raise(id);  // a second recording in the same visit changes nothing more
    CloseCard();
    ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
    EXPECT_EQ(Sought(), target);
    EXPECT_EQ(game->IndexCurrentCible(), index);
    EXPECT_EQ(zoneManager->GetCurrentCibles().size(), placed);
    EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 1);
    EXPECT_EQ(zoneManager->CurrentZoneIndex(), 1) << "the third zone must not open early";
    EXPECT_EQ(Step(), CurrentGameStep::SearchZone12);
  }
  // Found without a recording, the day goes on with the next target.
  CibleController* target = Sought();
  FindSought();
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
  EXPECT_NE(Sought(), target);
  EXPECT_EQ(game->IndexCurrentCible(), 4);
}

// A recording outside a card visit or after the search asks nothing again.
TEST_F(GameSceneFixture, ARecordingWithoutAnOpenCardChangesNothing) {
  GameScene* game = StartGame(DinoWorld());
  RunToSearch();
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
  auto record = SOManager::Channel<IntGameEvent>("OnRecordAudioForCible");
  record->Raise(static_cast<int>(Sought()->cibleDefinition->id));
  record->Raise(0);
  EXPECT_EQ(game->IndexCurrentCible(), 0);
}

}  // namespace
