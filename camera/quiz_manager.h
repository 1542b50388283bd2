#pragma once
// QuizManager: the photo quiz engine of the game scene, here its facts-database side: the quiz
// start on "OnLaunchQuiz" and the queries over the facts. Depends on singleton.h, the event
// channels, db_manager.h (the database component set beside it) and TargetManager (names).

#include <memory>
#include <string>
#include <vector>

#include "camera/db_manager.h"
#include "camera/facts_records.h"
#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "frame/game_event.h"
#include "frame/singleton.h"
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
  int _currentDifficulty = 0;
  // The world's reference names; not reset by a quiz start.
  std::vector<std::string> _listeCibleReferenceCurrentWorld;

  // Starts a quiz for a target: replaces the target, the detail photos, both asked lists, the
  // right-answer count and the quiz picture number.
  void OnLaunchQuiz(int cible);

  // The current target's quiz picture number, looked up again while it is 0.
  int GetQuizPhotoID();
  // Every quiz picture of a world with its animal's reference name, in no particular order.
  std::vector<NumeroAndCibleNameDB> FindPhotoQuizForGameWorld(GameWorldID world);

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
