#include "camera/quiz_manager.h"

#include "frame/extension_methods.h"
#include "frame/so_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "profiles/target_manager.h"

namespace {

// The values of a list, one per placeholder.
template <class T>
void Append(std::vector<DBValue>& params, const std::vector<T>& values) {
  for (const T& value : values) {
    if constexpr (std::is_same_v<T, std::string>) params.emplace_back(value);
    else params.emplace_back(static_cast<int64_t>(value));
  }
}

// "AND <column> NOT IN (?,...)" with its values, or nothing when no id was asked yet.
std::string NotIn(const std::string& column, const std::vector<int>& asked, std::vector<DBValue>& params) {
  if (asked.empty()) return "";
  Append(params, asked);
  return " AND " + column + " NOT IN (" + DBManager::Placeholders(asked.size()) + ")";
}

constexpr const char* kDetailPhotosOfCible =
    "SELECT DISTINCT detailphoto.id AS id, detailphoto.numero AS numero, "
    "detailphoto.is_photosecurisee AS is_photosecurisee "
    "FROM detailphoto_has_cible "
    "JOIN detailphoto ON detailphoto.id = detailphoto_has_cible.detailphoto_id "
    "JOIN module ON module.id = detailphoto.module_id "
    "JOIN cible ON cible.id = detailphoto_has_cible.cible_id "
    "WHERE cible.name = ? AND module.name = ? "
    "AND (detailphoto.is_photosecurisee = 1 OR detailphoto_has_cible.is_in_viseur = 1) "
    "ORDER BY detailphoto.id ASC";

constexpr const char* kQuizPhotoJoins =
    "FROM quizphoto "
    "JOIN module ON module.id = quizphoto.module_id "
    "JOIN cible ON cible.id = quizphoto.cible_id ";

constexpr const char* kProprieteJoins =
    "FROM cible_has_propriete "
    "JOIN cible ON cible.id = cible_has_propriete.cible_id "
    "JOIN propriete ON propriete.id = cible_has_propriete.propriete_id "
    "JOIN module ON module.id = cible.module_id ";

}  // namespace

// ---- creation and hooks ------------------------------------------------------------------

void QuizManager::OnAwake() {
  _OnLaunchQuiz = SOManager::Channel<IntGameEvent>("OnLaunchQuiz");
  _OnQuizSucceed = SOManager::Channel<IntGameEvent>("OnQuizSucceed");
}

void QuizManager::OnEnable() {
  if (_OnLaunchQuiz) _OnLaunchQuiz->AddListener(this, &QuizManager::OnLaunchQuiz);
}

void QuizManager::OnDisable() {
  if (_OnLaunchQuiz) _OnLaunchQuiz->RemoveListener(this, &QuizManager::OnLaunchQuiz);
}

// ---- quiz start --------------------------------------------------------------------------

void QuizManager::OnLaunchQuiz(int cible) {
  _currentCibleDefinitionID = static_cast<CibleDefinitionID>(cible);
  if (plat::Device::Info().isDebugBuild && _isDebug && static_cast<int>(_debugCible) != 0)
    _currentCibleDefinitionID = _debugCible;
  _currentCibleReference = TargetManager::TargetReferenceNameById(_currentCibleDefinitionID);
  _gameWordID = TargetManager::TargetGameWorldById(_currentCibleDefinitionID);

  _listeDernieresProprietesDemandees = {};
  _listeDernieresProprietesCompareDemandees = {};
  _nbBonnesReponses = 0;
  _quizPhotoID = 0;
  _quizPhotoID = FindPhotoQuizForCurrentCibleDefinitionID();
  InitListeQuestionPhotosForCurrentCible();
}

void QuizManager::InitListeQuestionPhotosForCurrentCible() {
  const std::string world(ToString(_gameWordID));
  _detailPhotoListForCurrentCible =
      Run<DetailPhotoDB>(kDetailPhotosOfCible, {_currentCibleReference, world});
  if (_detailPhotoListForCurrentCible.empty()) return;

  std::vector<DBValue> ids;
  for (const DetailPhotoDB& photo : _detailPhotoListForCurrentCible) ids.emplace_back(static_cast<int64_t>(photo.id));
  const std::string sql =
      "SELECT cible.id AS id, cible.name AS name, cible.pluriel AS pluriel, "
      "detailphoto_has_cible.is_in_viseur AS is_in_viseur, "
      "detailphoto_has_cible.detailphoto_id AS detailphoto_id "
      "FROM cible JOIN detailphoto_has_cible ON detailphoto_has_cible.cible_id = cible.id "
      "WHERE detailphoto_has_cible.detailphoto_id IN (" + DBManager::Placeholders(ids.size()) + ") "
      "ORDER BY cible.id ASC, detailphoto_has_cible.rowid ASC";
  const std::vector<CibleDB> cibles = Run<CibleDB>(sql, ids);
  for (DetailPhotoDB& photo : _detailPhotoListForCurrentCible)
    for (const CibleDB& cible : cibles)
      if (cible.detailphoto_id == photo.id) photo.cibles.push_back(cible);

  ExtensionMethods::Shuffle(_detailPhotoListForCurrentCible);
}

// ---- quiz pictures -----------------------------------------------------------------------

int QuizManager::GetQuizPhotoID() {
  if (_quizPhotoID == 0) _quizPhotoID = FindPhotoQuizForCurrentCibleDefinitionID();
  return _quizPhotoID;
}

int QuizManager::FindPhotoQuizForCurrentCibleDefinitionID() {
  const std::string sql = std::string("SELECT quizphoto.numero AS numero ") + kQuizPhotoJoins +
                          "WHERE cible.name = ? AND module.name = ?";
  const std::vector<DBValue> params = {_currentCibleReference, std::string(ToString(_gameWordID))};
  const std::vector<numeroDB> rows = Run<numeroDB>(sql, params);
  if (rows.empty()) {
    plat::Log::Error("Error: " + DBManager::Describe(sql, params));
    return 0;
  }
  return rows.front().numero;
}

std::vector<NumeroAndCibleNameDB> QuizManager::FindPhotoQuizForGameWorld(GameWorldID world) {
  const std::string sql = std::string("SELECT quizphoto.numero AS numero, cible.name AS name ") + kQuizPhotoJoins +
                          "WHERE module.name = ?";
  return Run<NumeroAndCibleNameDB>(sql, {std::string(ToString(world))});
}

// ---- question facts ----------------------------------------------------------------------

std::vector<ProprieteDB> QuizManager::FindProprietesForCibles(const std::vector<std::string>& names,
                                                              const std::vector<int>& difficulties) {
  if (names.empty() || difficulties.empty()) return {};
  std::vector<DBValue> params;
  Append(params, names);
  params.emplace_back(std::string(ToString(_gameWordID)));
  Append(params, difficulties);
  std::string sql = std::string(
                        "SELECT cible.name AS name, cible_has_propriete.propriete_id AS propriete_id, "
                        "cible_has_propriete.has_propriete AS has_propriete ") +
                    kProprieteJoins + "WHERE cible.name IN (" + DBManager::Placeholders(names.size()) +
                    ") AND module.name = ? AND propriete.difficulty IN (" +
                    DBManager::Placeholders(difficulties.size()) + ")";
  sql += NotIn("cible_has_propriete.propriete_id", _listeDernieresProprietesDemandees, params);
  sql += " ORDER BY cible.name, RANDOM()";
  return Run<ProprieteDB>(sql, params);
}

std::vector<ProprieteDB> QuizManager::FindProprieteForCible(const std::string& name, int difficulty) {
  std::vector<DBValue> params = {name, static_cast<int64_t>(difficulty), std::string(ToString(_gameWordID))};
  std::string sql = std::string(
                        "SELECT cible_has_propriete.propriete_id AS propriete_id, "
                        "cible_has_propriete.has_propriete AS has_propriete ") +
                    kProprieteJoins + "WHERE cible.name = ? AND propriete.difficulty = ? AND module.name = ?";
  sql += NotIn("cible_has_propriete.propriete_id", _listeDernieresProprietesDemandees, params);
  sql += " ORDER BY RANDOM() LIMIT 1";
  return Run<ProprieteDB>(sql, params);
}

std::vector<ProprieteCompareDB> QuizManager::FindCompareForCibles(const std::vector<std::string>& names,
                                                                  const std::vector<int>& difficulties) {
  if (names.empty() || difficulties.empty()) return {};
  const std::string world(ToString(_gameWordID));
  std::vector<DBValue> params;
  Append(params, names);
  Append(params, names);
  Append(params, difficulties);
  params.insert(params.end(), {_currentCibleReference, _currentCibleReference, world, world});
  const std::string nameList = DBManager::Placeholders(names.size());
  std::string sql =
      "SELECT cible_comparaison.comparaison_id AS comparaison_id, c1.name AS name1, c2.name AS name2, "
      "m1.name AS moduleName1, m2.name AS moduleName2 "
      "FROM cible_comparaison "
      "JOIN comparaison ON comparaison.id = cible_comparaison.comparaison_id "
      "JOIN cible AS c1 ON c1.id = cible_comparaison.cible_id "
      "JOIN cible AS c2 ON c2.id = cible_comparaison.cible_compare_id "
      "JOIN module AS m1 ON m1.id = c1.module_id "
      "JOIN module AS m2 ON m2.id = c2.module_id "
      "WHERE cible_comparaison.cible_id IN (SELECT id FROM cible WHERE name IN (" + nameList + ")) "
      "AND cible_comparaison.cible_compare_id IN (SELECT id FROM cible WHERE name IN (" + nameList + ")) "
      "AND comparaison.difficulty IN (" + DBManager::Placeholders(difficulties.size()) + ") "
      "AND (c1.name = ? OR c2.name = ?) AND m1.name = ? AND m2.name = ?";
  sql += NotIn("cible_comparaison.comparaison_id", _listeDernieresProprietesCompareDemandees, params);
  sql += " ORDER BY RANDOM() LIMIT 1";
  return Run<ProprieteCompareDB>(sql, params);
}

// ---- running ------------------------------------------------------------------------------

template <class T>
std::vector<T> QuizManager::Run(const std::string& sql, const std::vector<DBValue>& params) {
  if (_isDebug) plat::Log::Info("[QuizManager] " + DBManager::Describe(sql, params));
  DBManager* db = _dbManager.Get();
  if (db == nullptr) db = GetObject().GetComponent<DBManager>();
  if (db == nullptr) {
    plat::Log::Error("[QuizManager] No facts database set.");
    return {};
  }
  return db->QueryAs<T>(sql, params);
}
