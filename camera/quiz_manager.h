#pragma once
// QuizManager: the photo quiz engine of the game scene: the quiz start on "OnLaunchQuiz", the
// queries over the facts, the questions built on demand and the count of right answers (six
// win the quiz: "OnQuizSucceed"). Depends on singleton.h, the event channels, db_manager.h (the
// database component set beside it), quiz_question.h and TargetManager (names and sounds).
//
// Sections: authored fields, run-time state, quiz start and pictures, the queries, the
// question generator (order of kinds, the six builders, the answer bookkeeping).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/db_manager.h"
#include "camera/facts_records.h"
#include "camera/quiz_question.h"
#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "frame/core/singleton.h"
#include "platform/runtime/object.h"

class QuizManager : public Singleton<QuizManager> {
 public:
  // ---- authored (set in the scene) ----
  // The facts database component; set with the database file.
  plat::Ref<DBManager> _dbManager;
  // Logs every query's text; in a debug build it also enables _debugCible.
  bool _isDebug = false;
  // Developer override of the quiz target in debug builds (0 = none).
  CibleDefinitionID _debugCible = static_cast<CibleDefinitionID>(0);

  // ---- run time ----
  CibleDefinitionID _currentCibleDefinitionID = static_cast<CibleDefinitionID>(0);
  // The target's reference name (its cible.name in the database).
  std::string _currentCibleReference;
  GameWorldID _gameWordID = GameWorldID::None;
  // The target's quiz picture number, 0 = not found.
  int _quizPhotoID = 0;
  // The detail photos used for the questions, in the order of use.
  std::vector<DetailPhotoDB> _detailPhotoListForCurrentCible;
  // Property ids and comparison ids already asked in this quiz.
  std::vector<int> _listeDernieresProprietesDemandees;
  std::vector<int> _listeDernieresProprietesCompareDemandees;
  int _nbBonnesReponses = 0;
  // Difficulty of the question being built.
  int _currentDifficulty = 0;
  // Order in which the question kinds are tried for the next question.
  std::vector<QuizQuestionType> _questionTypeOrder;
  // The world's reference names; not reset by a quiz start.
  std::vector<std::string> _listeCibleReferenceCurrentWorld;

  // Starts a quiz for a target: replaces the target, the detail photos, both asked lists, the
  // right-answer count and the quiz picture number.
  void OnLaunchQuiz(int cible);

  // The current target's quiz picture number, looked up again while it is 0.
  int GetQuizPhotoID();
  // Every quiz picture of a world with its animal's reference name, in no particular order.
  std::vector<NumeroAndCibleNameDB> FindPhotoQuizForGameWorld(GameWorldID world);
  // The same through the quiz engine of the scene (found, or created): the game scene's lookup.
  static std::vector<NumeroAndCibleNameDB> PhotoQuizOfWorld(GameWorldID world);

  // ---- queries of the question kinds ----
  // Properties of the named animals of the current world with a difficulty in the list, not
  // yet asked; ordered by name, randomly within a name.
  std::vector<ProprieteDB> FindProprietesForCibles(const std::vector<std::string>& names,
                                                   const std::vector<int>& difficulties);
  // One not yet asked property of one animal of the current world with that difficulty
  // (no row or one row, drawn at random).
  std::vector<ProprieteDB> FindProprieteForCible(const std::string& name, int difficulty);
  // One not yet asked comparison between two of the named animals, one of them the target,
  // both of the current world, with a difficulty in the list (no row or one, at random).
  std::vector<ProprieteCompareDB> FindCompareForCibles(const std::vector<std::string>& names,
                                                       const std::vector<int>& difficulties);

  // ---- question generator ----
  // The next question of that difficulty (1 to 3) about the head detail photo: the first kind
  // of the difficulty's order whose builder succeeds; none when no kind can be built.
  std::optional<QuizQuestion> GetNextQuestionWithDifficulty(int difficulty);
  // One answered question: the head photo goes to the end of the list; a right answer counts,
  // and the sixth raises "OnQuizSucceed" with the target.
  void QuestionEnded(bool isOk);

  // The order of kinds for a difficulty (sets _currentDifficulty and _questionTypeOrder).
  void SetQuestionsOrder(int difficulty);
  // The first kind of _questionTypeOrder built on the head photo, with its photoID set.
  std::optional<QuizQuestion> GetFirstQuestionAvailable();
  // The builders, each on the head photo; none when its conditions fail or its facts run out.
  std::optional<QuizQuestion> QuelItemComparePropriete();
  std::optional<QuizQuestion> QuelItemAPropriete();
  std::optional<QuizQuestion> IsItemAPropriete();
  std::optional<QuizQuestion> CombienItems();
  std::optional<QuizQuestion> QuelItemFaitBruit();
  std::optional<QuizQuestion> QuelItemSurPhoto();
  // Difficulties of the properties and comparisons offered at the current difficulty.
  std::vector<int> DifficultyList() const;

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The quiz picture of the current target; 0 (logged with the query) when it has none.
  int FindPhotoQuizForCurrentCibleDefinitionID();
  // Loads the current target's detail photos with their animals, then shuffles them.
  void InitListeQuestionPhotosForCurrentCible();

  // Runs a query on _dbManager, logging its text when _isDebug is set.
  template <class T>
  std::vector<T> Run(const std::string& sql, const std::vector<DBValue>& params);

  std::shared_ptr<IntGameEvent> _OnLaunchQuiz;
  std::shared_ptr<IntGameEvent> _OnQuizSucceed;
};
