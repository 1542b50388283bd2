#include "camera/quiz_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "frame/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "profiles/target_manager.h"
#include "tests/support/temp_dir.h"

namespace {

int Cible(const char* name) { return static_cast<int>(*CibleDefinitionIDFromString(name)); }

// Two worlds; "trex" exists in both. Photo 10 is not secured (trex in the viewfinder), 11 is
// secured and shows trex twice, 12 is not secured with trex outside the viewfinder, 13 belongs
// to the other world.
constexpr const char* kFacts = R"(
INSERT INTO module VALUES (1, 'dino'), (2, 'dinodeux');
INSERT INTO cible VALUES (1, 'trex', 1, 1), (2, 'triceratops', 1, 1), (3, 'stegosaurus', 1, 1),
  (4, 'mammouth', 2, 2), (5, 'trex', 1, 2);
INSERT INTO detailphoto VALUES (10, 1, 0, 1), (11, 2, 1, 1), (12, 3, 0, 1), (13, 4, 1, 2);
INSERT INTO detailphoto_has_cible VALUES (10, 1, 1), (10, 2, 0), (11, 2, 1), (11, 1, 0), (11, 1, 1),
  (12, 1, 0), (12, 3, 1), (13, 5, 1);
INSERT INTO quizphoto VALUES (7, 1, 1), (3, 1, 2), (9, 2, 5);
INSERT INTO propriete VALUES (11, 1), (12, 2);
INSERT INTO cible_has_propriete VALUES (1, 11, 1), (1, 12, 0), (2, 11, 0), (2, 12, 1), (5, 11, 0);
INSERT INTO comparaison VALUES (21, 1);
INSERT INTO cible_comparaison VALUES (21, 1, 2), (21, 5, 4);
)";

class QuizManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (dir.Path() / "facts.db").string();
    Exec(testsupport::ReadFile(std::filesystem::path(SAFARI_CONTENT_DIR) / "facts" / "00_schema.sql") +
         "DELETE FROM propriete; DELETE FROM comparaison;" + kFacts);
    plat::Object* object = plat::Object::Create("QuizManager");
    DBManager* db = object->AddComponentWith<DBManager>([&](DBManager& c) { c._databaseFileName = path; });
    quiz = object->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = db->RefAs<DBManager>(); });
  }

  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  std::vector<int> PhotoIds() const {
    std::vector<int> ids;
    for (const DetailPhotoDB& photo : quiz->_detailPhotoListForCurrentCible) ids.push_back(photo.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  DetailPhotoDB& Photo(int id) {
    auto& list = quiz->_detailPhotoListForCurrentCible;
    return *std::find_if(list.begin(), list.end(), [&](const DetailPhotoDB& p) { return p.id == id; });
  }

  plat::Runtime rt;
  testsupport::TempDir dir;
  std::string path;
  QuizManager* quiz = nullptr;
};

TEST_F(QuizManagerTest, StartKeepsSecuredPhotosAndPhotosWithTheTargetInTheViewfinder) {
  struct Case {
    const char* cible;
    std::vector<int> photos;
    int quizPhoto;
  };
  const std::vector<Case> cases = {
      {"dino_trex", {10, 11}, 7},      // 12 is not secured and trex is outside its viewfinder
      {"dino_triceratops", {11}, 3},   // 10 shows it only outside the viewfinder
      {"dino_stegosaurus", {12}, 0},   // no quiz picture
      {"dino_velociraptor", {}, 0},    // not in the database at all
  };
  for (const Case& c : cases) {
    quiz->OnLaunchQuiz(Cible(c.cible));
    EXPECT_EQ(PhotoIds(), c.photos) << c.cible;
    EXPECT_EQ(quiz->_quizPhotoID, c.quizPhoto) << c.cible;
    EXPECT_EQ(quiz->_gameWordID, GameWorldID::dino) << c.cible;
  }
}

TEST_F(QuizManagerTest, PhotoAnimalsInRowOrderWithCachedLists) {
  quiz->OnLaunchQuiz(Cible("dino_trex"));
  DetailPhotoDB& photo = Photo(11);
  ASSERT_EQ(photo.cibles.size(), 3u);  // trex twice, then triceratops (animal id order)
  EXPECT_EQ(photo.cibles[0].name, "trex");
  EXPECT_FALSE(photo.cibles[0].is_in_viseur);
  EXPECT_EQ(photo.cibles[1].name, "trex");
  EXPECT_EQ(photo.cibles[2].name, "triceratops");
  EXPECT_EQ(photo.cibles[2].detailphoto_id, 11);

  std::vector<CibleDB>& uniques = photo.GetCiblesUniques();
  ASSERT_EQ(uniques.size(), 2u);
  EXPECT_FALSE(uniques[0].is_in_viseur);  // the first trex row is kept
  std::swap(uniques[0], uniques[1]);
  EXPECT_EQ(&photo.GetCiblesUniques(), &uniques);
  EXPECT_EQ(photo.GetCiblesUniques()[0].name, "triceratops");

  std::vector<CibleDB>& inside = photo.GetCiblesDansViseur();
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside[0].id, 1);
  EXPECT_EQ(inside[1].id, 2);
  EXPECT_EQ(&photo.GetCiblesDansViseur(), &inside);
}

TEST_F(QuizManagerTest, EachStartResetsTheQuiz) {
  quiz->OnLaunchQuiz(Cible("dino_trex"));
  quiz->_listeDernieresProprietesDemandees = {11};
  quiz->_listeDernieresProprietesCompareDemandees = {21};
  quiz->_nbBonnesReponses = 3;
  quiz->_listeCibleReferenceCurrentWorld = {"trex"};
  quiz->OnLaunchQuiz(Cible("dino_triceratops"));
  EXPECT_EQ(quiz->_currentCibleReference, "triceratops");
  EXPECT_TRUE(quiz->_listeDernieresProprietesDemandees.empty());
  EXPECT_TRUE(quiz->_listeDernieresProprietesCompareDemandees.empty());
  EXPECT_EQ(quiz->_nbBonnesReponses, 0);
  EXPECT_EQ(quiz->_listeCibleReferenceCurrentWorld, std::vector<std::string>{"trex"});
}

TEST_F(QuizManagerTest, StartComesFromTheChannelWhileEnabled) {
  auto channel = SOManager::Channel<IntGameEvent>("OnLaunchQuiz");
  ASSERT_TRUE(channel);
  channel->Raise(Cible("dino_trex"));
  EXPECT_EQ(quiz->_currentCibleReference, "trex");
  quiz->SetEnabled(false);
  channel->Raise(Cible("dino_triceratops"));
  EXPECT_EQ(quiz->_currentCibleReference, "trex");
}

TEST_F(QuizManagerTest, MissingQuizPictureIsLoggedAndLookedUpAgain) {
  plat::LogCapture log;
  quiz->OnLaunchQuiz(Cible("dino_stegosaurus"));
  EXPECT_TRUE(log.Contains("Error: SELECT quizphoto.numero"));
  EXPECT_TRUE(log.Contains("'stegosaurus'"));
  Exec("INSERT INTO quizphoto VALUES (5, 1, 3);");
  EXPECT_EQ(quiz->GetQuizPhotoID(), 5);
}

TEST_F(QuizManagerTest, QuizPicturesOfAWorld) {
  auto rows = quiz->FindPhotoQuizForGameWorld(GameWorldID::dino);
  std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.numero < b.numero; });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].numero, 3);
  EXPECT_EQ(rows[0].name, "triceratops");
  EXPECT_EQ(rows[1].name, "trex");
}

TEST_F(QuizManagerTest, PropertyQueriesFilterByWorldDifficultyAndAskedIds) {
  quiz->OnLaunchQuiz(Cible("dino_trex"));
  quiz->_isDebug = true;
  {
    plat::LogCapture log;
    auto rows = quiz->FindProprietesForCibles({"trex", "triceratops"}, {1});
    ASSERT_EQ(rows.size(), 2u);  // by name; the other world's trex is left out
    EXPECT_EQ(rows[0].name, "trex");
    EXPECT_EQ(rows[0].has_propriete, 1);
    EXPECT_EQ(rows[1].name, "triceratops");
    EXPECT_EQ(rows[1].has_propriete, 0);
    auto one = quiz->FindProprieteForCible("triceratops", 2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].propriete_id, 12);
    EXPECT_EQ(quiz->FindCompareForCibles({"trex", "triceratops"}, {1}).size(), 1u);
    EXPECT_EQ(log.Count("NOT IN"), 0);  // nothing asked yet: no exclusion at all
  }
  quiz->_listeDernieresProprietesDemandees = {11};
  quiz->_listeDernieresProprietesCompareDemandees = {21};
  EXPECT_TRUE(quiz->FindProprietesForCibles({"trex", "triceratops"}, {1}).empty());
  EXPECT_EQ(quiz->FindProprietesForCibles({"trex", "triceratops"}, {1, 2}).size(), 2u);
  EXPECT_TRUE(quiz->FindProprieteForCible("trex", 1).empty());
  EXPECT_TRUE(quiz->FindCompareForCibles({"trex", "triceratops"}, {1}).empty());
}

TEST_F(QuizManagerTest, ComparisonNeedsBothNamesTheTargetAndTheWorld) {
  quiz->OnLaunchQuiz(Cible("dino_trex"));
  auto rows = quiz->FindCompareForCibles({"trex", "triceratops"}, {1});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].comparaison_id, 21);
  EXPECT_EQ(rows[0].name1, "trex");
  EXPECT_EQ(rows[0].name2, "triceratops");
  EXPECT_EQ(rows[0].moduleName1, "dino");
  EXPECT_EQ(rows[0].moduleName2, "dino");
  EXPECT_TRUE(quiz->FindCompareForCibles({"trex", "mammouth"}, {1}).empty());  // other world
  EXPECT_TRUE(quiz->FindCompareForCibles({"trex", "triceratops"}, {2}).empty());
  quiz->OnLaunchQuiz(Cible("dino_stegosaurus"));
  EXPECT_TRUE(quiz->FindCompareForCibles({"trex", "triceratops"}, {1}).empty());  // not the target
}

TEST(ShippedFactsTest, EveryWorldHasItsTargetsAndTheirPhotos) {
  plat::Runtime rt;
  plat::Object* object = plat::Object::Create("QuizManager");
  DBManager* db = object->AddComponentWith<DBManager>([](DBManager& c) {
    c._databaseFileName = (std::filesystem::path(SAFARI_GENERATED_DIR) / "facts" / "facts.db").string();
  });
  ASSERT_TRUE(db->IsOpen());
  QuizManager* quiz = object->AddComponent<QuizManager>();
  for (GameWorldID world : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                            GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
    const std::string prefix = std::string(ToString(world)) + "_";
    auto pictures = quiz->FindPhotoQuizForGameWorld(world);
    EXPECT_EQ(pictures.size(), 24u) << prefix;
    for (const auto& picture : pictures) {
      auto id = CibleDefinitionIDFromString(prefix + picture.name);
      ASSERT_TRUE(id) << prefix << picture.name;
      quiz->OnLaunchQuiz(static_cast<int>(*id));
      EXPECT_EQ(quiz->_quizPhotoID, picture.numero);
    }
  }
  quiz->OnLaunchQuiz(Cible("dino_brachiosaure"));
  EXPECT_FALSE(quiz->_detailPhotoListForCurrentCible.empty());
}

}  // namespace
