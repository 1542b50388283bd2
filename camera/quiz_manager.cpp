/*
 * Runs a photo quiz about one target, from facts held in a database. OnLaunchQuiz resets the state
 * and loads the target's photos in random order; GetNextQuestionWithDifficulty then ranks the
 * kinds of question and returns the first one that the front photo can support. QuestionEnded
 * moves on to the next photo and counts the right answers, so it belongs after each question. The
 * generators share the photo list and the lists of ids already asked, and the queries go through
 * Run with their values bound to placeholders.
 */
#include "camera/quiz_manager.h"

#include <algorithm>
#include <utility>

#include "frame/core/extension_methods.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"

namespace {

// The values of a list, one per placeholder.
template <class T>
void Append(std::vector<DBValue>& params, const std::vector<T>& values) {
  for (const T& value : values) {
    // Strings are bound as they are; other types are widened to int64_t.
    if constexpr (std::is_same_v<T, std::string>) params.emplace_back(value);
    else params.emplace_back(static_cast<int64_t>(value));
  }
}

// "AND <column> NOT IN (?,...)" with its values, or nothing when no id was asked yet.
std::string NotIn(const std::string& column, const std::vector<int>& asked, std::vector<DBValue>& params) {
  // The values go to the end of params, so call this only once every placeholder earlier in the
  // SQL has its value. For asked = {4, 9} the clause holds two placeholders and params grows by 4
  // and 9.
  if (asked.empty()) return "";
  Append(params, asked);
  return " AND " + column + " NOT IN (" + DBManager::Placeholders(asked.size()) + ")";
}

// DISTINCT matters because a photo can be linked to the same target by several rows. A photo
// qualifies if it is flagged is_photosecurisee, or if the link itself has is_in_viseur. The values
// to bind are the target's name, then the world's.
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

// The world is reached through the target (cible.module_id), so a filter on module.name restricts
// the animals, not the properties.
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
  // The override needs all three: a debug build, _isDebug and a non-zero _debugCible. It must come
  // before the name and world are derived from the id.
  if (plat::Device::Info().isDebugBuild && _isDebug && static_cast<int>(_debugCible) != 0)
    _currentCibleDefinitionID = _debugCible;
  // The name and the world are bound by the two lookups at the end of this method, so both must be
  // set before those run.
  _currentCibleReference = TargetManager::TargetReferenceNameById(_currentCibleDefinitionID);
  _gameWordID = TargetManager::TargetGameWorldById(_currentCibleDefinitionID);

  // Clearing the asked ids lets a new quiz reuse facts that the previous one used up.
  _listeDernieresProprietesDemandees = {};
  _listeDernieresProprietesCompareDemandees = {};
  _nbBonnesReponses = 0;
  _quizPhotoID = 0;
  _quizPhotoID = FindPhotoQuizForCurrentCibleDefinitionID();
  InitListeQuestionPhotosForCurrentCible();
}

void QuizManager::InitListeQuestionPhotosForCurrentCible() {
  const std::string world(ToString(_gameWordID));
  // The old list is replaced even when nothing is found. It is then empty, and each generator
  // answers with no question.
  _detailPhotoListForCurrentCible =
      Run<DetailPhotoDB>(kDetailPhotosOfCible, {_currentCibleReference, world});
  if (_detailPhotoListForCurrentCible.empty()) return;

  std::vector<DBValue> ids;
  for (const DetailPhotoDB& photo : _detailPhotoListForCurrentCible) ids.emplace_back(static_cast<int64_t>(photo.id));
  // One query fetches the animals of all the photos, and detailphoto_id tells which photo a row
  // belongs to. Sorting by cible.id, then rowid, fixes the order of the rows inside each photo,
  // which QuelItemFaitBruit depends on when it looks at the first one.
  const std::string sql =
      "SELECT cible.id AS id, cible.name AS name, cible.pluriel AS pluriel, "
      "detailphoto_has_cible.is_in_viseur AS is_in_viseur, "
      "detailphoto_has_cible.detailphoto_id AS detailphoto_id "
      "FROM cible JOIN detailphoto_has_cible ON detailphoto_has_cible.cible_id = cible.id "
      "WHERE detailphoto_has_cible.detailphoto_id IN (" + DBManager::Placeholders(ids.size()) + ") "
      "ORDER BY cible.id ASC, detailphoto_has_cible.rowid ASC";
  const std::vector<CibleDB> cibles = Run<CibleDB>(sql, ids);
  // Rows are appended in query order, and an animal linked twice to a photo appears twice in its
  // cibles.
  for (DetailPhotoDB& photo : _detailPhotoListForCurrentCible)
    for (const CibleDB& cible : cibles)
      if (cible.detailphoto_id == photo.id) photo.cibles.push_back(cible);

  // Shuffled once per quiz; QuestionEnded then walks the list in a circle, so no photo returns
  // before the others have had their turn.
  ExtensionMethods::Shuffle(_detailPhotoListForCurrentCible);
}

// ---- quiz pictures -----------------------------------------------------------------------

int QuizManager::GetQuizPhotoID() {
  // 0 means not found, so a failed lookup is tried again, and logged again, at the next call.
  if (_quizPhotoID == 0) _quizPhotoID = FindPhotoQuizForCurrentCibleDefinitionID();
  return _quizPhotoID;
}

int QuizManager::FindPhotoQuizForCurrentCibleDefinitionID() {
  const std::string sql = std::string("SELECT quizphoto.numero AS numero ") + kQuizPhotoJoins +
                          "WHERE cible.name = ? AND module.name = ?";
  // Kept in a variable because the error message needs the same values as the query.
  const std::vector<DBValue> params = {_currentCibleReference, std::string(ToString(_gameWordID))};
  const std::vector<numeroDB> rows = Run<numeroDB>(sql, params);
  if (rows.empty()) {
    plat::Log::Error("Error: " + DBManager::Describe(sql, params));
    return 0;
  }
  // Without an ORDER BY, a target with several quiz photos gets whichever row the database returns
  // first.
  return rows.front().numero;
}

std::vector<NumeroAndCibleNameDB> QuizManager::FindPhotoQuizForGameWorld(GameWorldID world) {
  const std::string sql = std::string("SELECT quizphoto.numero AS numero, cible.name AS name ") + kQuizPhotoJoins +
                          "WHERE module.name = ?";
  return Run<NumeroAndCibleNameDB>(sql, {std::string(ToString(world))});
}

std::vector<NumeroAndCibleNameDB> QuizManager::PhotoQuizOfWorld(GameWorldID world) {
  // Without an instance the caller gets an empty list, the same answer as for a world that has no
  // quiz photos.
  QuizManager* quiz = Instance();
  return quiz != nullptr ? quiz->FindPhotoQuizForGameWorld(world) : std::vector<NumeroAndCibleNameDB>{};
}

// ---- question facts ----------------------------------------------------------------------

std::vector<ProprieteDB> QuizManager::FindProprietesForCibles(const std::vector<std::string>& names,
                                                              const std::vector<int>& difficulties) {
  // Returning early means neither IN list can be empty.
  if (names.empty() || difficulties.empty()) return {};
  // Values must be added in the order of the placeholders in the text: names, world, difficulties,
  // then the ids already asked.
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
  // Sorting by name keeps each animal's rows together, which QuelItemAPropriete needs to group
  // them; RANDOM() only mixes the properties within one animal.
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
  // The random order with a limit of one row draws a single property among those not yet asked.
  sql += " ORDER BY RANDOM() LIMIT 1";
  return Run<ProprieteDB>(sql, params);
}

std::vector<ProprieteCompareDB> QuizManager::FindCompareForCibles(const std::vector<std::string>& names,
                                                                  const std::vector<int>& difficulties) {
  if (names.empty() || difficulties.empty()) return {};
  const std::string world(ToString(_gameWordID));
  std::vector<DBValue> params;
  // The names are added twice because the list appears twice in the SQL, once for each side of the
  // comparison. With 2 names and 2 difficulties, 4 + 2 + 4 = 10 values are bound before the
  // exclusions.
  Append(params, names);
  Append(params, names);
  Append(params, difficulties);
  params.insert(params.end(), {_currentCibleReference, _currentCibleReference, world, world});
  const std::string nameList = DBManager::Placeholders(names.size());
  // Both animals must be among the given names and in the current world, and at least one of them
  // must be the quiz's target.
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
  // Comparisons have their own list of asked ids, since their ids come from another table than
  // those of the properties.
  sql += NotIn("cible_comparaison.comparaison_id", _listeDernieresProprietesCompareDemandees, params);
  sql += " ORDER BY RANDOM() LIMIT 1";
  return Run<ProprieteCompareDB>(sql, params);
}

// ---- question generator ------------------------------------------------------------------

namespace {

constexpr int kRightAnswersToWin = 6;
// Caps on the random draws: a photo or a world with no suitable animal ends the loop instead of
// blocking the game.
constexpr int kBruitDraws = 50;
constexpr int kPresentDraws = 100;

bool HasName(const std::vector<CibleDB>& rows, const std::string& name) {
  return std::any_of(rows.begin(), rows.end(), [&](const CibleDB& row) { return row.name == name; });
}

// The two offered names, in a random order.
void OfferInRandomOrder(QuizQuestion& question, const std::string& first, const std::string& second) {
  // The upper bound is excluded, so the draw is 0 or 1 and each order is equally likely.
  const bool swapped = plat::Random::Range(0, 2) == 1;
  question.cibleName1 = swapped ? second : first;
  question.cibleName2 = swapped ? first : second;
}

}  // namespace

std::optional<QuizQuestion> QuizManager::GetNextQuestionWithDifficulty(int difficulty) {
  SetQuestionsOrder(difficulty);
  return GetFirstQuestionAvailable();
}

// Builds the order in which the kinds are tried. A kind placed late is asked only when the ones
// before it give nothing, so what is appended after the shuffle acts as a fallback. Each branch
// lists all six kinds.
void QuizManager::SetQuestionsOrder(int difficulty) {
  using Q = QuizQuestionType;
  _currentDifficulty = difficulty;
  if (difficulty == 2) {
    // At difficulty 2 five kinds compete equally and Present is the last resort.
    _questionTypeOrder = {Q::Propriete2Items, Q::Compare2Items, Q::Propriete1Item, Q::Combien, Q::Bruit};
    ExtensionMethods::Shuffle(_questionTypeOrder);
    _questionTypeOrder.push_back(Q::Present);
  } else if (difficulty == 3) {
    // At difficulty 3 only the property and comparison kinds are shuffled; the other three follow
    // in a fixed order.
    _questionTypeOrder = {Q::Propriete2Items, Q::Compare2Items, Q::Propriete1Item};
    ExtensionMethods::Shuffle(_questionTypeOrder);
    _questionTypeOrder.insert(_questionTypeOrder.end(), {Q::Combien, Q::Bruit, Q::Present});
  } else {
    // At the other difficulties Present joins the shuffle and Bruit is the one kept for last.
    _questionTypeOrder = {Q::Propriete2Items, Q::Compare2Items, Q::Propriete1Item, Q::Combien, Q::Present};
    ExtensionMethods::Shuffle(_questionTypeOrder);
    _questionTypeOrder.push_back(Q::Bruit);
  }
  // A photo of one animal row is first asked whether that animal has a property.
  if (!_detailPhotoListForCurrentCible.empty() && _detailPhotoListForCurrentCible.front().cibles.size() == 1) {
    // The search always succeeds because each branch above includes this kind, so one + 1 is a
    // valid end. The rotation moves it to the front and keeps the rest in order: {A, B, P, C}
    // becomes {P, A, B, C}.
    auto one = std::find(_questionTypeOrder.begin(), _questionTypeOrder.end(), Q::Propriete1Item);
    std::rotate(_questionTypeOrder.begin(), one, one + 1);
  }
}

std::optional<QuizQuestion> QuizManager::GetFirstQuestionAvailable() {
  if (_detailPhotoListForCurrentCible.empty()) return std::nullopt;
  // A generator that gives up returns before noting an id as asked, so trying several kinds uses
  // up only the fact of the question returned.
  for (QuizQuestionType type : _questionTypeOrder) {
    std::optional<QuizQuestion> question;
    switch (type) {
      case QuizQuestionType::Compare2Items: question = QuelItemComparePropriete(); break;
      case QuizQuestionType::Propriete2Items: question = QuelItemAPropriete(); break;
      case QuizQuestionType::Propriete1Item: question = IsItemAPropriete(); break;
      case QuizQuestionType::Combien: question = CombienItems(); break;
      case QuizQuestionType::Bruit: question = QuelItemFaitBruit(); break;
      case QuizQuestionType::Present: question = QuelItemSurPhoto(); break;
    }
    if (question) {
      // The kind and the photo are filled in here for every generator, which leaves them unset.
      question->type = type;
      question->photoID = _detailPhotoListForCurrentCible.front().numero;
      return question;
    }
  }
  return std::nullopt;
}

// Difficulties allowed for the two-animal questions: the chosen one and a neighbour, {2, 3} for 2
// or 3 and {1, 2} otherwise, or all three in the conte version. IsItemAPropriete does not use this
// and asks for the exact difficulty.
std::vector<int> QuizManager::DifficultyList() const {
  if (PreferencesManager::IsConteVersion()) return {1, 2, 3};
  return _currentDifficulty == 2 || _currentDifficulty == 3 ? std::vector<int>{2, 3} : std::vector<int>{1, 2};
}

std::optional<QuizQuestion> QuizManager::QuelItemComparePropriete() {
  if (_detailPhotoListForCurrentCible.empty()) return std::nullopt;
  // This is a reference, so the shuffle below reorders the list that the photo hands out.
  std::vector<CibleDB>& uniques = _detailPhotoListForCurrentCible.front().GetCiblesUniques();
  if (uniques.size() < 2) return std::nullopt;
  ExtensionMethods::Shuffle(uniques);
  // The query requires the target on one side of the comparison, so without it on the photo no row
  // could match.
  if (!HasName(uniques, _currentCibleReference)) return std::nullopt;

  std::vector<std::string> names;
  for (const CibleDB& cible : uniques) names.push_back(cible.name);
  const std::vector<ProprieteCompareDB> rows = FindCompareForCibles(names, DifficultyList());
  if (rows.empty() || rows.front().comparaison_id == 0) return std::nullopt;

  const ProprieteCompareDB& row = rows.front();
  QuizQuestion question;
  OfferInRandomOrder(question, row.name1, row.name2);
  // The right answer is always the first side of the stored comparison, which is why the names are
  // offered in random order.
  question.cibleNameBonneReponse = row.name1;
  question.propriete_id = row.comparaison_id;
  _listeDernieresProprietesCompareDemandees.push_back(row.comparaison_id);
  return question;
}

// Looks for a property on which two animals of the photo differ, so that exactly one of the two
// offered names is right. One query loads the properties of all the animals, and the pairs are
// then compared in memory.
std::optional<QuizQuestion> QuizManager::QuelItemAPropriete() {
  if (_detailPhotoListForCurrentCible.empty()) return std::nullopt;
  std::vector<CibleDB>& uniques = _detailPhotoListForCurrentCible.front().GetCiblesUniques();
  if (uniques.size() < 2) return std::nullopt;
  ExtensionMethods::Shuffle(uniques);
  auto target = std::find_if(uniques.begin(), uniques.end(),
                             [&](const CibleDB& cible) { return cible.name == _currentCibleReference; });
  if (target == uniques.end()) return std::nullopt;
  // Brings the target to the front and leaves the others in shuffled order, so pairs that include
  // the target are tried first.
  std::rotate(uniques.begin(), target, target + 1);

  std::vector<std::string> names;
  for (const CibleDB& cible : uniques) names.push_back(cible.name);
  // Per animal: its properties (id, has it) in the order the query drew them.
  using Properties = std::vector<std::pair<int, bool>>;
  std::vector<std::pair<std::string, Properties>> maps;
  std::string previous;
  for (const ProprieteDB& row : FindProprietesForCibles(names, DifficultyList())) {
    // A change of name starts a new group. The erase drops any earlier group of the same name, so
    // an animal never has two, even if its rows were not adjacent.
    if (maps.empty() || row.name != previous) {
      maps.erase(std::remove_if(maps.begin(), maps.end(), [&](const auto& m) { return m.first == row.name; }),
                 maps.end());
      maps.emplace_back(row.name, Properties{});
      previous = row.name;
    }
    maps.back().second.emplace_back(row.propriete_id, row.has_propriete == 1);
  }
  // Null means that no row came back for that animal, for instance because all its properties were
  // already asked.
  auto propertiesOf = [&](const std::string& name) -> const Properties* {
    for (const auto& [owner, properties] : maps)
      if (owner == name) return &properties;
    return nullptr;
  };

  // The first difference found wins. If a has {7: yes, 9: no} and b has {9: yes, 7: yes}, they
  // agree on 7 and differ on 9, so 9 is asked and b is the answer.
  for (const CibleDB& a : uniques) {
    const Properties* aProperties = propertiesOf(a.name);
    if (aProperties == nullptr) continue;
    for (const auto& [id, has] : *aProperties) {
      for (const CibleDB& b : uniques) {
        if (b.name == a.name) continue;
        const Properties* bProperties = propertiesOf(b.name);
        if (bProperties == nullptr) continue;
        // An animal with no row for this property does not count as different: both answers must
        // be known.
        const bool differs = std::any_of(bProperties->begin(), bProperties->end(),
                                         [&, id = id, has = has](const auto& p) { return p.first == id && p.second != has; });
        if (!differs) continue;
        // An id of 0 ends the search without a question instead of moving on to the next property.
        if (id == 0) return std::nullopt;
        QuizQuestion question;
        question.cibleName1 = a.name;
        question.cibleName2 = b.name;
        question.cibleNameBonneReponse = has ? a.name : b.name;
        question.propriete_id = id;
        _listeDernieresProprietesDemandees.push_back(id);
        return question;
      }
    }
  }
  return std::nullopt;
}

std::optional<QuizQuestion> QuizManager::IsItemAPropriete() {
  if (_detailPhotoListForCurrentCible.empty()) return std::nullopt;
  DetailPhotoDB& photo = _detailPhotoListForCurrentCible.front();
  // The question names a single animal, so the photo must hold exactly one row, that row must be
  // in the viseur, and it must be the target.
  if (photo.cibles.size() != 1 || photo.GetCiblesDansViseur().size() != 1 ||
      photo.cibles.front().name != _currentCibleReference)
    return std::nullopt;
  const std::vector<ProprieteDB> rows = FindProprieteForCible(_currentCibleReference, _currentDifficulty);
  if (rows.empty() || rows.front().propriete_id == 0) return std::nullopt;

  QuizQuestion question;
  question.cibleName1 = _currentCibleReference;
  question.propriete_id = rows.front().propriete_id;
  // This is a true or false question: the answer goes into isBonneReponseVrai, and cibleName2
  // stays unset.
  question.isBonneReponseVrai = rows.front().has_propriete == 1;
  _listeDernieresProprietesDemandees.push_back(question.propriete_id);
  return question;
}

std::optional<QuizQuestion> QuizManager::CombienItems() {
  if (_detailPhotoListForCurrentCible.empty()) return std::nullopt;
  const DetailPhotoDB& photo = _detailPhotoListForCurrentCible.front();
  int count = 0;
  // Each row stands for pluriel animals, so the total is a sum and not the number of rows: rows of
  // 2 and 4 make 6.
  for (const CibleDB& cible : photo.cibles) count += cible.pluriel;
  // The total must lie between 3 and 10, or 5 and 10 at difficulty 3. A photo with 4 animals thus
  // works at difficulty 2 but not at 3. Only photos flagged is_photosecurisee are counted.
  const int least = _currentDifficulty == 3 ? 5 : 3;
  if (!photo.is_photosecurisee || count < least || count > 10) return std::nullopt;
  QuizQuestion question;
  question.nombreBonneReponse = count;
  return question;
}

std::optional<QuizQuestion> QuizManager::QuelItemFaitBruit() {
  if (_detailPhotoListForCurrentCible.empty()) return std::nullopt;
  const std::vector<CibleDB>& rows = _detailPhotoListForCurrentCible.front().cibles;
  // The rows are sorted by cible.id, so this holds only when the target has the lowest id on the
  // photo.
  if (rows.size() < 2 || rows.front().name != _currentCibleReference) return std::nullopt;

  const std::string world(ToString(_gameWordID));
  const TargetManager* targets = TargetManager::Instance();
  const int count = static_cast<int>(rows.size());
  const CibleDB* answer = nullptr;
  // Draws may repeat, and an animal with several rows is drawn more often. The loop stops at the
  // first one whose definition has a sound.
  for (int draw = 0; draw < kBruitDraws && answer == nullptr; ++draw) {
    const CibleDB& row = rows[plat::Random::Range(0, count)];
    // The enum name is the world's name, an underscore and the animal's name. A single name that
    // does not convert abandons the question.
    const std::optional<CibleDefinitionID> id = CibleDefinitionIDFromString(world + "_" + row.name);
    if (!id) return std::nullopt;
    // Without a TargetManager no definition is found, so the draws run out and no question is
    // made.
    const CibleDefinitionRef definition = targets ? targets->GetByID(*id) : nullptr;
    if (definition && definition->hasSound) answer = &row;
  }
  if (answer == nullptr) return std::nullopt;

  // The target is always one of the two names offered: as the wrong one here, or as the answer, in
  // which case another animal has to be drawn.
  std::string other = _currentCibleReference;
  if (answer->name == _currentCibleReference) {
    other.clear();
    for (int draw = 0; draw < kBruitDraws && other.empty(); ++draw) {
      const CibleDB& row = rows[plat::Random::Range(0, count)];
      if (row.name != answer->name) other = row.name;
    }
    // Reached when all the rows are the target's own, since the test at the top counts rows and
    // not distinct animals, or when each draw hit the target.
    if (other.empty()) return std::nullopt;
  }
  QuizQuestion question;
  OfferInRandomOrder(question, answer->name, other);
  question.cibleNameBonneReponse = answer->name;
  return question;
}

std::optional<QuizQuestion> QuizManager::QuelItemSurPhoto() {
  if (_listeCibleReferenceCurrentWorld.empty())
    _listeCibleReferenceCurrentWorld = TargetManager::GetAllReferenceByWorldID(_gameWordID);
  if (_detailPhotoListForCurrentCible.empty()) return std::nullopt;
  const std::vector<CibleDB>& rows = _detailPhotoListForCurrentCible.front().cibles;
  if (rows.empty() || _listeCibleReferenceCurrentWorld.empty()) return std::nullopt;
  // Any animal on the photo can be the answer, not just the target.
  const std::string answer = rows[plat::Random::Range(0, static_cast<int>(rows.size()))].name;

  const int worldCount = static_cast<int>(_listeCibleReferenceCurrentWorld.size());
  std::string absent;
  // Draws names from the whole world until one is not on the photo; that name becomes the wrong
  // choice. The error is logged only if the last allowed draw fails as well.
  for (int draw = 1; draw <= kPresentDraws && absent.empty(); ++draw) {
    const std::string& entry = _listeCibleReferenceCurrentWorld[plat::Random::Range(0, worldCount)];
    if (!HasName(rows, entry)) absent = entry;
    else if (draw == kPresentDraws) plat::Log::Error("Pb quiz question!!");
  }
  if (absent.empty()) return std::nullopt;
  QuizQuestion question;
  OfferInRandomOrder(question, answer, absent);
  question.cibleNameBonneReponse = answer;
  return question;
}

void QuizManager::QuestionEnded(bool isOk) {
  auto& photos = _detailPhotoListForCurrentCible;
  // The photo changes after a wrong answer too: {A, B, C} becomes {B, C, A}. The emptiness test is
  // needed because begin() + 1 would pass the end of an empty list.
  if (!photos.empty()) std::rotate(photos.begin(), photos.begin() + 1, photos.end());
  if (!isOk) return;
  ++_nbBonnesReponses;
  // Testing for equality raises the event once per quiz: a seventh right answer does not raise it
  // again, and OnLaunchQuiz sets the counter back to 0.
  if (_nbBonnesReponses == kRightAnswersToWin && _OnQuizSucceed)
    _OnQuizSucceed->Raise(static_cast<int>(_currentCibleDefinitionID));
}

// ---- running ------------------------------------------------------------------------------

template <class T>
std::vector<T> QuizManager::Run(const std::string& sql, const std::vector<DBValue>& params) {
  if (_isDebug) plat::Log::Info("[QuizManager] " + DBManager::Describe(sql, params));
  DBManager* db = _dbManager.Get();
  // When no database is set, one on the same object is used instead.
  if (db == nullptr) db = GetObject().GetComponent<DBManager>();
  if (db == nullptr) {
    plat::Log::Error("[QuizManager] No facts database set.");
    // Callers see a missing database as a query without rows, so the quiz gives no questions
    // instead of crashing.
    return {};
  }
  return db->QueryAs<T>(sql, params);
}
