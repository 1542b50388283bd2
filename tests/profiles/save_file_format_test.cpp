// The save format of a SaveGame record: round trips both ways, sharing, old and foreign
// files, committed reference files made by .NET, and damaged files.

#include "profiles/save_file_format.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/log.h"
#include "platform/serial/nrbf_format.h"
#include "platform/serial/nrbf_system_types.h"
#include "platform/serial/nrbf_writer.h"
#include "tests/profiles/save_game_testing.h"
#include "tests/support/temp_dir.h"

namespace {

using plat::NrbfBuilder;
using plat::NrbfListElement;
using plat::NrbfMemberType;
using plat::NrbfPrimitive;
using plat::NrbfPrimitiveType;
using plat::NrbfValue;

std::filesystem::path Fixtures() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "serial";
}

std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
  const std::string text = testsupport::ReadFile(Fixtures() / name);
  return {text.begin(), text.end()};
}

TEST(SaveFileFormatTest, PopulatedRecordRoundTripsBothWays) {
  const SaveGamePtr record = savetest::MakePopulatedSaveGame();
  const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(*record);
  ASSERT_FALSE(bytes.empty());

  std::string error;
  const SaveGamePtr read = SaveFileFormat::Read(bytes, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(savetest::Describe(*read), savetest::Describe(*record));
  EXPECT_EQ(SaveFileFormat::Write(*read), bytes) << "the writer is deterministic";

  // The target list shared by two entries is still one list; the others are apart.
  const SavePhotoList& dino = **read->albumPhotos->Find(GameWorldID::dino);
  EXPECT_EQ(dino[0]->listeCiblesDansViseur, dino[1]->listeCiblesDansViseur);
  EXPECT_NE(dino[0]->listeCiblesDansViseur, dino[2]->listeCiblesDansViseur);
  EXPECT_NE(dino[0]->listeAutresCibles, dino[1]->listeAutresCibles);
}

TEST(SaveFileFormatTest, RecordsOfManySizesRoundTrip) {
  // Empty records and lists whose spare capacity makes null runs of every record form.
  for (int entries : {0, 1, 4, 5, 200, 513}) {
    SaveGame record;
    auto list = std::make_shared<SavePhotoList>();
    for (int i = 0; i < entries; ++i) {
      list->push_back(savetest::MakePhoto(i + 1, SavePhotoType::Photo, CibleDefinitionID::dino_trex,
                                          std::make_shared<SavePhotoTargetList>()));
    }
    record.albumPhotos->Set(GameWorldID::dinoquatre, list);
    for (int i = 0; i < entries; ++i) record.unlockedTargetsList->push_back(static_cast<CibleDefinitionID>(1000 + i));
    const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(record);
    const SaveGamePtr read = SaveFileFormat::Read(bytes);
    ASSERT_TRUE(read) << entries;
    EXPECT_EQ(savetest::Describe(*read), savetest::Describe(record)) << entries;
    EXPECT_EQ(SaveFileFormat::Write(*read), bytes) << entries;
  }
}

// Write streams the bytes without building the graph; they must be the graph's bytes for
// every shape the walk treats apart: null lists, tables and album slots (alone, in runs, next
// to the spare capacity), objects shared between fields, lists and tables, one target list
// held twice by the same entry, repeated strings, and a list of 513 entries (a run of 255
// nulls in its spare capacity).
TEST(SaveFileFormatTest, StreamedBytesAreTheGraphsBytes) {
  std::vector<std::pair<std::string, SaveGamePtr>> records;
  records.emplace_back("default", std::make_shared<SaveGame>());
  records.emplace_back("populated", savetest::MakePopulatedSaveGame());
  {
    // Written, not read back: an album holds no empty slots, and a null album reads as an
    // empty one.
    auto g = savetest::MakePopulatedSaveGame();
    g->languageOrderForName = nullptr;
    g->unlockedComments = nullptr;
    g->donedMissionsList = nullptr;
    auto album = std::make_shared<SavePhotoList>();
    auto photo = savetest::MakePhoto(9, SavePhotoType::Photo, CibleDefinitionID::dino_trex,
                                     std::make_shared<SavePhotoTargetList>(3));
    for (bool empty : {true, false, true, true, false, true}) album->push_back(empty ? nullptr : photo);
    g->albumPhotos->Set(GameWorldID::dinotrois, album);
    for (GameWorldID world : {GameWorldID::dinoquatre, GameWorldID::dinocinq, GameWorldID::dinodeux}) {
      g->albumPhotos->Set(world, nullptr);
    }
    g->albumPhotos->Set(GameWorldID::dinocinq, album);
    records.emplace_back("nulls", g);
  }
  {
    auto g = savetest::MakePopulatedSaveGame();
    g->isAlbumPhotoModified = g->isCameraUnlocked;  // one table in two fields
    g->albumPhotosEnAttente = g->albumPhotos;
    g->playerName = g->languageSubtitle = "fr";  // one string for several fields
    auto album = std::make_shared<SavePhotoList>();
    auto photo = savetest::MakePhoto(9, SavePhotoType::Photo, CibleDefinitionID::dino_trex,
                                     std::make_shared<SavePhotoTargetList>(3));
    photo->listeAutresCibles = photo->listeCiblesDansViseur;
    photo->listeCiblesDansViseur->at(1).target = CibleDefinitionID::dino_stegosaurus;
    album->push_back(photo);
    album->push_back(savetest::MakePhoto(10, SavePhotoType::Video, CibleDefinitionID::dino_trex,
                                         photo->listeAutresCibles));
    album->push_back(photo);  // the same entry twice
    g->albumPhotos->Set(GameWorldID::dinotrois, album);
    g->albumPhotos->Set(GameWorldID::dinoquatre, album);
    records.emplace_back("sharing", g);
  }
  {
    auto g = std::make_shared<SaveGame>();
    auto album = std::make_shared<SavePhotoList>();
    for (int i = 0; i < 513; ++i) {
      auto targets = std::make_shared<SavePhotoTargetList>();
      for (int t = 0; t < i % 6; ++t) targets->push_back({static_cast<CibleDefinitionID>(1000 + t), 1.0f * t, 2, 3});
      album->push_back(savetest::MakePhoto(i + 1, SavePhotoType::Quiz, CibleDefinitionID::dino_trex, targets));
      g->unlockedComments->Set("comment" + std::to_string(i % 300), i);
      g->donedMissionsList->push_back(i);
      g->languageOrderForName->push_back(i % 2 ? "fr" : "comment" + std::to_string(i));
    }
    g->albumPhotos->Set(GameWorldID::dino, album);
    records.emplace_back("large", g);
  }
  for (const auto& [name, record] : records) {
    const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(*record);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes, plat::NrbfWriter::Write(SaveFileFormat::Graph(*record))) << name;
    if (name == "nulls") continue;
    const SaveGamePtr read = SaveFileFormat::Read(bytes);
    ASSERT_TRUE(read) << name;
    EXPECT_EQ(savetest::Describe(*read), savetest::Describe(*record)) << name;
    EXPECT_EQ(SaveFileFormat::Write(*read), bytes) << name;
  }
  // Sharing inside one entry survives the reading: both lists are the one object.
  const SaveGamePtr read = SaveFileFormat::Read(SaveFileFormat::Write(*records[3].second));
  ASSERT_TRUE(read);
  const SavePhotoList& album = **read->albumPhotos->Find(GameWorldID::dinotrois);
  ASSERT_EQ(album.size(), 3u);
  EXPECT_EQ(album[0], album[2]);
  EXPECT_EQ(album[0]->listeCiblesDansViseur, album[0]->listeAutresCibles);
  EXPECT_EQ(album[0]->listeCiblesDansViseur, album[1]->listeCiblesDansViseur);
  EXPECT_NE(album[1]->listeCiblesDansViseur, album[1]->listeAutresCibles);
  EXPECT_EQ(read->isCameraUnlocked, read->isAlbumPhotoModified);
  EXPECT_EQ(*read->albumPhotos->Find(GameWorldID::dinoquatre), *read->albumPhotos->Find(GameWorldID::dinotrois));
}

// Reading keeps working memory from one stream to the next: a refused stream, then a
// different record, leave nothing behind in what the next read gives.
TEST(SaveFileFormatTest, ReadsAreIndependentOfTheReadsBefore) {
  const std::vector<std::uint8_t> populated = SaveFileFormat::Write(*savetest::MakePopulatedSaveGame());
  const std::vector<std::uint8_t> empty = SaveFileFormat::Write(SaveGame());
  const std::string expected = savetest::Describe(*SaveFileFormat::Read(populated));
  std::vector<std::uint8_t> damaged = populated;
  damaged.resize(damaged.size() / 2);
  EXPECT_FALSE(SaveFileFormat::Read(damaged));
  ASSERT_TRUE(SaveFileFormat::Read(empty));
  const SaveGamePtr again = SaveFileFormat::Read(populated);
  ASSERT_TRUE(again);
  EXPECT_EQ(savetest::Describe(*again), expected);
  EXPECT_EQ(savetest::Describe(*SaveFileFormat::Read(empty)), savetest::Describe(SaveGame()));
}

TEST(SaveFileFormatTest, TablesKeepTheirInsertionOrder) {
  SaveGame record;
  for (GameWorldID world : {GameWorldID::dinocinq, GameWorldID::dino, GameWorldID::dinotrois}) {
    record.isPuzzleUnlocked->Set(world, true);
  }
  const SaveGamePtr read = SaveFileFormat::Read(SaveFileFormat::Write(record));
  ASSERT_TRUE(read);
  std::vector<GameWorldID> order;
  for (const auto& [world, unlocked] : *read->isPuzzleUnlocked) order.push_back(world);
  EXPECT_EQ(order, (std::vector<GameWorldID>{GameWorldID::dinocinq, GameWorldID::dino, GameWorldID::dinotrois}));
}

// A record class is read only with exactly its own members: a few members only, an unknown
// member, an album entry without its later members is a damaged record, never one read with
// parts left out (a damaged member name would otherwise drop what it held).
TEST(SaveFileFormatTest, RecordsWithMissingOrUnknownMembersAreRefused) {
  const std::string lib(SaveFileFormat::kLibrary);
  NrbfBuilder b;
  const NrbfListElement photoElement = NrbfListElement::Class("Orvane.SavePhoto", lib);
  auto photoLayout = b.Layout("Orvane.SavePhoto", lib,
                              {{"mainCible", NrbfMemberType::Class("Orvane.CibleDefinitionID", lib)},
                               {"id", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}});
  NrbfValue photo = b.Object(photoLayout, {b.BoxedEnum("Orvane.CibleDefinitionID", lib, 1007),
                                           NrbfValue::Of(NrbfPrimitive::Int32(8))});
  NrbfValue album = b.Hashtable({b.BoxedEnum("Orvane.GameWorldID", lib, 100)}, {b.List(photoElement, {photo})});
  auto gameLayout = b.Layout(
      "Orvane.SaveGame", lib,
      {{"playerName", NrbfMemberType::Of(plat::NrbfBinaryType::String)},
       {"someFutureField", NrbfMemberType::Primitive(NrbfPrimitiveType::Double)},
       {"albumPhotos", NrbfMemberType::SystemClass("System.Collections.Hashtable")},
       {"statsWorlds", NrbfMemberType::SystemClass("System.Collections.Hashtable")},
       {"userId", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}});
  NrbfPrimitive future;
  future.type = NrbfPrimitiveType::Double;
  NrbfValue root = b.Object(gameLayout, {b.String("Tom"), NrbfValue::Of(future), album, NrbfValue::Null(),
                                         NrbfValue::Of(NrbfPrimitive::Int32(3))});
  b.Graph().SetRoot(root.node);
  const std::vector<std::uint8_t> bytes = plat::NrbfWriter::Write(b.Take());

  std::string error;
  EXPECT_EQ(SaveFileFormat::Read(bytes, &error), nullptr);
  EXPECT_EQ(error, "class 'Orvane.SaveGame' has an unknown member 'someFutureField'");

  // Known names only, but not all of them: the album entry is the first class described.
  NrbfBuilder b2;
  auto onlyKnown = b2.Layout("Orvane.SaveGame", lib,
                            {{"albumPhotos", NrbfMemberType::SystemClass("System.Collections.Hashtable")},
                             {"userId", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}});
  NrbfValue album2 = b2.Hashtable({b2.BoxedEnum("Orvane.GameWorldID", lib, 100)}, {b2.List(photoElement, {})});
  b2.Graph().SetRoot(b2.Object(onlyKnown, {album2, NrbfValue::Of(NrbfPrimitive::Int32(3))}).node);
  EXPECT_EQ(SaveFileFormat::Read(plat::NrbfWriter::Write(b2.Take()), &error), nullptr);
  EXPECT_NE(error.find("lacks member"), std::string::npos) << error;
}

TEST(SaveFileFormatTest, ForeignRecordsAreRefused) {
  const std::string lib(SaveFileFormat::kLibrary);
  auto write = [&](const std::string& rootClass, NrbfMemberType type, NrbfValue value, NrbfBuilder& b) {
    auto layout = b.Layout(rootClass, lib, {{"playerIconeId", type}});
    b.Graph().SetRoot(b.Object(layout, {value}).node);
    return plat::NrbfWriter::Write(b.Take());
  };
  {
    NrbfBuilder b;
    EXPECT_FALSE(SaveFileFormat::Read(write("Other.Thing", NrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                                            NrbfValue::Of(NrbfPrimitive::Int32(1)), b)));
  }
  {
    NrbfBuilder b;
    std::string error;
    EXPECT_FALSE(SaveFileFormat::Read(write("Orvane.SaveGame", NrbfMemberType::Of(plat::NrbfBinaryType::String),
                                            b.String("1"), b), &error));
    EXPECT_NE(error.find("playerIconeId"), std::string::npos) << error;
  }
  {
    // A table keyed twice by the same world.
    NrbfBuilder b;
    NrbfValue table = b.Hashtable({b.BoxedEnum("Orvane.GameWorldID", lib, 100), b.BoxedEnum("Orvane.GameWorldID", lib, 100)},
                                  {NrbfValue::Of(NrbfPrimitive::Boolean(true)), NrbfValue::Of(NrbfPrimitive::Boolean(false))});
    EXPECT_FALSE(SaveFileFormat::Read(write("Orvane.SaveGame", NrbfMemberType::SystemClass("System.Collections.Hashtable"),
                                            table, b)));
  }
}

// Files written by .NET's binary formatter (Mono), committed with the peer's printout.
TEST(SaveFileFormatTest, ReadsTheCommittedDotNetFile) {
  const std::vector<std::uint8_t> bytes = FixtureBytes("dotnet_populated.save");
  ASSERT_FALSE(bytes.empty());
  std::string error;
  const SaveGamePtr read = SaveFileFormat::Read(bytes, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(savetest::Describe(*read, true), testsupport::ReadFile(Fixtures() / "dotnet_populated.txt"));
  // .NET shares one string object between fields and one target list between entries.
  const SavePhotoList& dino = **read->albumPhotos->Find(GameWorldID::dino);
  EXPECT_EQ(dino[0]->listeCiblesDansViseur, dino[1]->listeCiblesDansViseur);
}

// Our own reference file: still written byte for byte the same, and what .NET printed for it.
TEST(SaveFileFormatTest, OwnReferenceFileIsStable) {
  const std::vector<std::uint8_t> bytes = FixtureBytes("ours_populated.save");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(SaveFileFormat::Write(*savetest::MakePopulatedSaveGame()), bytes);
  const SaveGamePtr read = SaveFileFormat::Read(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(savetest::Describe(*read, true), testsupport::ReadFile(Fixtures() / "ours_populated.txt"));
}

TEST(SaveFileFormatTest, DamagedFilesReadAsNothingWithoutCrashing) {
  for (const char* name : {"dotnet_populated.save", "ours_populated.save"}) {
    const std::vector<std::uint8_t> bytes = FixtureBytes(name);
    ASSERT_FALSE(bytes.empty());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      EXPECT_FALSE(SaveFileFormat::Read(std::span(bytes.data(), length))) << name << " cut at " << length;
    }
    // Flips of every byte: most give nothing; any that still parse give a whole record.
    int refused = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      for (std::uint8_t mask : {0xffu, 0x80u, 0x01u}) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at] ^= mask;
        const SaveGamePtr read = SaveFileFormat::Read(damaged);
        if (!read) {
          ++refused;
        } else {
          EXPECT_NE(read->statsWorlds, nullptr);
        }
      }
    }
    EXPECT_GT(refused, 0) << name;
  }
}

TEST(SaveFileFormatTest, BothWritersStopAtTheReadersLimit) {
  SaveGame record;
  record.playerName.assign(std::size_t{3} << 20, 'a');
  record.playerName.append(plat::kNrbfMaxStreamBytes - SaveFileFormat::Write(record).size(), 'b');
  const std::vector<std::uint8_t> largest = SaveFileFormat::Write(record);
  ASSERT_EQ(largest.size(), plat::kNrbfMaxStreamBytes);
  EXPECT_EQ(plat::NrbfWriter::Write(SaveFileFormat::Graph(record)), largest);
  EXPECT_NE(SaveFileFormat::Read(largest), nullptr);

  record.playerName += 'c';
  plat::LogCapture log;
  EXPECT_TRUE(SaveFileFormat::Write(record).empty());
  EXPECT_TRUE(plat::NrbfWriter::Write(SaveFileFormat::Graph(record)).empty());
  EXPECT_EQ(log.Count("more than the 4194304 a reader accepts"), 2);
}

}  // namespace
