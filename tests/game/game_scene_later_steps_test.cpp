// GameScene's quiz marks: the step Quiz marks the animals whose quiz is not solved yet first
// (in the new tint), never an animal without a quiz picture; a solved quiz takes its mark off
// and the marks are topped up to two, with quizzes already solved when no new one is left.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "camera/db_manager.h"
#include "camera/pt_interro_quiz.h"
#include "camera/quiz_manager.h"
#include "tests/game/game_scene_fixture.h"

namespace {

using gametest::GameSceneFixture;
using S = CurrentGameStep;
using ID = CibleDefinitionID;

// Quiz pictures 1 to 3 (unsolved) and 4, 5 (solved) show visible animals; 6 shows one that is
// not in the world.
constexpr const char* kFacts = R"(
INSERT INTO module VALUES (1, 'dino');
INSERT INTO cible VALUES (1, 'brachiosaure', 1, 1), (2, 'euoplocephalus', 1, 1), (3, 'gallimimus', 1, 1),
  (4, 'iguanodon', 1, 1), (5, 'microraptor', 1, 1), (6, 'citipati', 1, 1);
INSERT INTO quizphoto VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 4), (5, 1, 5), (6, 1, 6);
)";

class GameSceneQuizMarksTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    PtInterroQuiz::RegisterResource();
    path = (dir.Path() / "facts.db").string();
    Exec(testsupport::ReadFile(std::filesystem::path(SAFARI_CONTENT_DIR) / "facts" / "00_schema.sql") +
         "DELETE FROM propriete; DELETE FROM comparaison;" + kFacts);
    plat::Object* engine = plat::Object::Create("QuizManager");
    DBManager* facts = engine->AddComponentWith<DBManager>([&](DBManager& d) { d._databaseFileName = path; });
    engine->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = facts->RefAs<DBManager>(); });
    preferences->AddPhotoQuiz(ID::dino_iguanodon, 4, GameWorldID::dino);
    preferences->AddPhotoQuiz(ID::dino_microraptor, 5, GameWorldID::dino);
  }

  void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("BEGIN;" + sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // A debug build jumping to the step Quiz with the twelve animals of the world placed.
  void StartQuiz() {
    plat::DeviceInfo info;
    info.isDebugBuild = true;
    plat::Device::Set(info);
    RegisterDinos(Ids(DinoWorld(4)));
    UseWorld(RegisterWorld(DinoWorld(4)));
    MakeScene([](GameScene& g) { g._debugSceneEtape = S::Quiz; });
    ASSERT_TRUE(RunUntil([&] { return Step() == S::Quiz; }, 10));
    ASSERT_TRUE(RunUntil([&] { return zoneManager->GetNbCiblesLoading() == 0; }, 2));
    Frames(2);
  }

  // The marked animals, with whether each mark is drawn as a new quiz.
  std::map<ID, bool> Marks() const {
    std::map<ID, bool> marks;
    for (CibleController* cible : zoneManager->GetCurrentCiblesVisibles()) {
      const auto quizMarks = cible->GetObject().GetComponentsInChildren<PtInterroQuiz>();
      EXPECT_EQ(quizMarks.size(), cible->isQuizMode ? 1u : 0u) << ToString(cible->cibleDefinition->id);
      if (cible->isQuizMode && !quizMarks.empty()) marks[cible->cibleDefinition->id] = quizMarks[0]->_isNew;
    }
    return marks;
  }

  void Solve(ID cible, int quizPhoto) {
    preferences->AddPhotoQuiz(cible, quizPhoto, GameWorldID::dino);
    SOManager::Channel<IntGameEvent>("OnQuizSucceed")->Raise(static_cast<int>(cible));
    Frames(2);  // the removed marks go at the end of the frame
  }

  std::string path;
};

TEST_F(GameSceneQuizMarksTest, UnsolvedQuizzesAreMarkedFirstAndSolvedOnesMoveTheMarks) {
  StartQuiz();
  ASSERT_EQ(zoneManager->GetNbCiblesVisibles(), 12);
  EXPECT_EQ(Marks(), (std::map<ID, bool>{{ID::dino_brachiosaure, true},
                                         {ID::dino_euoplocephalus, true},
                                         {ID::dino_gallimimus, true}}));

  // Two marks left: nothing is added.
  Solve(ID::dino_brachiosaure, 1);
  EXPECT_EQ(Marks(), (std::map<ID, bool>{{ID::dino_euoplocephalus, true}, {ID::dino_gallimimus, true}}));

  // One left: topped up to two with a quiz already solved (no new one is left).
  Solve(ID::dino_euoplocephalus, 2);
  const std::map<ID, bool> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.count(ID::dino_gallimimus), 1u);
  for (const auto& [id, isNew] : marks) {
    if (id == ID::dino_gallimimus) continue;
    EXPECT_FALSE(isNew);
    const std::set<ID> solved = {ID::dino_brachiosaure, ID::dino_euoplocephalus, ID::dino_iguanodon,
                                 ID::dino_microraptor};
    EXPECT_EQ(solved.count(id), 1u) << ToString(id);
  }
}

TEST_F(GameSceneQuizMarksTest, AWorldWithoutQuizPicturesForItsAnimalsGetsNoMark) {
  Exec("DELETE FROM quizphoto WHERE numero < 6;");
  StartQuiz();
  EXPECT_TRUE(Marks().empty());
}

}  // namespace
