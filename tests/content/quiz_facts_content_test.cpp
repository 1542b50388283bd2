// Every question the quiz generator asks in each world, checked against the shipped facts
// database through this test's own queries (sqlite3 directly, not the generator's): the right
// answer of a property question has the property and the other animal lacks it, a comparison
// holds for the right animal against the other, a yes/no answer is the animal's fact at the
// question's difficulty, a count is the photo's animals, and the animals offered are on the
// photo (the "which is on the photo" distractor is not).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "camera/db_manager.h"
#include "camera/quiz_manager.h"
#include "common/cible_definition_id.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "profiles/target_database.h"
#include "profiles/target_manager.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Plays the quiz for each world's animals at three difficulties and judges every question against
// a second reading of the same database file. The generator reads through DBManager, while Facts
// keeps its own read-only connection, so a mistake in the generator's queries is not repeated in
// the check. For each world the targets are loaded and the reference list emptied first; each quiz
// then seeds the random numbers, launches the animal and takes up to six questions, closing one
// before asking for the next. A switch on the question's kind picks the facts to compare.
const fs::path kFacts = fs::path(SAFARI_GENERATED_DIR) / "facts" / "facts.db";
// With 3 difficulties this makes 12 quizzes per animal, so at most 72 questions.
constexpr int kSeeds = 4;

// The application's target manager holding the world's shipped target database (the sounds).
class ShippedTargets : public TargetManager {
 public:
  // Puts the world's targets in place of the previous ones and reports whether they could be read;
  // to be called before any question of that world is asked.
  bool UseWorld(GameWorldID world) {
    const auto path = fs::path(SAFARI_CONTENT_DIR) / "targets" / (std::string(ToString(world)) + ".json");
    _targetDatabase = TargetDatabase::FromJsonText(testsupport::ReadFile(path), path.string());
    _isLoaded = _targetDatabase != nullptr;
    return _isLoaded;
  }
};

// The facts database read by the test's own statements.
class Facts {
 public:
  // Opened without the create flag, so a missing file is not replaced by a new empty database.
  Facts() { sqlite3_open_v2(kFacts.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr); }
  // SQLite refuses to close a connection that still has open statements, so each method below
  // finalizes its own before returning.
  ~Facts() { sqlite3_close(_db); }
  // The object owns the connection; a copy would close the same handle a second time.
  Facts(const Facts&) = delete;
  Facts& operator=(const Facts&) = delete;
  bool IsOpen() const { return _db != nullptr; }

  // The integer columns of every row; text parameters bound in order.
  std::vector<std::vector<int64_t>> Rows(const std::string& sql, const std::vector<std::string>& texts,
                                         const std::vector<int64_t>& numbers = {}) {
    std::vector<std::vector<int64_t>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      // A faulty statement marks the test as failed but lets it run on, with an empty result for
      // the caller.
      ADD_FAILURE() << sqlite3_errmsg(_db) << " in " << sql;
      return rows;
    }
    // SQLite numbers parameters from 1. Texts are bound before numbers, so a query must place its
    // text placeholders first: in Has, the world is 1, the animal 2 and the property 3.
    int at = 1;
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    for (const std::string& t : texts) sqlite3_bind_text(statement, at++, t.c_str(), -1, SQLITE_TRANSIENT);
    for (int64_t n : numbers) sqlite3_bind_int64(statement, at++, n);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<int64_t> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) row.push_back(sqlite3_column_int64(statement, c));
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }

  // The animal's fact for a property: 1, 0, or none when the database does not say.
  std::optional<int64_t> Has(const std::string& world, const std::string& animal, int property) {
    const auto rows = Rows(
        "SELECT cp.has_propriete FROM cible_has_propriete cp JOIN cible c ON c.id = cp.cible_id "
        "JOIN module m ON m.id = c.module_id WHERE m.name = ? AND c.name = ? AND cp.propriete_id = ?",
        {world, animal}, {property});
    // Exactly one row counts as an answer. Two rows for the same fact give none, just like no row,
    // so neither can match an expected 1 or 0.
    if (rows.size() != 1) return std::nullopt;
    return rows[0][0];
  }
  int64_t Difficulty(const std::string& table, int id) {
    // A table name cannot be a bound parameter, so it is joined into the text; callers pass fixed
    // names. An unknown id gives -1, which matches no difficulty.
    const auto rows = Rows("SELECT difficulty FROM " + table + " WHERE id = ?", {}, {id});
    return rows.size() == 1 ? rows[0][0] : -1;
  }
  // Whether the comparison holds for the first animal against the second.
  bool Holds(const std::string& world, int comparison, const std::string& first, const std::string& second) {
    // The order matters: the first animal is matched to cible_id and the second to
    // cible_compare_id, so swapping them asks the reverse question. The world is bound twice
    // because both animals must belong to it.
    return !Rows("SELECT 1 FROM cible_comparaison cc "
                 "JOIN cible a ON a.id = cc.cible_id JOIN module ma ON ma.id = a.module_id "
                 "JOIN cible b ON b.id = cc.cible_compare_id JOIN module mb ON mb.id = b.module_id "
                 "WHERE ma.name = ? AND a.name = ? AND mb.name = ? AND b.name = ? AND cc.comparaison_id = ?",
                 {world, first, world, second}, {comparison})
                .empty();
  }
  // The animals of a world's detail photo (by numero), one entry per occurrence, with their count.
  struct Photo {
    // A multiset keeps an animal linked twice as two entries, so a photo with two of the same does
    // not pass for a photo of one.
    std::multiset<std::string> animals;
    // The sum of what the animals stand for, not the number of rows: one counting 1 and one
    // counting 3 give 4.
    int64_t count = 0;
    bool isSecured = false;
  };
  // The join yields one row per animal on the photo. A photo that does not exist, or shows
  // nothing, comes back with no animals, which the test treats as a failure.
  Photo DetailPhoto(const std::string& world, int numero) {
    Photo photo;
    sqlite3_stmt* statement = nullptr;
    const char* sql =
        "SELECT c.name, c.pluriel, d.is_photosecurisee FROM detailphoto d JOIN module m ON m.id = d.module_id "
        "JOIN detailphoto_has_cible dc ON dc.detailphoto_id = d.id JOIN cible c ON c.id = dc.cible_id "
        "WHERE m.name = ? AND d.numero = ?";
    if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) return photo;
    sqlite3_bind_text(statement, 1, world.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, numero);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // SQLite's text pointer lasts only until the next step, so the name is copied into the set
      // at once.
      photo.animals.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      photo.count += sqlite3_column_int64(statement, 1);
      // The flag belongs to the photo, so every row of it repeats the same value.
      photo.isSecured = sqlite3_column_int(statement, 2) != 0;
    }
    sqlite3_finalize(statement);
    return photo;
  }
  // Used to confirm that an animal offered as the wrong answer still belongs to the world.
  std::set<std::string> AnimalsOf(const std::string& world) {
    std::set<std::string> names;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT c.name FROM cible c JOIN module m ON m.id = c.module_id WHERE m.name = ?", -1,
                           &statement, nullptr) != SQLITE_OK)
      return names;
    sqlite3_bind_text(statement, 1, world.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) names.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
  }

 private:
  sqlite3* _db = nullptr;
};

// The difficulties a square of that difficulty draws its facts from.
std::set<int64_t> FactDifficulties(int difficulty) { return difficulty == 1 ? std::set<int64_t>{1, 2} : std::set<int64_t>{2, 3}; }

TEST(QuizFacts, EveryQuestionAskedAgreesWithTheFactsDatabase) {
  plat::Runtime rt;
  Facts facts;
  ASSERT_TRUE(facts.IsOpen());
  plat::Object* object = plat::Object::Create("QuizManager");
  DBManager* db = object->AddComponentWith<DBManager>([](DBManager& c) { c._databaseFileName = kFacts.string(); });
  ASSERT_TRUE(db->IsOpen());
  // The generator is handed its DBManager directly, as a reference to the component opened above.
  QuizManager* quiz = object->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = db->RefAs<DBManager>(); });
  auto* targets = plat::Object::Create("TargetManager")->AddComponent<ShippedTargets>();

  int checked = 0;
  for (GameWorldID id : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois, GameWorldID::dinoquatre,
                         GameWorldID::dinocinq}) {
    const std::string world(ToString(id));
    ASSERT_TRUE(targets->UseWorld(id));
    quiz->_listeCibleReferenceCurrentWorld.clear();
    const std::set<std::string> animals = facts.AnimalsOf(world);
    ASSERT_FALSE(animals.empty()) << world;
    for (const NumeroAndCibleNameDB& picture : quiz->FindPhotoQuizForGameWorld(id)) {
      const auto target = CibleDefinitionIDFromString(world + "_" + picture.name);
      ASSERT_TRUE(target) << world << " " << picture.name;
      for (int difficulty : {1, 2, 3}) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
          // Each seed and difficulty gets its own fixed start, such as 2037 for seed 2 at
          // difficulty 3, so the trace of a failure can be replayed.
          plat::Random::InitState(static_cast<uint64_t>(seed * 1000 + difficulty * 10 + 7));
          quiz->OnLaunchQuiz(static_cast<int>(*target));
          for (int answer = 1; answer <= 6; ++answer) {
            const std::optional<QuizQuestion> q = quiz->GetNextQuestionWithDifficulty(difficulty);
            // Running out of questions is no failure here; it just ends this quiz. The total at
            // the end makes sure enough were checked.
            if (!q) break;
            const std::string where = world + " " + picture.name + ", difficulty " + std::to_string(difficulty) +
                                      ", photo " + std::to_string(q->photoID) + ", " + std::string(ToString(q->type));
            SCOPED_TRACE(where);
            // photoID is the photo's number within its world, not its row id, so the world is
            // needed to find it.
            const Facts::Photo photo = facts.DetailPhoto(world, q->photoID);
            ASSERT_FALSE(photo.animals.empty()) << "no detail photo of that number in the world";
            const std::string& right = q->cibleNameBonneReponse;
            // Whichever offered animal is not the right one. If the right name were neither of the
            // two, this would be the first, so the two-animal cases below that judge facts check
            // that separately.
            const std::string& other = right == q->cibleName1 ? q->cibleName2 : q->cibleName1;
            switch (q->type) {
              case QuizQuestionType::Propriete1Item: {
                // Equality, not membership: the photo must show this one animal and nothing else,
                // once.
                EXPECT_EQ(photo.animals, std::multiset<std::string>{picture.name});
                // A "no" needs a stored 0. A fact the database does not state is an empty optional
                // and equals neither answer.
                EXPECT_EQ(facts.Has(world, q->cibleName1, q->propriete_id), std::optional<int64_t>(q->isBonneReponseVrai ? 1 : 0));
                // Stricter than for two animals: at difficulty 3 the property must itself be 3,
                // where the two-animal kinds also accept 2.
                EXPECT_EQ(facts.Difficulty("propriete", q->propriete_id), difficulty);
                break;
              }
              case QuizQuestionType::Propriete2Items: {
                EXPECT_TRUE(right == q->cibleName1 || right == q->cibleName2);
                EXPECT_EQ(facts.Has(world, right, q->propriete_id), std::optional<int64_t>(1)) << right;
                // The other animal must be recorded as lacking the property; an unknown fact would
                // leave the question open.
                EXPECT_EQ(facts.Has(world, other, q->propriete_id), std::optional<int64_t>(0)) << other;
                EXPECT_TRUE(FactDifficulties(difficulty).count(facts.Difficulty("propriete", q->propriete_id)));
                EXPECT_TRUE(photo.animals.count(right) && photo.animals.count(other));
                break;
              }
              case QuizQuestionType::Compare2Items: {
                EXPECT_TRUE(right == q->cibleName1 || right == q->cibleName2);
                EXPECT_TRUE(facts.Holds(world, q->propriete_id, right, other)) << right << " against " << other;
                // Asked the other way round as well, since a comparison stored in both directions
                // would make both answers right.
                EXPECT_FALSE(facts.Holds(world, q->propriete_id, other, right)) << other << " against " << right;
                EXPECT_TRUE(FactDifficulties(difficulty).count(facts.Difficulty("comparaison", q->propriete_id)));
                EXPECT_TRUE(photo.animals.count(right) && photo.animals.count(other));
                break;
              }
              case QuizQuestionType::Combien: {
                EXPECT_EQ(q->nombreBonneReponse, photo.count);
                EXPECT_TRUE(photo.isSecured);
                break;
              }
              case QuizQuestionType::Bruit: {
                EXPECT_TRUE(photo.animals.count(right) && photo.animals.count(other));
                // Without this, the same animal offered twice would satisfy the line above.
                EXPECT_NE(right, other);
                break;
              }
              case QuizQuestionType::Present: {
                EXPECT_TRUE(photo.animals.count(right)) << right;
                EXPECT_FALSE(photo.animals.count(other)) << other;
                // The wrong answer is absent from the photo but must still be an animal of this
                // world.
                EXPECT_TRUE(animals.count(other)) << other;
                break;
              }
            }
            ++checked;
            // The facts are compared before the question is closed, while it is still the current
            // one.
            quiz->QuestionEnded(true);
          }
        }
      }
    }
  }
  // Guards against quizzes that end early: with 24 animals in each of 5 worlds, full quizzes would
  // give 120 × 12 × 6 = 8640 questions.
  EXPECT_GT(checked, 1000);
}

}  // namespace
