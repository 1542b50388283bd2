// The quiz engine over the shipped facts database: one question (GetNextQuestionWithDifficulty
// then QuestionEnded) at each difficulty, the quiz targets of every world taken in turn, a new
// quiz started (outside the timing) after every six questions; and the quiz start itself.
// Run with repetitions: the median of the repetitions is the figure to read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "camera/db_manager.h"
#include "camera/quiz_manager.h"
#include "common/cible_definition_id.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "profiles/target_database.h"
#include "profiles/target_manager.h"

namespace {

// The target manager holding one world's shipped target database (the animals' sounds).
class BenchTargets : public TargetManager {
 public:
  void UseWorld(GameWorldID world) {
    const std::string path = std::string(SAFARI_CONTENT_DIR) + "/targets/" + std::string(ToString(world)) + ".json";
    const auto text = plat::ReadWholeFile(path);
    _targetDatabase = TargetDatabase::FromJsonText(text ? *text : std::string(), path);
    _isLoaded = _targetDatabase != nullptr;
  }
};

struct Quiz {
  plat::Runtime rt;
  QuizManager* quiz = nullptr;
  BenchTargets* targets = nullptr;
  // Every quiz target: its world and identifier.
  std::vector<std::pair<GameWorldID, CibleDefinitionID>> cibles;
  size_t next = 0;

  Quiz() {
    plat::Log::SetEnabled(false);
    plat::Object* object = plat::Object::Create("QuizManager");
    DBManager* db = object->AddComponentWith<DBManager>([](DBManager& c) {
      c._databaseFileName = std::string(SAFARI_GENERATED_DIR) + "/facts/facts.db";
    });
    quiz = object->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = db->RefAs<DBManager>(); });
    targets = plat::Object::Create("TargetManager")->AddComponent<BenchTargets>();
    for (GameWorldID world : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                              GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
      for (const NumeroAndCibleNameDB& picture : quiz->FindPhotoQuizForGameWorld(world)) {
        if (auto id = CibleDefinitionIDFromString(std::string(ToString(world)) + "_" + picture.name))
          cibles.emplace_back(world, *id);
      }
    }
  }

  // Starts the quiz of the next target, with its world's targets and reference names.
  void StartNext() {
    const auto [world, cible] = cibles[next++ % cibles.size()];
    if (world != quiz->_gameWordID) {
      targets->UseWorld(world);
      quiz->_listeCibleReferenceCurrentWorld.clear();
    }
    quiz->OnLaunchQuiz(static_cast<int>(cible));
  }
};

void BM_QuizQuestion(benchmark::State& state) {
  Quiz q;
  if (q.cibles.empty()) {
    state.SkipWithError("no quiz target in the facts database");
    return;
  }
  const int difficulty = static_cast<int>(state.range(0));
  int asked = 0;
  int missing = 0;
  q.StartNext();
  for (auto _ : state) {
    if (asked == 6) {
      state.PauseTiming();
      q.StartNext();
      asked = 0;
      state.ResumeTiming();
    }
    const std::optional<QuizQuestion> question = q.quiz->GetNextQuestionWithDifficulty(difficulty);
    if (!question) ++missing;
    q.quiz->QuestionEnded(true);
    ++asked;
    benchmark::DoNotOptimize(question);
  }
  state.counters["missing"] = missing;
}
BENCHMARK(BM_QuizQuestion)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_QuizStart(benchmark::State& state) {
  Quiz q;
  if (q.cibles.empty()) {
    state.SkipWithError("no quiz target in the facts database");
    return;
  }
  for (auto _ : state) q.StartNext();
}
BENCHMARK(BM_QuizStart)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
