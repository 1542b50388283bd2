// The question generator over the shipped facts database: every quiz target (an animal with a
// quiz picture) can be won with six right answers at every difficulty, each question offers
// animals of its world and facts the database holds, and each world asks every kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "camera/db_manager.h"
#include "camera/quiz_manager.h"
#include "common/cible_definition_id.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "profiles/target_database.h"
#include "profiles/target_manager.h"
#include "tests/support/temp_dir.h"

namespace {

// The application's target manager holding the world's shipped target database (the sounds).
class ShippedTargets : public TargetManager {
 public:
  // Swaps in another world's targets, replacing those of the world before. The loaded flag follows
  // the result, so text that yields no database leaves the manager marked as not loaded and
  // returns false, which the caller asserts on.
  bool UseWorld(GameWorldID world) {
    const auto path = std::filesystem::path(SAFARI_CONTENT_DIR) / "targets" / (std::string(ToString(world)) + ".json");
    _targetDatabase = TargetDatabase::FromJsonText(testsupport::ReadFile(path), path.string());
    _isLoaded = _targetDatabase != nullptr;
    return _isLoaded;
  }
};

// Random runs per animal and difficulty: 3 seeds at 3 difficulties make 9 quizzes, or 54
// questions, for each animal.
constexpr int kSeeds = 3;

// Plays whole quizzes with the right answer given each time, and listens on the "OnQuizSucceed"
// channel for the win. Three tallies have different lifetimes: the wins are reset for each quiz,
// the fact questions for each difficulty of an animal, and the question kinds for each world.
TEST(QuizContent, EveryQuizTargetReachesSixRightAnswersAtEveryDifficulty) {
  plat::Runtime rt;
  plat::Object* object = plat::Object::Create("QuizManager");
  DBManager* db = object->AddComponentWith<DBManager>([](DBManager& c) {
    c._databaseFileName = (std::filesystem::path(SAFARI_GENERATED_DIR) / "facts" / "facts.db").string();
  });
  ASSERT_TRUE(db->IsOpen());
  QuizManager* quiz = object->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = db->RefAs<DBManager>(); });
  auto* targets = plat::Object::Create("TargetManager")->AddComponent<ShippedTargets>();
  std::vector<int> won;
  auto succeed = SOManager::Channel<IntGameEvent>("OnQuizSucceed");
  ASSERT_TRUE(succeed);
  // The handler writes into the local vector, so it is taken off at the end with the same owner
  // and name it is added under here.
  succeed->AddHandler(&won, "won", [&](const int& cible) { won.push_back(cible); });

  // The ids of all properties, and below of all comparisons, are gathered once so that each
  // question's id can be checked by membership.
  std::set<int> properties;
  for (const DBRow& row : db->Query("SELECT id FROM propriete", {}))
    properties.insert(static_cast<int>(std::get<int64_t>(*row.Find("id"))));
  std::set<int> comparisons;
  for (const DBRow& row : db->Query("SELECT id FROM comparaison", {}))
    comparisons.insert(static_cast<int>(std::get<int64_t>(*row.Find("id"))));

  for (GameWorldID world : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                            GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
    ASSERT_TRUE(targets->UseWorld(world));
    // One QuizManager serves all five worlds, so its list of reference animals is emptied before
    // each new world.
    quiz->_listeCibleReferenceCurrentWorld.clear();
    const std::string prefix = std::string(ToString(world)) + "_";
    // The world's prefix is put before the name, so the name must resolve to an id within this
    // world. An empty name is refused first.
    const auto isWorldAnimal = [&](const std::string& name) {
      return !name.empty() && CibleDefinitionIDFromString(prefix + name).has_value();
    };
    std::map<QuizQuestionType, int> kinds;
    const std::vector<NumeroAndCibleNameDB> pictures = quiz->FindPhotoQuizForGameWorld(world);
    ASSERT_FALSE(pictures.empty()) << prefix;
    for (const NumeroAndCibleNameDB& picture : pictures) {
      const auto id = CibleDefinitionIDFromString(prefix + picture.name);
      ASSERT_TRUE(id) << prefix << picture.name;
      for (int difficulty : {1, 2, 3}) {
        int factQuestions = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
          // A fixed seed makes a failing quiz repeatable. Seed 2 at difficulty 3 gives 203, and no
          // two pairs share a value.
          plat::Random::InitState(static_cast<uint64_t>(seed * 100 + difficulty));
          // Emptied before the launch, so that the check after the sixth answer sees the wins of
          // this quiz alone.
          won.clear();
          quiz->OnLaunchQuiz(static_cast<int>(*id));
          const std::string where = prefix + picture.name + " at difficulty " + std::to_string(difficulty);
          for (int answer = 1; answer <= 6; ++answer) {
            const std::optional<QuizQuestion> q = quiz->GetNextQuestionWithDifficulty(difficulty);
            ASSERT_TRUE(q) << where << ", question " << answer;
            ++kinds[q->type];
            EXPECT_GT(q->photoID, 0) << where;
            switch (q->type) {
              case QuizQuestionType::Propriete1Item:
                EXPECT_EQ(q->cibleName1, picture.name) << where;
                EXPECT_TRUE(properties.count(q->propriete_id)) << where;
                ++factQuestions;
                break;
              case QuizQuestionType::Combien:
                // The hardest difficulty asks for counts from 5 to 10, the other two from 3 to 10.
                EXPECT_GE(q->nombreBonneReponse, difficulty == 3 ? 5 : 3) << where;
                EXPECT_LE(q->nombreBonneReponse, 10) << where;
                break;
              // The remaining kinds all offer two animals: they must differ, and the right answer
              // must be one of them.
              default:
                EXPECT_TRUE(isWorldAnimal(q->cibleName1)) << where << ": " << q->cibleName1;
                EXPECT_TRUE(isWorldAnimal(q->cibleName2)) << where << ": " << q->cibleName2;
                EXPECT_NE(q->cibleName1, q->cibleName2) << where;
                EXPECT_TRUE(q->cibleNameBonneReponse == q->cibleName1 || q->cibleNameBonneReponse == q->cibleName2)
                    << where;
                if (q->type == QuizQuestionType::Propriete2Items) {
                  EXPECT_TRUE(properties.count(q->propriete_id)) << where;
                  ++factQuestions;
                }
                // For a comparison, propriete_id holds a comparison id, so it is looked up in the
                // other set.
                if (q->type == QuizQuestionType::Compare2Items) {
                  EXPECT_TRUE(comparisons.count(q->propriete_id)) << where;
                  ++factQuestions;
                }
            }
            // Each question is closed as answered correctly before the next is requested; six of
            // these make the win expected below.
            quiz->QuestionEnded(true);
          }
          // Comparing the whole vector demands exactly one win, for this animal: no event, a
          // second event or another id all fail.
          EXPECT_EQ(won, std::vector<int>{static_cast<int>(*id)}) << where;
        }
        // Not only "which animal is on the photo": the facts give questions about every target.
        EXPECT_GT(factQuestions, 0) << prefix << picture.name << " at difficulty " << difficulty;
      }
    }
    // A kind that was never counted reads as 0 from the map, and so fails here.
    for (QuizQuestionType kind : {QuizQuestionType::Compare2Items, QuizQuestionType::Propriete2Items,
                                  QuizQuestionType::Propriete1Item, QuizQuestionType::Combien,
                                  QuizQuestionType::Bruit, QuizQuestionType::Present})
      EXPECT_GT(kinds[kind], 0) << prefix << " never asks " << ToString(kind);
  }
  succeed->RemoveHandler(&won, "won");
}

}  // namespace
