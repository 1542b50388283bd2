/*
 * Checks the quiz's data loading and its question building against real SQLite files. One fixture
 * writes a small fact base to a temporary file, launches a quiz for a target and compares the
 * photos, quiz picture and query results with hand-picked rows. The second launches trex once,
 * then swaps in hand-made photos and calls the question builders on the head photo, steering them
 * through the difficulty, the lists of ids already asked and the random seed. The facts must be on
 * disk before the DBManager is created, and a launch clears the asked ids and the score. One
 * further test walks through the generated fact base world by world.
 */
#include "camera/quiz_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/random.h"
#include "profiles/target_database.h"
#include "profiles/target_manager.h"
#include "tests/support/temp_dir.h"

namespace {

// The name must be one CibleDefinitionIDFromString knows: the result is dereferenced unchecked,
// and for an unknown name there is nothing to dereference. An animal can have an id here and still
// be absent from the fact base, as dino_velociraptor is.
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
  // The order matters: the file is filled first, because the DBManager opens it while it is being
  // created. The two DELETEs empty propriete and comparaison after the schema script has run, so
  // that only the ids inserted by the fixture can turn up in a query.
  void SetUp() override {
    path = (dir.Path() / "facts.db").string();
    Exec(testsupport::ReadFile(std::filesystem::path(SAFARI_CONTENT_DIR) / "facts" / "00_schema.sql") +
         "DELETE FROM propriete; DELETE FROM comparaison;" + kFacts);
    plat::Object* object = plat::Object::Create("QuizManager");
    DBManager* db = object->AddComponentWith<DBManager>([&](DBManager& c) { c._databaseFileName = path; });
    quiz = object->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = db->RefAs<DBManager>(); });
  }

  // Uses a connection of its own, so a test can also change the facts while the quiz has the file
  // open. The text is glued between BEGIN and COMMIT, so it has to end with a semicolon; without
  // one, COMMIT would become part of its last statement.
  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("BEGIN;" + sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // Sorted, so the expectations say which photos were kept and not in which order the quiz holds
  // them.
  std::vector<int> PhotoIds() const {
    std::vector<int> ids;
    for (const DetailPhotoDB& photo : quiz->_detailPhotoListForCurrentCible) ids.push_back(photo.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Returns the quiz's own photo and not a copy, so that lists cached inside it can be compared by
  // address. The id must be in the current list, as the search result is used without an end
  // check, and the reference lasts only until the list is rebuilt.
  DetailPhotoDB& Photo(int id) {
    auto& list = quiz->_detailPhotoListForCurrentCible;
    return *std::find_if(list.begin(), list.end(), [&](const DetailPhotoDB& p) { return p.id == id; });
  }

  // Members are destroyed in reverse order, so the runtime, declared first, outlives the directory
  // and the path. The quiz is a plain pointer which the fixture never deletes.
  plat::Runtime rt;
  testsupport::TempDir dir;
  std::string path;
  QuizManager* quiz = nullptr;
};

// Photo 11 must come up once for trex although two of its rows name it. Photo 13 and quiz picture
// 9 belong to the trex of the other world (animal 5), so a lookup by name alone would bring them
// in. Without a quiz picture the id is 0.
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

// The swap through the returned reference is the real check of the cache: had the second call
// rebuilt the list, trex would be first again. The property builder depends on this when it moves
// the target to the front of that list.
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

  // Taken from all three rows and not from the unique ones: the trex row kept there is the one
  // outside the viewfinder, so filtering that list would leave triceratops alone.
  std::vector<CibleDB>& inside = photo.GetCiblesDansViseur();
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside[0].id, 1);
  EXPECT_EQ(inside[1].id, 2);
  EXPECT_EQ(&photo.GetCiblesDansViseur(), &inside);
}

// Both launches are in the same world, and the names cached for that world outlive the second one.
// The asked ids and the score belong to a single quiz, so they have to go.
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

// The other tests call OnLaunchQuiz directly; this one goes through the channel. The last
// expectation still reads trex because the second raise must not reach a disabled component.
TEST_F(QuizManagerTest, StartComesFromTheChannelWhileEnabled) {
  auto channel = SOManager::Channel<IntGameEvent>("OnLaunchQuiz");
  ASSERT_TRUE(channel);
  channel->Raise(Cible("dino_trex"));
  EXPECT_EQ(quiz->_currentCibleReference, "trex");
  quiz->SetEnabled(false);
  channel->Raise(Cible("dino_triceratops"));
  EXPECT_EQ(quiz->_currentCibleReference, "trex");
}

// The launch leaves the picture id at 0, and GetQuizPhotoID then queries again instead of
// returning that 0. The row for stegosaurus (animal 3) is added between the two, so 5 can only
// come from a new lookup. The log capture has to exist before the launch, whose message it checks.
TEST_F(QuizManagerTest, MissingQuizPictureIsLoggedAndLookedUpAgain) {
  plat::LogCapture log;
  quiz->OnLaunchQuiz(Cible("dino_stegosaurus"));
  EXPECT_TRUE(log.Contains("Error: SELECT quizphoto.numero"));
  EXPECT_TRUE(log.Contains("'stegosaurus'"));
  Exec("INSERT INTO quizphoto VALUES (5, 1, 3);");
  EXPECT_EQ(quiz->GetQuizPhotoID(), 5);
}

// The query's order is left open, hence the sort by number: 3 is triceratops, 7 is trex. Picture 9
// also shows a trex, but that of the other world.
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
    // The capture ends with this block, before any id is marked as asked, so the NOT IN count
    // covers only queries made with empty lists.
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
  // With 11 asked, difficulty 1 has no property left. Adding difficulty 2 brings in property 12,
  // which has one row for each of the two animals, hence the 2.
  quiz->_listeDernieresProprietesDemandees = {11};
  quiz->_listeDernieresProprietesCompareDemandees = {21};
  EXPECT_TRUE(quiz->FindProprietesForCibles({"trex", "triceratops"}, {1}).empty());
  EXPECT_EQ(quiz->FindProprietesForCibles({"trex", "triceratops"}, {1, 2}).size(), 2u);
  EXPECT_TRUE(quiz->FindProprieteForCible("trex", 1).empty());
  EXPECT_TRUE(quiz->FindCompareForCibles({"trex", "triceratops"}, {1}).empty());
}

// Comparison 21 also links animals 5 and 4, the trex and mammouth of the other world. That pair
// therefore does match by name and is turned down only because the quiz is in dino. The last query
// names a valid pair, but stegosaurus, the target by then, is not in it.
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

// Needs the generated facts.db, so it stops at once when that file is not open. The quiz is
// created without its _dbManager being set and still has to find the database. Each picture's
// name, prefixed with its world, must be a known target id, and launching that target must lead
// back to the same picture number; an animal renamed in the facts but not in the ids fails here.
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

// ---- question generator ------------------------------------------------------------------

// The target manager with a database set by the test (the sounds of the animals).
class TestTargets : public TargetManager {
 public:
  // Sets the database and the loaded flag together, in place of a normal load, so the animals'
  // sounds come from the test's own text.
  void Use(std::shared_ptr<TargetDatabase> db) {
    _targetDatabase = std::move(db);
    _isLoaded = true;
  }
};

// One world: trex and triceratops have a difficulty-1 property that tells them apart (11) and
// one they share (13, difficulty 3); trex is bigger (21, difficulty 1), triceratops lived
// longer ago in this fixture (22, difficulty 3). Lesothosaurus makes no sound.
constexpr const char* kQuestionFacts = R"(
INSERT INTO module VALUES (1, 'dino');
INSERT INTO cible VALUES (1, 'trex', 1, 1), (2, 'triceratops', 1, 1), (3, 'gallimimus', 3, 1),
  (4, 'lesothosaurus', 1, 1);
INSERT INTO detailphoto VALUES (10, 5, 0, 1);
INSERT INTO detailphoto_has_cible VALUES (10, 1, 1), (10, 2, 1);
INSERT INTO propriete VALUES (11, 1), (12, 2), (13, 3);
INSERT INTO cible_has_propriete VALUES (1, 11, 1), (2, 11, 0), (1, 13, 1), (2, 13, 1), (1, 12, 0);
INSERT INTO comparaison VALUES (21, 1), (22, 3);
INSERT INTO cible_comparaison VALUES (21, 1, 2), (22, 2, 1);
)";

// By default a single animal inside the viewfinder, which is what most questions need. The pluriel
// value is how many animals the row stands for when they are counted.
CibleDB Row(int id, const char* name, int pluriel = 1, bool inViewfinder = true) {
  CibleDB row;
  row.id = id;
  row.name = name;
  row.pluriel = pluriel;
  row.is_in_viseur = inViewfinder;
  return row;
}

// The id is kept different from the number, 107 for photo 7, so a question that reported the id as
// its photoID would be noticed. Rows stay in the order given, whereas a photo read from the
// database has them by animal id; the sound test uses this to put the target second.
DetailPhotoDB Photo(int numero, bool secured, std::vector<CibleDB> rows) {
  DetailPhotoDB photo;
  photo.id = 100 + numero;
  photo.numero = numero;
  photo.is_photosecurisee = secured;
  photo.cibles = std::move(rows);
  return photo;
}

const CibleDB kTrex = Row(1, "trex");
const CibleDB kTriceratops = Row(2, "triceratops");
const CibleDB kLesothosaurus = Row(4, "lesothosaurus");

class QuizQuestionTest : public ::testing::Test {
 protected:
  // The launch makes trex the target and dino the world, which the builders read later. The seed
  // is set last, so random numbers drawn during the setup cannot shift the sequence a test sees.
  void SetUp() override {
    path = (dir.Path() / "facts.db").string();
    Exec(testsupport::ReadFile(std::filesystem::path(SAFARI_CONTENT_DIR) / "facts" / "00_schema.sql") +
         "DELETE FROM propriete; DELETE FROM comparaison;" + kQuestionFacts);
    plat::Object* object = plat::Object::Create("QuizManager");
    db = object->AddComponentWith<DBManager>([&](DBManager& c) { c._databaseFileName = path; });
    quiz = object->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = db->RefAs<DBManager>(); });
    quiz->OnLaunchQuiz(Cible("dino_trex"));
    plat::Random::InitState(7);
  }

  void Exec(const std::string& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, ("BEGIN;" + sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
  }

  // The sounds of the world's animals: every animal of the fixture but lesothosaurus has one.
  void LoadTargetSounds() {
    // Not called from SetUp, because one test needs a quiz that has no loaded targets.
    auto* targets = plat::Object::Create("TargetManager")->AddComponent<TestTargets>();
    targets->Use(TargetDatabase::FromJsonText(R"({"dataAsArray": [
      {"id": "dino_trex", "gameWorldID": "dino", "idVariation": 1, "hasSound": true},
      {"id": "dino_triceratops", "gameWorldID": "dino", "idVariation": 1, "hasSound": true},
      {"id": "dino_lesothosaurus", "gameWorldID": "dino", "idVariation": 1, "hasSound": false}]})",
                                              "test"));
  }

  // The head photo of the quiz (the photo the builders work on) and the difficulty.
  void Ask(DetailPhotoDB photo, int difficulty) {
    // Replaces the whole list but leaves the asked ids and the score alone. An id used up by an
    // earlier question therefore stays used up until the test clears it.
    quiz->_detailPhotoListForCurrentCible = {std::move(photo)};
    quiz->_currentDifficulty = difficulty;
  }

  // A set, since the two names may be offered in either order. Two equal names would shrink it to
  // one element, which the size check in WhichAnimalIsOnThePhoto relies on.
  static std::set<std::string> Offered(const QuizQuestion& q) { return {q.cibleName1, q.cibleName2}; }

  plat::Runtime rt;
  testsupport::TempDir dir;
  std::string path;
  DBManager* db = nullptr;
  QuizManager* quiz = nullptr;
};

// The first animal of a cible_comparaison row is the right answer: 21 is stored as (1, 2) and
// gives trex, 22 as (2, 1) and gives triceratops. The question carries the comparison's id in
// propriete_id, but that id goes into the list for comparisons and not the one for properties.
TEST_F(QuizQuestionTest, CompareTwoAnimalsOnceAQuiz) {
  Ask(Photo(5, false, {kTrex, kTriceratops}), 1);
  auto question = quiz->QuelItemComparePropriete();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->propriete_id, 21);
  EXPECT_EQ(question->cibleNameBonneReponse, "trex");
  EXPECT_EQ(Offered(*question), (std::set<std::string>{"trex", "triceratops"}));
  EXPECT_EQ(quiz->_listeDernieresProprietesCompareDemandees, std::vector<int>{21});
  EXPECT_FALSE(quiz->QuelItemComparePropriete());  // 21 asked; 22 is of difficulty 3

  quiz->_currentDifficulty = 3;  // difficulties 2 and 3: the comparison won by triceratops
  question = quiz->QuelItemComparePropriete();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->propriete_id, 22);
  EXPECT_EQ(question->cibleNameBonneReponse, "triceratops");

  struct Refusal {
    const char* what;
    DetailPhotoDB photo;
  };
  const std::vector<Refusal> refusals = {
      {"one animal", Photo(5, false, {kTrex, kTrex})},
      {"without the target", Photo(5, false, {kTriceratops, kLesothosaurus})},
      {"no comparison holds", Photo(5, false, {kTrex, kLesothosaurus})},
  };
  // Both comparisons have been asked by now. Clearing the list makes sure that each refusal below
  // comes from the photo and not from having nothing left to ask.
  quiz->_listeDernieresProprietesCompareDemandees.clear();
  for (const Refusal& r : refusals) {
    Ask(r.photo, 1);
    EXPECT_FALSE(quiz->QuelItemComparePropriete()) << r.what;
  }
}

TEST_F(QuizQuestionTest, PropertyOfOneOfTwoAnimalsPutsTheTargetFirst) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {  // whatever order the shuffle leaves
    plat::Random::InitState(seed);
    // Property 11 is the one that fits at difficulty 1, so without this reset the second seed
    // would already find it asked and get no question.
    quiz->_listeDernieresProprietesDemandees.clear();
    Ask(Photo(5, false, {kTrex, kTriceratops}), 1);
    auto question = quiz->QuelItemAPropriete();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->propriete_id, 11);
    EXPECT_EQ(question->cibleName1, "trex");
    EXPECT_EQ(question->cibleName2, "triceratops");
    EXPECT_EQ(question->cibleNameBonneReponse, "trex");
    EXPECT_EQ(quiz->_detailPhotoListForCurrentCible.front().GetCiblesUniques().front().name, "trex");
  }
  EXPECT_EQ(quiz->_listeDernieresProprietesDemandees, std::vector<int>{11});
  EXPECT_FALSE(quiz->QuelItemAPropriete());  // 11 asked; 12 is known of trex only

  quiz->_currentDifficulty = 3;  // 13: both have it
  EXPECT_FALSE(quiz->QuelItemAPropriete());
  Ask(Photo(5, false, {kTriceratops, kLesothosaurus}), 1);
  EXPECT_FALSE(quiz->QuelItemAPropriete());  // without the target
  Ask(Photo(5, false, {kTrex}), 1);
  EXPECT_FALSE(quiz->QuelItemAPropriete());  // one animal
}

// Difficulty 3 gives property 13, which trex has, so the right answer is yes; difficulty 2 gives
// 12, which it lacks, so the right answer is no. A negative fact still makes a question.
TEST_F(QuizQuestionTest, YesOrNoPropertyOfTheOneAnimal) {
  Ask(Photo(5, false, {kTrex}), 3);
  auto question = quiz->IsItemAPropriete();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->propriete_id, 13);  // the exact difficulty
  EXPECT_TRUE(question->isBonneReponseVrai);
  EXPECT_EQ(question->cibleName1, "trex");
  quiz->_currentDifficulty = 2;
  question = quiz->IsItemAPropriete();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->propriete_id, 12);
  EXPECT_FALSE(question->isBonneReponseVrai);
  EXPECT_EQ(quiz->_listeDernieresProprietesDemandees, (std::vector<int>{13, 12}));
  EXPECT_FALSE(quiz->IsItemAPropriete());  // 12 asked

  struct Refusal {
    const char* what;
    DetailPhotoDB photo;
  };
  const std::vector<Refusal> refusals = {
      {"outside the viewfinder", Photo(5, false, {Row(1, "trex", 1, false)})},
      {"two rows", Photo(5, false, {kTrex, kTrex})},
      {"another animal", Photo(5, false, {kTriceratops})},
  };
  for (const Refusal& r : refusals) {
    Ask(r.photo, 1);
    EXPECT_FALSE(quiz->IsItemAPropriete()) << r.what;
  }
  // Property 11 has not been asked yet, so a question is still possible at difficulty 1. This
  // shows that the refusals above were due to their photos.
  Ask(Photo(5, false, {kTrex}), 1);
  EXPECT_TRUE(quiz->IsItemAPropriete());
}

// The answer is the sum of the plurals, not the number of rows: 3 + 2 gives 5 from two rows. The
// smallest sum allowed depends on the difficulty, as 3 is enough at 1 while 4 is too few at 3. At
// the upper end 10 is accepted, 11 and 12 are not. The animal is not the target, so counting does
// not require it.
TEST_F(QuizQuestionTest, CountingNeedsASecuredPhotoOfEnoughAnimals) {
  struct Case {
    bool secured;
    std::vector<int> plurals;
    int difficulty;
    int expected;  // 0: no question
  };
  const std::vector<Case> cases = {
      {true, {1, 1, 1}, 1, 3},  {true, {1, 1}, 1, 0},        {false, {1, 1, 1}, 2, 0},
      {true, {3, 1}, 3, 0},     {true, {3, 2}, 3, 5},        {true, {3, 3, 3, 1}, 2, 10},
      {true, {3, 3, 3, 2}, 1, 0}, {true, {3, 3, 3, 3}, 3, 0},
  };
  for (const Case& c : cases) {
    std::vector<CibleDB> rows;
    for (int plural : c.plurals) rows.push_back(Row(3, "gallimimus", plural));
    Ask(Photo(5, c.secured, rows), c.difficulty);
    auto question = quiz->CombienItems();
    EXPECT_EQ(question ? question->nombreBonneReponse : 0, c.expected)
        << c.plurals.size() << " rows at difficulty " << c.difficulty;
  }
}

TEST_F(QuizQuestionTest, SoundOfOneOfTheAnimals) {
  LoadTargetSounds();
  std::set<std::string> answers;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    plat::Random::InitState(seed);
    Ask(Photo(5, false, {kTrex, kTriceratops}), 1);
    auto question = quiz->QuelItemFaitBruit();
    ASSERT_TRUE(question);
    EXPECT_EQ(Offered(*question), (std::set<std::string>{"trex", "triceratops"}));
    answers.insert(question->cibleNameBonneReponse);

    Ask(Photo(5, false, {kTrex, kLesothosaurus}), 1);  // the silent one is never the answer
    question = quiz->QuelItemFaitBruit();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->cibleNameBonneReponse, "trex");
    EXPECT_EQ(Offered(*question), (std::set<std::string>{"trex", "lesothosaurus"}));
  }
  // Both animals must have been the answer at least once in the twelve seeds, so the builder may
  // not settle on the target.
  EXPECT_EQ(answers.size(), 2u);

  struct Refusal {
    const char* what;
    DetailPhotoDB photo;
  };
  const std::vector<Refusal> refusals = {
      {"one row", Photo(5, false, {kTrex})},
      {"the target is not the lowest id", Photo(5, false, {kTriceratops, kTrex})},
      {"only the target makes a sound and it is alone", Photo(5, false, {kTrex, kTrex})},
  };
  for (const Refusal& r : refusals) {
    plat::Random::InitState(3);
    Ask(r.photo, 1);
    EXPECT_FALSE(quiz->QuelItemFaitBruit()) << r.what;
  }
}

TEST_F(QuizQuestionTest, SoundIsRefusedWithoutLoadedTargets) {
  Ask(Photo(5, false, {kTrex, kTriceratops}), 1);
  EXPECT_FALSE(quiz->QuelItemFaitBruit());
}

TEST_F(QuizQuestionTest, WhichAnimalIsOnThePhoto) {
  Ask(Photo(5, false, {kTrex, kTriceratops}), 1);
  auto question = quiz->QuelItemSurPhoto();
  ASSERT_TRUE(question);
  EXPECT_EQ(quiz->_listeCibleReferenceCurrentWorld, TargetManager::GetAllReferenceByWorldID(GameWorldID::dino));
  const std::string& right = question->cibleNameBonneReponse;
  // Whichever offered name is not the answer. It has to be an animal that is absent from the
  // photo, otherwise both choices would be right.
  const std::string& other = question->cibleName1 == right ? question->cibleName2 : question->cibleName1;
  EXPECT_TRUE(right == "trex" || right == "triceratops");
  EXPECT_NE(other, "trex");
  EXPECT_NE(other, "triceratops");
  EXPECT_EQ(Offered(*question).size(), 2u);

  Ask(Photo(5, false, {}), 1);
  EXPECT_FALSE(quiz->QuelItemSurPhoto());
  plat::LogCapture log;
  // A list that is already filled is used as it stands. With just the two animals of the photo in
  // it, no wrong answer can be picked, so the builder logs and gives up.
  quiz->_listeCibleReferenceCurrentWorld = {"trex", "triceratops"};  // every animal is on it
  Ask(Photo(5, false, {kTrex, kTriceratops}), 1);
  EXPECT_FALSE(quiz->QuelItemSurPhoto());
  EXPECT_EQ(log.Count("Pb quiz question!!"), 1);
}

// The first part of the order is shuffled and the rest is fixed, so the first is compared sorted
// and the second as it is. The photo has two rows because a single row would force the yes/no
// property to the front.
TEST_F(QuizQuestionTest, OrderOfKindsPerDifficulty) {
  using Q = QuizQuestionType;
  Ask(Photo(5, false, {kTrex, kTriceratops}), 1);
  struct Case {
    int difficulty;
    std::vector<Q> shuffled;
    std::vector<Q> after;
  };
  const std::vector<Case> cases = {
      {1, {Q::Propriete2Items, Q::Compare2Items, Q::Propriete1Item, Q::Combien, Q::Present}, {Q::Bruit}},
      {2, {Q::Propriete2Items, Q::Compare2Items, Q::Propriete1Item, Q::Combien, Q::Bruit}, {Q::Present}},
      {3, {Q::Propriete2Items, Q::Compare2Items, Q::Propriete1Item}, {Q::Combien, Q::Bruit, Q::Present}},
  };
  for (const Case& c : cases) {
    std::set<std::vector<Q>> orders;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      plat::Random::InitState(seed);
      quiz->SetQuestionsOrder(c.difficulty);
      const std::vector<Q> order = quiz->_questionTypeOrder;
      EXPECT_EQ(quiz->_currentDifficulty, c.difficulty);
      ASSERT_EQ(order.size(), c.shuffled.size() + c.after.size());
      std::vector<Q> head(order.begin(), order.begin() + static_cast<long>(c.shuffled.size()));
      std::vector<Q> tail(order.begin() + static_cast<long>(c.shuffled.size()), order.end());
      EXPECT_EQ(tail, c.after) << c.difficulty;
      orders.insert(head);
      std::sort(head.begin(), head.end());
      std::vector<Q> expected = c.shuffled;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(head, expected) << c.difficulty;

      plat::Random::InitState(seed);  // the same seed gives the same order
      quiz->SetQuestionsOrder(c.difficulty);
      EXPECT_EQ(quiz->_questionTypeOrder, order);
    }
    EXPECT_GT(orders.size(), 1u) << c.difficulty;
  }
  // A photo of a single animal row asks the yes/no property first, at every difficulty.
  Ask(Photo(5, false, {kTrex}), 1);
  for (int difficulty : {1, 2, 3}) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      plat::Random::InitState(seed);
      quiz->SetQuestionsOrder(difficulty);
      EXPECT_EQ(quiz->_questionTypeOrder.front(), Q::Propriete1Item) << difficulty;
      // Still six kinds: the yes/no property is moved to the front, not added a second time.
      EXPECT_EQ(quiz->_questionTypeOrder.size(), 6u);
    }
  }
}

TEST_F(QuizQuestionTest, FirstKindThatCanBeBuiltWinsOnTheHeadPhoto) {
  // Difficulty 3 on a secured photo of five animals and no property or comparison to ask:
  // the three fact kinds fail, counting comes next.
  quiz->_listeDernieresProprietesDemandees = {11, 12, 13};
  quiz->_listeDernieresProprietesCompareDemandees = {21, 22};
  quiz->_detailPhotoListForCurrentCible = {Photo(7, true, {kTrex, kTriceratops, Row(3, "gallimimus", 3)}),
                                           Photo(8, false, {kTrex})};
  auto question = quiz->GetNextQuestionWithDifficulty(3);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->type, QuizQuestionType::Combien);
  EXPECT_EQ(question->nombreBonneReponse, 5);
  EXPECT_EQ(question->photoID, 7);

  // A wrong answer moves the photo to the end as well. Photo 8 then rules out the other kinds: its
  // facts are all asked, it is not secured, so it cannot be counted, and no targets are loaded for
  // a sound.
  quiz->QuestionEnded(false);  // the next question is about the next photo
  question = quiz->GetNextQuestionWithDifficulty(3);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->type, QuizQuestionType::Present);  // nothing left to ask of trex alone
  EXPECT_EQ(question->photoID, 8);

  quiz->_detailPhotoListForCurrentCible.clear();
  EXPECT_FALSE(quiz->GetNextQuestionWithDifficulty(1));
}

TEST_F(QuizQuestionTest, SixthRightAnswerWinsTheQuizOnce) {
  std::vector<int> won;
  auto channel = SOManager::Channel<IntGameEvent>("OnQuizSucceed");
  ASSERT_TRUE(channel);
  // The handler writes to a local vector, so it has to be removed before the test returns; the
  // channel is found by name and does not belong to this test.
  channel->AddHandler(this, "won", [&](const int& cible) { won.push_back(cible); });
  quiz->_detailPhotoListForCurrentCible = {Photo(1, false, {kTrex}), Photo(2, false, {kTrex}),
                                           Photo(3, false, {kTrex})};
  for (bool isOk : {true, false, true, true, false, true, true}) quiz->QuestionEnded(isOk);
  EXPECT_TRUE(won.empty());  // five right answers, two wrong ones
  EXPECT_EQ(quiz->_nbBonnesReponses, 5);
  quiz->QuestionEnded(true);
  EXPECT_EQ(won, std::vector<int>{Cible("dino_trex")});
  quiz->QuestionEnded(true);
  quiz->QuestionEnded(false);
  EXPECT_EQ(won.size(), 1u);
  // Every answer moved the head photo to the end: ten answers round three photos lead to 2.
  EXPECT_EQ(quiz->_detailPhotoListForCurrentCible.front().numero, 2);
  channel->RemoveHandler(this, "won");
}

TEST_F(QuizQuestionTest, DatabaseErrorsGiveNoQuestionNeverACrash) {
  // Property tables gone: the fact kinds log and give nothing, a kind without facts is asked.
  Exec("DROP TABLE cible_has_propriete; DROP TABLE cible_comparaison;");
  quiz->OnLaunchQuiz(Cible("dino_trex"));
  {
    plat::LogCapture log;
    // A photo with one row puts the yes/no property first whatever the shuffle, so the broken
    // query is sure to run and be logged before the Present question is reached.
    Ask(Photo(5, false, {kTrex}), 1);
    auto question = quiz->GetNextQuestionWithDifficulty(1);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type, QuizQuestionType::Present);
    EXPECT_TRUE(log.Contains("Cannot prepare the query"));
  }
  // A facts file that is no database: the quiz start logs and finds no photo.
  testsupport::WriteFile(path, std::string(4096, 'x'));
  // SQLite reads the file header only when it is first needed, so opening a file full of x
  // succeeds and the error appears at the first query, during the launch.
  ASSERT_TRUE(db->Open(path));
  plat::LogCapture log;
  quiz->OnLaunchQuiz(Cible("dino_trex"));
  EXPECT_TRUE(quiz->_detailPhotoListForCurrentCible.empty());
  for (int difficulty : {1, 2, 3}) EXPECT_FALSE(quiz->GetNextQuestionWithDifficulty(difficulty));
  EXPECT_TRUE(log.Contains("[DBManager]"));
  // There is no head photo to move to the end here, yet the score must still rise from the 0 set
  // by the launch.
  quiz->QuestionEnded(true);  // an answer without a photo is still counted safely
  EXPECT_EQ(quiz->_nbBonnesReponses, 1);
}

}  // namespace
