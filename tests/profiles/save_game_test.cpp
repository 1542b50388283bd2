// SaveGame.LoadFromSaveGame and SavePhoto.LoadFromSavePhoto: which members are copied, taken
// over as the same objects, or rebuilt.

#include "profiles/save_game.h"

#include <gtest/gtest.h>

#include "tests/profiles/save_game_testing.h"

namespace {

// Pointers are compared for what must be shared and printed text for what must be equal, since a
// deep copy and a taken-over table would print the same.
TEST(SaveGameTest, LoadTakesOverTablesAndRebuildsAlbums) {
  const SaveGamePtr source = savetest::MakePopulatedSaveGame();
  // Printed in insertion order, so the order of entries counts too, as does the numbering that
  // shows which entries share a target list.
  const std::string before = savetest::Describe(*source);
  SaveGame record;
  record.LoadFromSaveGame(source.get());
  EXPECT_EQ(savetest::Describe(record), before);

  // Lists and tables other than the albums are the very objects of the source.
  EXPECT_EQ(record.languageOrderForName, source->languageOrderForName);
  EXPECT_EQ(record.unlockedComments, source->unlockedComments);
  EXPECT_EQ(record.lastWorldVariationPlayed, source->lastWorldVariationPlayed);
  EXPECT_EQ(record.statsWorlds, source->statsWorlds);
  EXPECT_EQ(record.isCameraUnlocked, source->isCameraUnlocked);
  EXPECT_EQ(record.isAlbumPhotoModified, source->isAlbumPhotoModified);
  EXPECT_EQ(record.isAlbumEditionUnlocked, source->isAlbumEditionUnlocked);
  EXPECT_EQ(record.isPuzzleUnlocked, source->isPuzzleUnlocked);
  EXPECT_EQ(record.unlockedTargetsList, source->unlockedTargetsList);
  EXPECT_EQ(record.donedMissionsList, source->donedMissionsList);

  // The albums are new tables of new lists of new entries, in the source's order...
  for (auto table : {&SaveGame::albumPhotos, &SaveGame::albumPhotosEnAttente}) {
    // The member pointer picks the same table from both records, so one loop body checks both
    // albums.
    EXPECT_NE(record.*table, source.get()->*table);
    for (const auto& [world, list] : *(source.get()->*table)) {
      const SavePhotoListPtr& copy = *(record.*table)->Find(world);
      EXPECT_NE(copy, list);
      // Stops on a length difference, because the loop below indexes both lists up to the source's
      // size.
      ASSERT_EQ(copy->size(), list->size());
      for (std::size_t i = 0; i < list->size(); ++i) {
        EXPECT_NE((*copy)[i], (*list)[i]);
        // ...whose target lists are taken over from the source entries.
        EXPECT_EQ((*copy)[i]->listeCiblesDansViseur, (*list)[i]->listeCiblesDansViseur);
        EXPECT_EQ((*copy)[i]->listeAutresCibles, (*list)[i]->listeAutresCibles);
      }
    }
  }
  // So changing a loaded entry leaves the graph that was read as it was.
  (**record.albumPhotos->Find(GameWorldID::dino))[0]->isVide = true;
  // The loaded dino list now lacks its third entry, and its first has isVide set; the source must
  // still print all three entries unchanged.
  record.albumPhotos->Find(GameWorldID::dino)->get()->pop_back();
  EXPECT_EQ(savetest::Describe(*source), before);
}

// Each part loads into a record that already holds data, so a field the load merely skipped would
// show its old value.
TEST(SaveGameTest, NoSourceOrMissingMembersGiveDefaults) {
  SaveGame record = *savetest::MakePopulatedSaveGame();
  record.LoadFromSaveGame(nullptr);
  EXPECT_EQ(savetest::Describe(record), savetest::Describe(SaveGame()));

  // A source without a table leaves a new empty one, not the table this record held before.
  SaveGame holder = *savetest::MakePopulatedSaveGame();
  // Taken before the load replaces the member, so the two tables can be told apart afterwards.
  const auto previousStats = holder.statsWorlds;
  SaveGame source;
  // Three members are null, two tables and a list; each must come out as an empty object, because
  // code such as Describe dereferences them unchecked.
  source.statsWorlds = nullptr;
  source.unlockedTargetsList = nullptr;
  source.albumPhotos = nullptr;
  holder.LoadFromSaveGame(&source);
  // Must stop the test when null, as the lines below dereference the table.
  ASSERT_NE(holder.statsWorlds, nullptr);
  EXPECT_NE(holder.statsWorlds, previousStats);
  EXPECT_TRUE(holder.statsWorlds->Empty());
  EXPECT_TRUE(holder.unlockedTargetsList->empty());
  EXPECT_TRUE(holder.albumPhotos->Empty());

  // A base record copies the base half only.
  SaveGameBase base;
  // The target held userId 7 and 19 launches. Matching a fresh SaveGame that carries only 4 and 9
  // shows that the remaining fields, such as playerName, went back to their defaults.
  base.userId = 4;
  base.numberOfAppLaunch = 9;
  SaveGame fromBase = *savetest::MakePopulatedSaveGame();
  fromBase.LoadFromSaveGame(&base);
  SaveGame expected;
  expected.userId = 4;
  expected.numberOfAppLaunch = 9;
  EXPECT_EQ(savetest::Describe(fromBase), savetest::Describe(expected));
}

// Source and target are one object here, so a load that reset its members before reading them
// would lose the content.
TEST(SaveGameTest, LoadingFromItselfKeepsItsContent) {
  SaveGame record = *savetest::MakePopulatedSaveGame();
  const std::string before = savetest::Describe(record);
  record.LoadFromSaveGame(&record);
  EXPECT_EQ(savetest::Describe(record), before);
}

// Loads twice into the same object: first from a full entry, then from a base entry, which must
// clear what the first load left.
TEST(SavePhotoTest, LoadCopiesScalarsAndSharesTargetLists) {
  auto targets = std::make_shared<SavePhotoTargetList>(SavePhotoTargetList{{CibleDefinitionID::dino_trex, 1, 2, 3}});
  SavePhoto source;
  source.id = 9;
  source.type = SavePhotoType::Quiz;
  source.mainCible = CibleDefinitionID::dino_trex;
  source.externalPhotoID = 4;
  source.isVide = true;
  source.isEnAttente = true;
  source.x = 1.5f;
  source.y = -2.5f;
  source.listeCiblesDansViseur = targets;
  // A null list in the source must become an empty list in the copy, not a null one.
  source.listeAutresCibles = nullptr;

  SavePhoto copy;
  copy.LoadFromSavePhoto(&source);
  EXPECT_EQ(copy.id, 9);
  EXPECT_EQ(copy.type, SavePhotoType::Quiz);
  EXPECT_EQ(copy.mainCible, CibleDefinitionID::dino_trex);
  EXPECT_EQ(copy.externalPhotoID, 4);
  EXPECT_TRUE(copy.isVide && copy.isEnAttente);
  EXPECT_EQ(copy.x, 1.5f);
  EXPECT_EQ(copy.y, -2.5f);
  EXPECT_EQ(copy.listeCiblesDansViseur, targets);
  ASSERT_NE(copy.listeAutresCibles, nullptr);
  EXPECT_TRUE(copy.listeAutresCibles->empty());

  // A base entry has no target data to give, so mainCible falls back to None and the viewfinder
  // list taken over above gives way to an empty one.
  SavePhotoBase base;
  base.id = 3;
  base.type = SavePhotoType::Video;
  copy.LoadFromSavePhoto(&base);
  EXPECT_EQ(copy.id, 3);
  EXPECT_EQ(copy.type, SavePhotoType::Video);
  EXPECT_EQ(copy.mainCible, CibleDefinitionID::None);
  EXPECT_TRUE(copy.listeCiblesDansViseur->empty());
}

// The table goes from (dinotrois 1, dino 2, dinocinq 3) to dinotrois 4 in the same first place,
// then loses dino, which leaves (dinotrois 4, dinocinq 3).
TEST(SaveTableTest, KeepsInsertionOrderThroughChanges) {
  SaveTable<GameWorldID, int32_t> table;
  table.Set(GameWorldID::dinotrois, 1);
  table[GameWorldID::dino] = 2;
  table.Set(GameWorldID::dinocinq, 3);
  table.Set(GameWorldID::dinotrois, 4);  // replaced in place
  // Unlike Set, Add refuses a key that is already there and reports it by returning false.
  EXPECT_FALSE(table.Add(GameWorldID::dino, 9));
  EXPECT_TRUE(table.Remove(GameWorldID::dino));
  EXPECT_EQ(table.Get(GameWorldID::dino, -1), -1);
  std::vector<std::pair<GameWorldID, int32_t>> entries(table.begin(), table.end());
  EXPECT_EQ(entries, (std::vector<std::pair<GameWorldID, int32_t>>{{GameWorldID::dinotrois, 4}, {GameWorldID::dinocinq, 3}}));
  // Removing dino moved this entry from the third place to the second; looking it up by key must
  // still reach its value.
  EXPECT_EQ(*table.Find(GameWorldID::dinocinq), 3);
}

}  // namespace
