// The shipped facts database (built into the generated folder) against the quiz: every animal
// with a quiz picture has at least one detail photo its questions can be about (a secured
// photo showing it, or one with it inside the viewfinder), its quiz picture is drawn and shows
// it, the question picture of each of those photos and the answer icon of each animal on them
// are drawn, and each animal counts on a photo for as many as its target stands for.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "camera/db_manager.h"
#include "camera/quiz_manager.h"
#include "common/cible_definition_id.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/sprite_folder.h"
#include "platform/image/image_file.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

namespace {

// Four separate tests, each with its own runtime, open the generated facts database through a
// DBManager component. The first three put a QuizManager on the same object and list the quiz
// pictures of each world; two of them also launch the quiz for every listed animal, which gives
// the detail photos to look at. What the database names is then looked up outside it, in the
// picture list, the asset catalog, the sprite folder or the target json. The link between the two
// sides is a name built as world, underscore, animal or picture, so a renamed animal must change
// on both sides.
TEST(ShippedFacts, EveryQuizAnimalHasAUsableDetailPhoto) {
  plat::Runtime rt;
  plat::Object* object = plat::Object::Create("QuizManager");
  DBManager* db = object->AddComponentWith<DBManager>([](DBManager& c) {
    c._databaseFileName = (std::filesystem::path(SAFARI_GENERATED_DIR) / "facts" / "facts.db").string();
  });
  // Fatal on purpose: with no open database there is nothing for the checks below to read.
  ASSERT_TRUE(db->IsOpen());
  QuizManager* quiz = object->AddComponent<QuizManager>();
  int animals = 0;
  for (GameWorldID world : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                            GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
    const std::string prefix = std::string(ToString(world)) + "_";
    for (const NumeroAndCibleNameDB& picture : quiz->FindPhotoQuizForGameWorld(world)) {
      const auto id = CibleDefinitionIDFromString(prefix + picture.name);
      // The id is dereferenced on the next line, so an unknown name has to end the test here.
      ASSERT_TRUE(id) << prefix << picture.name;
      quiz->OnLaunchQuiz(static_cast<int>(*id));
      // The list belongs to the animal launched last, so it is read straight after OnLaunchQuiz
      // and before the next launch.
      EXPECT_FALSE(quiz->_detailPhotoListForCurrentCible.empty()) << prefix << picture.name;
      ++animals;
    }
  }
  // Five worlds of 24 animals make 120. Without this total, a world with no quiz pictures would
  // skip the inner loop and pass.
  EXPECT_EQ(animals, 5 * 24);
}

constexpr GameWorldID kWorlds[] = {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                                   GameWorldID::dinoquatre, GameWorldID::dinocinq};

TEST(ShippedFacts, EveryQuizPictureIsDrawnAndShowsItsAnimal) {
  plat::Runtime rt;
  plat::Object* object = plat::Object::Create("QuizManager");
  object->AddComponentWith<DBManager>([](DBManager& c) {
    c._databaseFileName = (std::filesystem::path(SAFARI_GENERATED_DIR) / "facts" / "facts.db").string();
  });
  QuizManager* quiz = object->AddComponent<QuizManager>();
  const std::filesystem::path pictures = std::filesystem::path(SAFARI_GENERATED_DIR) / "pictures";
  // With exceptions switched off, unreadable json becomes a discarded value, which is not an
  // array, so the next line fails cleanly instead of throwing.
  const nlohmann::json list = nlohmann::json::parse(testsupport::ReadFile(pictures / "quiz_pictures.json"), nullptr, false);
  ASSERT_TRUE(list.is_array());
  std::map<std::string, std::string> shows;  // key -> the animal drawn
  // Missing fields fall back to an empty string, so an entry without a target is stored as showing
  // nothing. If a key occurs twice, the later entry wins.
  for (const nlohmann::json& entry : list) shows[entry.value("key", "")] = entry.value("target", "");
  const plat::AssetCatalog catalog = plat::AssetCatalog::Load(plat::AssetCatalog::DefaultPath());
  for (GameWorldID world : kWorlds) {
    const std::string name(ToString(world));
    for (const NumeroAndCibleNameDB& picture : quiz->FindPhotoQuizForGameWorld(world)) {
      const std::string key = name + "_photoQuiz" + std::to_string(picture.numero) + "_jpg";
      // A key absent from the list is inserted here with an empty name, which cannot equal the
      // expected one, so a picture that was never listed fails too.
      EXPECT_EQ(shows[key], name + "_" + picture.name) << key;
      const auto file = catalog.FileOfKey(key);
      ASSERT_TRUE(file) << key;
      // The catalog's path is relative to the generated folder, so it is joined to it before
      // loading.
      const plat::Image image = plat::ImageFile::Load((std::filesystem::path(SAFARI_GENERATED_DIR) / *file).string());
      EXPECT_EQ(image.Width(), 700) << key;
      EXPECT_EQ(image.Height(), 450) << key;
    }
  }
}

TEST(ShippedFacts, EveryQuestionPictureAndAnswerIconIsDrawn) {
  plat::Runtime rt;
  plat::Object* object = plat::Object::Create("QuizManager");
  object->AddComponentWith<DBManager>([](DBManager& c) {
    c._databaseFileName = (std::filesystem::path(SAFARI_GENERATED_DIR) / "facts" / "facts.db").string();
  });
  QuizManager* quiz = object->AddComponent<QuizManager>();
  const plat::AssetCatalog catalog = plat::AssetCatalog::Load(plat::AssetCatalog::DefaultPath());
  const plat::SpriteFolder sprites(SAFARI_GENERATED_DIR);
  for (GameWorldID world : kWorlds) {
    const std::string name(ToString(world));
    for (const NumeroAndCibleNameDB& picture : quiz->FindPhotoQuizForGameWorld(world)) {
      const auto id = CibleDefinitionIDFromString(name + "_" + picture.name);
      ASSERT_TRUE(id) << picture.name;
      // Launching makes this animal the current one; the loop below then walks the photos its
      // questions can use.
      quiz->OnLaunchQuiz(static_cast<int>(*id));
      for (const DetailPhotoDB& photo : quiz->_detailPhotoListForCurrentCible) {
        const std::string key = name + "_questionQuiz" + std::to_string(photo.numero) + "_jpg";
        const auto file = catalog.FileOfKey(key);
        ASSERT_TRUE(file) << key;
        const plat::Image image = plat::ImageFile::Load((std::filesystem::path(SAFARI_GENERATED_DIR) / *file).string());
        EXPECT_EQ(image.Width(), 700) << key;
        for (const CibleDB& animal : photo.cibles) {
          // Sheet name first, sprite name in brackets: world w and animal a give "w_ico[ico_w_a]".
          const std::string icon = name + "_ico[ico_" + name + "_" + animal.name + "]";
          EXPECT_TRUE(sprites.HasSprite(icon)) << icon;
        }
      }
    }
  }
}

TEST(ShippedFacts, AnimalsCountAsTheirTargets) {
  plat::Runtime rt;
  DBManager* db = plat::Object::Create("Facts")->AddComponentWith<DBManager>([](DBManager& c) {
    c._databaseFileName = (std::filesystem::path(SAFARI_GENERATED_DIR) / "facts" / "facts.db").string();
  });
  int animals = 0;
  for (GameWorldID world : kWorlds) {
    const std::string name(ToString(world));
    const nlohmann::json targets = nlohmann::json::parse(
        testsupport::ReadFile(std::filesystem::path(SAFARI_CONTENT_DIR) / "targets" / (name + ".json")));
    std::map<std::string, int> plurals;
    // A target that states no "pluriel" counts as one animal.
    for (const nlohmann::json& target : targets["dataAsArray"])
      plurals[target["id"].get<std::string>()] = target.value("pluriel", 1);
    for (const DBRow& row : db->Query("SELECT cible.name AS name, cible.pluriel AS pluriel FROM cible "
                                      "JOIN module ON module.id = cible.module_id WHERE module.name = ?",
                                      {name})) {
      CibleDB cible = CibleDB::FromRow(row);
      // Checked before the lookup below, because operator[] would add a missing animal with the
      // value 0 and report a wrong count instead of a missing target.
      ASSERT_TRUE(plurals.count(name + "_" + cible.name)) << name << "_" << cible.name;
      EXPECT_EQ(cible.pluriel, plurals[name + "_" + cible.name]) << name << "_" << cible.name;
      ++animals;
    }
  }
  // Counts the rows read, so a query that returns nothing for a world cannot pass unnoticed.
  EXPECT_EQ(animals, 5 * 24);
}

}  // namespace
