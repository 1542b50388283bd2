/*
 * Runs one question of the checkerboard quiz at a time, from the tap on a square to the square's
 * removal or return. The tap draws a question of the square's difficulty and prepares its answer
 * icons; DisplayPhoto then loads and flashes the question picture and hands over to PlayQuestion,
 * which speaks the question and reveals the icons in step with the voice. A tapped icon starts one
 * of two answer routines, which report the result to QuizManager, hide the screen and update the
 * square. Two flags keep this in order: _isCaseDamierClickable blocks a second square while a
 * question is open, and _isButtonsReady blocks answers and replays until the question has been
 * spoken. Hide restores both flags to their idle state, so each way out of an opened screen goes
 * through it. The builder at the end creates the engine, the board and the question screen and
 * wires their buttons.
 */
#include "camera/photo_quiz_controller.h"

#include <algorithm>

#include "camera/carre_damier.h"
#include "camera/db_manager.h"
#include "camera/quiz_button.h"
#include "camera/quiz_damier_controller.h"
#include "camera/quiz_manager.h"
#include "common/world_menu_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/game_utils.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/image/jpeg_codec.h"
#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"

namespace {

// ---- timings ----
constexpr double kPtInterroExitSeconds = 0.5;
// Same length as the flash: PlayQuestion starts right after the flash tween does, so the voice
// begins about when the picture has become clear.
constexpr double kFirstQuestionWaitSeconds = 1.0;
constexpr float kFlashSeconds = 1.0f;
constexpr float kIconSpringSeconds = 1.0f;
constexpr float kHideIconSeconds = 0.5f;
// The numbers a counting question offers beside the right one: 1 to 10.
constexpr int kMinNombre = 1;
constexpr int kMaxNombre = 10;

// ---- layout of the overlay (canvas units of the reference screen) ----
constexpr int kBoardCanvasOrder = 14;
// One above the board, so an open question covers the squares; both orders lie above the photo
// viewer's canvas, which uses 6.
constexpr int kScreenCanvasOrder = 15;
// The board is 700 x 450 units, shown twice as large over the photo.
constexpr float kBoardScale = 2.0f;
// Two icons centred at -420 and 420 leave a gap of 840 - 360 = 480 units; three at -560, 0 and 560
// leave 200. A larger size eats into the second gap first.
constexpr float kIconSize = 360.0f;
constexpr float kIconY = -420.0f;
constexpr const char* kFactsDatabase = "facts/facts.db";
// Difficulty of each square, in board order.
constexpr int kSquareDifficulties[6] = {1, 2, 3, 1, 2, 3};

// Counting in this language needs a classifier after the number, both on the label
// (PrepareIconesCible) and in the voice (SayNombre).
constexpr const char* kLanguageChinese = "zh-Hans";

// The two-animal kinds use the animal icons; yes/no and counting have their own.
bool IsAnimalKind(QuizQuestionType type) {
  return type == QuizQuestionType::Compare2Items || type == QuizQuestionType::Propriete2Items ||
         type == QuizQuestionType::Bruit || type == QuizQuestionType::Present;
}

using scene_layout::Place;
using scene_layout::Stretch;

}  // namespace

PhotoQuizController::PhotoQuizController() = default;
PhotoQuizController::~PhotoQuizController() = default;

// ---- hooks -------------------------------------------------------------------------------

void PhotoQuizController::Awake() {
  // The channels are looked up by name once and kept, because OnEnable and OnDisable must add to
  // and remove from the same objects.
  _OnBtCarreDamierClicked = SOManager::Channel<GameObjectGameEvent>("OnBtCarreDamierClicked");
  _OnBtSunnyClicked = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  _OnToggleQuizDamierOnOff = SOManager::Channel<BoolGameEvent>("OnToggleQuizDamierOnOff");
  _languageForInstruction = PreferencesManager::GetLanguageForInstruction(0);
  // Animal names may be spoken in another language than the instructions. Without a store, or with
  // no name language set in it, the names use the instruction language.
  if (PreferencesManager* store = PreferencesManager::Instance()) _languageForName = store->GetLanguageForName(0);
  if (_languageForName.empty()) _languageForName = _languageForInstruction;
  // The flash tween calls back by this name, so the text must match the "onupdate" entry in
  // DisplayPhoto.
  On("ChangeEffetAlphaValue", ValueHandler([this](float value) { ChangeEffetAlphaValue(value); }));
}

// Listening is tied to the enabled state of the component, not of its canvas: a hidden question
// screen must still hear the taps on the board's squares.
void PhotoQuizController::OnEnable() {
  if (_OnBtCarreDamierClicked)
    _OnBtCarreDamierClicked->AddListener(this, &PhotoQuizController::OnBtCarreDamierClicked);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->AddListener(this, &PhotoQuizController::OnBtSunnyClicked);
  if (_OnToggleQuizDamierOnOff)
    _OnToggleQuizDamierOnOff->AddListener(this, &PhotoQuizController::OnToggleQuizDamierOnOff);
}

void PhotoQuizController::OnDisable() {
  if (_OnBtCarreDamierClicked)
    _OnBtCarreDamierClicked->RemoveListener(this, &PhotoQuizController::OnBtCarreDamierClicked);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->RemoveListener(this, &PhotoQuizController::OnBtSunnyClicked);
  if (_OnToggleQuizDamierOnOff)
    _OnToggleQuizDamierOnOff->RemoveListener(this, &PhotoQuizController::OnToggleQuizDamierOnOff);
}

// Puts the screen in its idle state: canvas off, icons and particles inactive, guide untouchable,
// board open for a tap.
void PhotoQuizController::Start() { Hide(); }

// The IsReleased tests keep an operation that was already let go from being released a second
// time.
void PhotoQuizController::OnDestroy() {
  ReleasePhotoHandle();
  for (const auto& load : _iconLoads)
    if (load && load->IsDone() && !load->IsReleased()) plat::Assets::Release(load);
  _iconLoads.clear();
}

// The canvas is the open/closed state; the component and its object stay active behind it.
bool PhotoQuizController::IsShown() const { return _canvas != nullptr && _canvas->Enabled(); }

void PhotoQuizController::OnToggleQuizDamierOnOff(bool isOn) {
  // A live square reference means a question is open. Switching the quiz on, or closing it between
  // two questions, needs nothing done here.
  if (isOn || !_currentCarreDamier.IsAlive()) return;
  // The viewer closed over an open question: nothing is counted and the screen goes with it.
  StopAllRoutines();
  // Follow-up lines run as routines of the guide, so stopping this component's own routines does
  // not end them.
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
  // With the answer routine stopped, nobody else clears the square, and a reference left behind
  // would still read as an open question.
  _currentCarreDamier.Reset();
  _currentQuizQuestion.reset();
  Hide();
}

// ---- square tapped -----------------------------------------------------------------------

void PhotoQuizController::OnBtCarreDamierClicked(plat::ObjectRef square) {
  // Read again on each tap, since picture keys, icon keys and voice names are all built from the
  // world. Without a state or a world the last value stays.
  if (GameStateManager* state = GameStateManager::Instance())
    if (const auto& world = state->currentWorldMenuDefinition()) _currentGameWorldID = world->gameWorldID;
  plat::Object* object = square.Get();
  CarreDamier* carre = object != nullptr ? object->GetComponent<CarreDamier>() : nullptr;
  // Refuses anything that is not a square, a square already won, and a tap made while another
  // question is open.
  if (carre == nullptr || !carre->isVisible || !_isCaseDamierClickable) return;

  // Kept for the length of the question: the answer routines need to know which square to change,
  // and OnToggleQuizDamierOnOff uses it to tell whether a question is open.
  _currentCarreDamier = carre->RefAs<CarreDamier>();
  _isCaseDamierClickable = false;
  carre->HidePtInterro();

  QuizManager* quiz = QuizManager::Instance();
  // Empty both when there is no QuizManager and when it has no question of this difficulty; the
  // two cases are handled alike below.
  _currentQuizQuestion = quiz != nullptr ? quiz->GetNextQuestionWithDifficulty(carre->difficulty) : std::nullopt;
  if (!_currentQuizQuestion) {
    // Nothing to ask: the square keeps its place in the game and the board stays usable.
    plat::Log::Warning("Attention: Pb quiz question!! aucune question de difficulté " +
                       std::to_string(carre->difficulty) + " pour la case " + carre->GetObject().Name());
    carre->ShowPtInterro();
    _currentCarreDamier.Reset();
    _isCaseDamierClickable = true;
    return;
  }
  // The reset comes first because it deactivates all seven icons, whichever kind the last question
  // was. The preparation then fills those of the new question, still inactive, and PlayQuestion
  // shows them one by one.
  ResetIcones();
  PrepareIconesCible();
  StartRoutine(DisplayPhoto());
}

void PhotoQuizController::ResetIcones() {
  _colorEffetBlanc.a = 255;
  std::vector<plat::UiImage*> all(_imgIconeCible.begin(), _imgIconeCible.end());
  all.insert(all.end(), _imgIconeYesNo.begin(), _imgIconeYesNo.end());
  all.insert(all.end(), _imgIconeCompte.begin(), _imgIconeCompte.end());
  for (plat::UiImage* icon : all) {
    if (icon == nullptr) continue;
    // The icons go back to their resting scale, the same value that ShowIcone springs to.
    icon->GetTransform().SetLocalScale({_localScaleBt, _localScaleBt, _localScaleBt});
    icon->GetObject().SetActive(false);
  }
}

QuizButton* PhotoQuizController::ButtonOf(plat::UiImage* icon) const {
  // Null for a missing icon as well as for one without a QuizButton, so callers need a single
  // test.
  return icon != nullptr ? icon->GetObject().GetComponent<QuizButton>() : nullptr;
}

// Needs a question in _currentQuizQuestion, which it reads without a test. Besides filling the
// icons it marks each button right or wrong; HideMauvaiseReponses relies on those marks, while the
// tap handlers compare with the question itself.
void PhotoQuizController::PrepareIconesCible() {
  const QuizQuestion& q = *_currentQuizQuestion;
  if (IsAnimalKind(q.type)) {
    const std::string names[2] = {q.cibleName1, q.cibleName2};
    for (int k = 0; k < 2; ++k) {
      LoadIconePicture(_imgIconeCible[k], names[k]);
      // The right answer is known by name, not by position, so the icon order simply follows
      // cibleName1 and cibleName2.
      if (QuizButton* button = ButtonOf(_imgIconeCible[k])) button->isBonneReponse = q.cibleNameBonneReponse == names[k];
    }
  } else if (q.type == QuizQuestionType::Propriete1Item) {
    // Icon 0 means yes and icon 1 no. For a statement that is false, the no button is the right
    // one.
    if (QuizButton* yes = ButtonOf(_imgIconeYesNo[0])) yes->isBonneReponse = q.isBonneReponseVrai;
    if (QuizButton* no = ButtonOf(_imgIconeYesNo[1])) no->isBonneReponse = !q.isBonneReponseVrai;
  } else if (q.type == QuizQuestionType::Combien) {
    // The right number goes in first and two different ones join it. With 7 right and draws of 3,
    // 7 and 9, the second draw is refused and the list is {7, 3, 9}.
    _listeNombres = {q.nombreBonneReponse};
    for (int extra = 0; extra < 2; ++extra) {
      // The upper bound of Range is exclusive, hence the + 1 that lets 10 be drawn. The redraw
      // loop can end because at most two of the ten numbers are taken.
      int n = plat::Random::Range(kMinNombre, kMaxNombre + 1);
      while (std::find(_listeNombres.begin(), _listeNombres.end(), n) != _listeNombres.end())
        n = plat::Random::Range(kMinNombre, kMaxNombre + 1);
      _listeNombres.push_back(n);
    }
    // Sorting keeps the right number from always standing first: {7, 3, 9} becomes {3, 7, 9}, with
    // the answer on icon 1. Labels, spoken numbers and tap indexes all follow this sorted order.
    std::sort(_listeNombres.begin(), _listeNombres.end());
    const std::string unit = _languageForInstruction == kLanguageChinese ? "个" : "";
    for (size_t i = 0; i < _imgIconeCompte.size(); ++i) {
      plat::UiImage* icon = _imgIconeCompte[i];
      if (icon == nullptr) continue;
      // ResetIcones has just deactivated the icons, so the search has to include inactive objects.
      if (auto* text = icon->GetObject().GetComponentInChildren<plat::TextLabel>(true))
        text->text = std::to_string(_listeNombres[i]) + unit;
      if (QuizButton* button = ButtonOf(icon)) button->isBonneReponse = _listeNombres[i] == q.nombreBonneReponse;
    }
  }
}

void PhotoQuizController::LoadIconePicture(plat::UiImage* icon, const std::string& cibleName) {
  if (icon == nullptr) return;
  icon->sprite = nullptr;  // never the animal of the last question
  const std::string world(ToString(_currentGameWorldID));
  // For a world "w" and an animal "x" this gives "w_ico[ico_w_x]", and the fallback below gives
  // "w_x1_bulle".
  const std::string key = world + "_ico[ico_" + world + "_" + cibleName + "]";
  // Without its icon the animal shows its bubble picture.
  const std::string fallback = world + "_" + cibleName + "1_bulle";
  auto load = plat::Assets::LoadAssetAsync<plat::Sprite>(key);
  // The operation is kept in the list so that Hide and OnDestroy can release it once it is done.
  _iconLoads.push_back(load);
  // The load can finish after the controller or the icon has been destroyed. The callback
  // therefore holds references it can test instead of plain pointers.
  plat::Ref<PhotoQuizController> self = RefAs<PhotoQuizController>();
  plat::Ref<plat::Component> image = icon->GetRef();
  load->OnCompleted([self, image, fallback](plat::AsyncOperation& operation) {
    auto& op = static_cast<plat::AssetOperation<plat::Sprite>&>(operation);
    PhotoQuizController* me = self.Get();
    auto* target = static_cast<plat::UiImage*>(image.Get());
    if (me == nullptr || target == nullptr) return;
    if (op.Succeeded() && op.Result()) {
      target->sprite = op.Result();
    } else {
      auto second = plat::Assets::LoadAssetAsync<plat::Sprite>(fallback);
      // The fallback is a load of its own and joins the same list for its release.
      me->_iconLoads.push_back(second);
      second->OnCompleted([self, image](plat::AsyncOperation& next) {
        auto& op2 = static_cast<plat::AssetOperation<plat::Sprite>&>(next);
        auto* target2 = static_cast<plat::UiImage*>(image.Get());
        // If the fallback fails too, the sprite stays null and the question goes on with an icon
        // that has no picture.
        if (self.Get() != nullptr && target2 != nullptr && op2.Succeeded()) target2->sprite = op2.Result();
      });
    }
  });
}

// ---- picture -----------------------------------------------------------------------------

plat::Routine PhotoQuizController::DisplayPhoto() {
  // Gives the square's question mark time to leave before the screen covers the board.
  co_await plat::WaitForSeconds(kPtInterroExitSeconds);
  // The white goes on before the canvas is enabled, so the first thing seen is the flash and not
  // the picture of the last question. It stays opaque while the new picture loads.
  if (_effetBlanc != nullptr) _effetBlanc->GetObject().SetActive(true);
  if (_canvas != nullptr) _canvas->SetEnabled(true);
  SetGuideTouchable(true);
  ReleasePhotoHandle();
  // World "w" and photo 3 give "w_questionQuiz3_jpg".
  const std::string key = std::string(ToString(_currentGameWorldID)) + "_questionQuiz" +
                          std::to_string(_currentQuizQuestion ? _currentQuizQuestion->photoID : 0) + "_jpg";
  _asyncOperationHandle = plat::Assets::LoadBytesAsync(key);
  // A local copy keeps the operation alive across the wait, even if ReleasePhotoHandle resets the
  // member in the meantime.
  std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> load = _asyncOperationHandle;
  co_await load;

  std::shared_ptr<const plat::Sprite> picture = PictureOf(*load, key);
  if (!picture) {
    // Without its question picture the question shows the quiz picture of its animal.
    QuizManager* quiz = QuizManager::Instance();
    const int quizPhotoID = quiz != nullptr ? quiz->GetQuizPhotoID() : 0;
    plat::Log::Warning("Remarque: image de question du quiz illisible : " + key);
    // 0 stands for no quiz picture, in which case there is nothing else to try.
    if (quizPhotoID > 0) {
      // The failed load has to be let go before the member is overwritten, or its handle would be
      // lost.
      ReleasePhotoHandle();
      const std::string quizKey =
          std::string(ToString(_currentGameWorldID)) + "_photoQuiz" + std::to_string(quizPhotoID) + "_jpg";
      _asyncOperationHandle = plat::Assets::LoadBytesAsync(quizKey);
      std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> second = _asyncOperationHandle;
      co_await second;
      picture = PictureOf(*second, quizKey);
    }
  }
  if (_imgPhoto != nullptr) {
    _imgPhoto->sprite = picture;
    // Without a picture the photo object is switched off, since an image without a sprite has
    // nothing to show. The question is still asked.
    _imgPhoto->GetObject().SetActive(picture != nullptr);
  }

  // The tween runs on the flash object but reports to this component's object, where Awake
  // registered the handler.
  if (_effetBlanc != nullptr)
    plat::Tweener::ValueTo(&_effetBlanc->GetObject(), plat::TweenArgs{{"from", 1.0f},
                                                                      {"to", 0.0f},
                                                                      {"time", kFlashSeconds},
                                                                      {"easetype", "easeOutQuad"},
                                                                      {"onupdate", "ChangeEffetAlphaValue"},
                                                                      {"onupdatetarget", &GetObject()}});
  _questionCoroutine = StartRoutine(PlayQuestion(true));
}

std::shared_ptr<const plat::Sprite> PhotoQuizController::PictureOf(const plat::AssetOperation<plat::BinaryAsset>& load,
                                                                   const std::string& key) {
  // A failed load, a missing result and bytes that do not decode (an image without width or
  // height) all end as null. That null is what sends DisplayPhoto to its fallback picture.
  if (!load.Succeeded() || !load.Result()) return nullptr;
  plat::Image image = plat::JpegCodec::Decode(load.Result()->Bytes());
  if (image.Width() <= 0 || image.Height() <= 0) return nullptr;
  auto texture = std::make_shared<plat::Texture>(image);
  return plat::Sprite::FromTexture(texture, {0, 0}, 100.0f, key);
}

void PhotoQuizController::ChangeEffetAlphaValue(float value) {
  // The clamp keeps the product within what a byte can hold. A value of 0.5 gives 127.5, cut to
  // 127, and so an alpha of about 0.498 on the image.
  _colorEffetBlanc.a = static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255);
  if (_effetBlanc == nullptr) return;
  // The end value of the tween. The flash object goes off and the stored alpha returns to 255, so
  // the last line of this method leaves the hidden image opaque, ready to cover the next picture
  // from its first frame.
  if (value == 0.0f) {
    _effetBlanc->GetObject().SetActive(false);
    _colorEffetBlanc.a = 255;
  }
  _effetBlanc->color.a = _colorEffetBlanc.a / 255.0f;
}

void PhotoQuizController::ReleasePhotoHandle() {
  // May be called at any time: a null or already released handle is skipped, and the reset makes a
  // second call do nothing.
  if (_asyncOperationHandle && !_asyncOperationHandle->IsReleased()) plat::Assets::Release(_asyncOperationHandle);
  _asyncOperationHandle.reset();
}

// ---- spoken question ---------------------------------------------------------------------

plat::RoutineHandle PhotoQuizController::Say(std::string sound, bool isNeedLanguageCode, bool isAddSilence,
                                             bool isOpening, SunnyBullePosition position) {
  // Without a guide there is no speech to wait on, and the caller gets an empty handle.
  if (_sunnyController == nullptr) return {};
  // The first line of a speech goes through AddSpeech; the lines that follow it are started one at
  // a time as routines on the guide, each awaited by the caller before the next.
  if (isOpening) return _sunnyController->AddSpeech(sound, "", position, true, isNeedLanguageCode, isAddSilence);
  return _sunnyController->StartRoutine(
      _sunnyController->AddSpeechCoroutine(sound, "", position, true, isNeedLanguageCode, isAddSilence));
}

// Uses the name language, not the instruction language. That language is already settled in the
// returned file name, so these sounds are spoken with isNeedLanguageCode false.
std::string PhotoQuizController::NameVoice(const std::string& cibleName, bool isNoArt) const {
  const std::string id = std::string(ToString(_currentGameWorldID)) + "_" + cibleName;
  return GameUtils::GetFileNameForVoice(id, _languageForName, isNoArt ? VoiceType::NameNoArt : VoiceType::Name, 1);
}

void PhotoQuizController::ShowIcone(plat::UiImage* icon) {
  if (icon == nullptr) return;
  plat::Object* o = &icon->GetObject();
  o->SetActive(true);
  // Scale 0 is set in the same step as the activation, so the icon is not seen at full size before
  // it springs up.
  o->GetTransform().SetLocalScale({0, 0, 0});
  plat::Tweener::ScaleTo(o, plat::TweenArgs{{"scale", plat::Vector3{_localScaleBt, _localScaleBt, _localScaleBt}},
                                            {"time", kIconSpringSeconds},
                                            {"easetype", "easeOutElastic"}});
}

plat::Routine PhotoQuizController::SayNombre(int n, bool isSilence) {
  using P = SunnyBullePosition;
  if (_languageForInstruction == kLanguageChinese) {
    // Chinese uses a different word for two before a classifier, hence the separate sound. For n =
    // 2 the guide says "zh_2siGe" and then "zh_classificateur"; for n = 3 it says "3" and then the
    // classifier.
    plat::RoutineHandle number = Say(n == 2 ? "zh_2siGe" : std::to_string(n), true, false, false, P::None);
    co_await number;
    // The requested silence goes with the classifier, the last sound of the pair, and not between
    // the number and its unit.
    plat::RoutineHandle unit = Say("zh_classificateur", true, isSilence, false, P::None);
    co_await unit;
  } else {
    plat::RoutineHandle number = Say(std::to_string(n), true, isSilence, false, P::None);
    co_await number;
  }
}

plat::Routine PhotoQuizController::PlayQuestion(bool isFirstTime) {
  using P = SunnyBullePosition;
  using Q = QuizQuestionType;
  // Answers and replays stay blocked until the end of this routine, so two runs of it cannot speak
  // over each other.
  _isButtonsReady = false;
  // A replay skips the wait, as there is no flash to sit through.
  if (isFirstTime) co_await plat::WaitForSeconds(kFirstQuestionWaitSeconds);
  if (!_currentQuizQuestion) co_return;
  // A copy, because the routine is suspended many times and OnToggleQuizDamierOnOff can clear the
  // member.
  const QuizQuestion q = *_currentQuizQuestion;
  const std::string suffix = PreferencesManager::GetSuffixPersonnageIfNeeded();
  const std::string name1 = NameVoice(q.cibleName1, false);
  const std::string name2 = NameVoice(q.cibleName2, false);
  const std::string& lang = _languageForInstruction;

  switch (q.type) {
    case Q::Compare2Items:
    case Q::Present: {
      // A comparison has one recorded question for each property: id 4 gives
      // "quiz_questioncompare4" plus the suffix. The observation question is the same for all.
      const std::string opening = q.type == Q::Compare2Items
                                      ? "quiz_questioncompare" + std::to_string(q.propriete_id) + suffix
                                      : "quiz_questionobserve1" + suffix;
      plat::RoutineHandle first = Say(opening, true, true, true, P::Right);
      co_await first;
      break;
    }
    case Q::Propriete2Items: {
      std::string opening = "quiz_questionpropriete1" + suffix;
      // Some properties need another opening in these languages. In Japanese, id 11 keeps the
      // common sound and id 12 takes the "1b" one; in Spanish just 41 and 70 do.
      if (lang == "ja" && q.propriete_id >= 12) opening = "ja_quiz_questionpropriete1b" + suffix;
      if (lang == "es" && (q.propriete_id == 41 || q.propriete_id == 70)) opening = "es_quiz_questionpropriete1b" + suffix;
      plat::RoutineHandle first = Say(opening, true, false, true, P::None);
      co_await first;
      plat::RoutineHandle propriete = Say("quiz_propriete" + std::to_string(q.propriete_id), true, true, false, P::None);
      co_await propriete;
      break;
    }
    case Q::Propriete1Item: {
      // The sentence opens with the animal's name itself, so this kind has no question sound
      // before it. Korean takes the other recording of the name.
      plat::RoutineHandle name = Say(lang == "ko" ? NameVoice(q.cibleName1, true) : name1, false, false, true, P::None);
      co_await name;
      // Japanese joins the name to what is said about it with a particle, which has its own
      // recording.
      if (lang == "ja") {
        plat::RoutineHandle particule = Say("ja_quiz_particule_animal", true, false, false, P::None);
        co_await particule;
      }
      plat::RoutineHandle propriete = Say("quiz_propriete" + std::to_string(q.propriete_id), true, true, false, P::None);
      co_await propriete;
      // Each icon appears as its word begins, which tells the player which button means what.
      ShowIcone(_imgIconeYesNo[0]);
      plat::RoutineHandle vrai = Say("vrai", true, true, false, P::None);
      co_await vrai;
      plat::RoutineHandle ou = Say("ou", true, true, false, P::None);
      co_await ou;
      ShowIcone(_imgIconeYesNo[1]);
      plat::RoutineHandle faux = Say("faux", true, false, false, P::None);
      co_await faux;
      _isButtonsReady = true;
      // Leaves here because the shared ending below is for two animals and would show the wrong
      // icons.
      co_return;
    }
    case Q::Combien: {
      plat::RoutineHandle first = Say("quiz_questioncompte1" + suffix, true, true, true, P::Right);
      co_await first;
      // Guards the three indexes below. PrepareIconesCible fills exactly three numbers for this
      // kind, so this is not met in a normal run.
      if (_listeNombres.size() < 3) co_return;
      ShowIcone(_imgIconeCompte[0]);
      plat::Routine nombre0 = SayNombre(_listeNombres[0], true);
      co_await std::move(nombre0);
      ShowIcone(_imgIconeCompte[1]);
      plat::Routine nombre1 = SayNombre(_listeNombres[1], false);
      co_await std::move(nombre1);
      plat::RoutineHandle ou = Say("ou", true, true, false, P::None);
      co_await ou;
      ShowIcone(_imgIconeCompte[2]);
      plat::Routine nombre2 = SayNombre(_listeNombres[2], false);
      co_await std::move(nombre2);
      _isButtonsReady = true;
      co_return;
    }
    case Q::Bruit: {
      plat::RoutineHandle first = Say("ecoute1", true, true, true, P::Right);
      co_await first;
      // The cry of the right animal: world "w" and animal "x" give "w_x1". It is played by the
      // audio manager, not by the guide, and is awaited so that the guide speaks after it.
      const std::string sound =
          std::string(ToString(_currentGameWorldID)) + "_" + q.cibleNameBonneReponse + "1";
      plat::RoutineHandle cri = AudioManager::PlayAddressableSoundFromString(sound, nullptr, std::nullopt, false, false,
                                                                             AudioManagerMixerGroup::Other);
      co_await cri;
      plat::RoutineHandle estce = Say("quiz_estce" + suffix, true, true, false, P::None);
      co_await estce;
      break;
    }
  }

  // The two-animal kinds end alike: icon 0 and its name, "ou", icon 1 and its name.
  ShowIcone(_imgIconeCible[0]);
  plat::RoutineHandle nameFirst = Say(name1, false, true, false, P::None);
  co_await nameFirst;
  plat::RoutineHandle ou = Say("ou", true, true, false, P::None);
  co_await ou;
  ShowIcone(_imgIconeCible[1]);
  plat::RoutineHandle nameSecond = Say(name2, false, false, false, P::None);
  // A sound question takes its answer while the last name is still spoken.
  if (q.type != Q::Bruit) co_await nameSecond;
  _isButtonsReady = true;
}

void PhotoQuizController::OnBtSunnyClicked(plat::ObjectRef guide) {
  plat::Object* object = guide.Get();
  // Replaying is refused until the icons can be answered, so a touch during the question does not
  // restart it.
  if (object == nullptr || _sunnyController == nullptr || !_isButtonsReady) return;
  // The channel is shared with the photo viewer's guide, so a tap on that one arrives here too and
  // must be ignored.
  if (object->GetComponent<SunnyController>() != _sunnyController) return;
  // The last name of a sound question may still be spoken.
  _sunnyController->StopSpeech();
  // The run blocks the buttons again at once. The icons already shown stay visible until their
  // turn, when they spring up anew.
  _questionCoroutine = StartRoutine(PlayQuestion(false));
}

// ---- answers -----------------------------------------------------------------------------

void PhotoQuizController::OnIconeCibleClicked(int index) {
  if (!_isButtonsReady || !_currentQuizQuestion) return;
  // The first tap wins: clearing the flag here keeps a second tap, or a replay, from starting
  // while the answer routine runs, so QuestionEnded is called once per answered question.
  _isButtonsReady = false;
  const QuizQuestion& q = *_currentQuizQuestion;
  // Index 0 stands for cibleName1 and index 1 for cibleName2, the order in which
  // PrepareIconesCible filled the icons.
  StartAnswer((index == 0 && q.cibleNameBonneReponse == q.cibleName1) ||
              (index == 1 && q.cibleNameBonneReponse == q.cibleName2));
}

void PhotoQuizController::OnIconeYesNoClicked(int index) {
  if (!_isButtonsReady || !_currentQuizQuestion) return;
  _isButtonsReady = false;
  const bool vrai = _currentQuizQuestion->isBonneReponseVrai;
  // With a false statement, index 1 (no) is right and index 0 (yes) is wrong.
  StartAnswer((index == 0 && vrai) || (index == 1 && !vrai));
}

void PhotoQuizController::OnIconeCompteClicked(int index) {
  if (!_isButtonsReady || !_currentQuizQuestion) return;
  _isButtonsReady = false;
  // The index points into the sorted list the labels were made from: with {3, 7, 9} and 7 right,
  // icon 1 wins. The range test comes first so that no index reads past the list.
  StartAnswer(index >= 0 && index < static_cast<int>(_listeNombres.size()) &&
              _listeNombres[index] == _currentQuizQuestion->nombreBonneReponse);
}

void PhotoQuizController::StartAnswer(bool isRight) {
  StartRoutine(isRight ? ToucheBonneReponse() : ToucheMauvaiseReponse());
}

plat::Routine PhotoQuizController::ToucheBonneReponse() {
  // The upper bound is exclusive, so the praise is one of "bravo1" to "bravo3".
  const int n = plat::Random::Range(1, 4);
  AudioManager::PlaySound(_audioGoodEffect, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  HideMauvaiseReponses(true);
  plat::RoutineHandle bravo = Say("bravo" + std::to_string(n), true, true, true, SunnyBullePosition::None);
  co_await bravo;
  // Reported after the praise. If the viewer is closed while the guide still speaks, this routine
  // is stopped before it gets here and the answer does not count.
  if (QuizManager* quiz = QuizManager::Instance()) quiz->QuestionEnded(true);
  plat::Ref<CarreDamier> carre = _currentCarreDamier;
  // The screen goes before the square changes, so the player sees the board again when the square
  // disappears. From here to the end there is no wait, so no tap can come in between.
  Hide();
  if (CarreDamier* square = carre.Get()) square->HideCarre();
  _currentCarreDamier.Reset();
}

// Unlike a right answer, this gives the square its question mark back, so it can be tapped again
// and then asks for a next question of the same difficulty.
plat::Routine PhotoQuizController::ToucheMauvaiseReponse() {
  AudioManager::PlaySound(_audioBadEffect, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  // The wrong icons fade, the tapped one among them, and the right one stays to show the answer,
  // without particles.
  HideMauvaiseReponses(false);
  plat::RoutineHandle rate = Say("rate1", true, true, true, SunnyBullePosition::None);
  co_await rate;
  if (QuizManager* quiz = QuizManager::Instance()) quiz->QuestionEnded(false);
  plat::Ref<CarreDamier> carre = _currentCarreDamier;
  Hide();
  if (CarreDamier* square = carre.Get()) square->ShowPtInterro();
  _currentCarreDamier.Reset();
}

std::vector<plat::UiImage*> PhotoQuizController::IconesOfQuestion() const {
  // Empty without a question, which makes the loop in HideMauvaiseReponses do nothing.
  if (!_currentQuizQuestion) return {};
  const QuizQuestionType type = _currentQuizQuestion->type;
  if (type == QuizQuestionType::Propriete1Item) return {_imgIconeYesNo.begin(), _imgIconeYesNo.end()};
  if (type == QuizQuestionType::Combien) return {_imgIconeCompte.begin(), _imgIconeCompte.end()};
  // The four two-animal kinds end here, matching IsAnimalKind; a new kind with icons of its own
  // needs a case in both places.
  return {_imgIconeCible.begin(), _imgIconeCible.end()};
}

void PhotoQuizController::HideMauvaiseReponses(bool isQuestionReussi) {
  for (plat::UiImage* icon : IconesOfQuestion()) {
    QuizButton* button = ButtonOf(icon);
    if (button == nullptr) continue;
    plat::Object* o = &icon->GetObject();
    if (!button->isBonneReponse) {
      // The fade is sent to the icon's own object, not to this controller, and carries a name so
      // that Hide can stop it without touching other tweens.
      plat::Tweener::ValueTo(o, plat::TweenArgs{{"name", kHideAnim},
                                                {"from", 1.0f},
                                                {"to", 0.0f},
                                                {"time", kHideIconSeconds},
                                                {"easetype", "easeOutQuad"},
                                                {"onupdate", "ChangeCanvasGroupAlphaValue"},
                                                {"onupdatetarget", o}});
    } else if (isQuestionReussi && _effetParticules != nullptr) {
      // The position can be copied as it is, because particles and icons are children of the same
      // screen object and are anchored alike.
      _effetParticules->GetTransform().SetLocalPosition(o->GetTransform().LocalPosition());
      _effetParticules->SetActive(true);
    }
  }
}

// ---- hiding ------------------------------------------------------------------------------

void PhotoQuizController::Hide() {
  // Goes through all icons instead of those of the question, because it also runs when there is no
  // question: at the start, and after the viewer was closed.
  std::vector<plat::UiImage*> all(_imgIconeCible.begin(), _imgIconeCible.end());
  all.insert(all.end(), _imgIconeYesNo.begin(), _imgIconeYesNo.end());
  all.insert(all.end(), _imgIconeCompte.begin(), _imgIconeCompte.end());
  for (plat::UiImage* icon : all) {
    if (icon == nullptr) continue;
    // A fade still running would go on changing an icon that the next question may show.
    plat::Tweener::StopByName(&icon->GetObject(), kHideAnim);
    // A hidden screen's icons take no touches meant for the board below.
    icon->GetObject().SetActive(false);
  }
  if (_canvas != nullptr) _canvas->SetEnabled(false);
  SetGuideTouchable(false);
  if (_effetParticules != nullptr) _effetParticules->SetActive(false);
  // Opens the board for the next square. Both answer routines and the closing of the viewer depend
  // on this, as a tap that opened a question had locked it.
  _isCaseDamierClickable = true;
  _isButtonsReady = false;
  ReleasePhotoHandle();
  // The icons keep the pictures they show; the loads are let go.
  for (const auto& load : _iconLoads)
    if (load && load->IsDone() && !load->IsReleased()) plat::Assets::Release(load);
  _iconLoads.clear();
}

void PhotoQuizController::SetGuideTouchable(bool isTouchable) {
  // A disabled canvas still takes touches: the hidden guide must not cover the board's squares.
  if (_sunnyController == nullptr) return;
  // The touch area of the guide is its image; DisplayPhoto turns it on together with the canvas
  // and Hide turns it off.
  if (auto* image = _sunnyController->GetObject().GetComponent<plat::UiImage>()) image->raycastTarget = isTouchable;
}

// ---- the overlay builder -----------------------------------------------------------------

void PhotoQuizController::BuildGameQuiz(plat::Object* overlay) {
  // The quiz engine over the shipped facts database.
  plat::Object* engine = plat::Object::Create("QuizManager", overlay);
  auto* db = engine->AddComponentWith<DBManager>([](DBManager& d) { d._databaseFileName = kFactsDatabase; });
  // The database component has to exist first, since the quiz manager is given a reference to it.
  engine->AddComponentWith<QuizManager>([&](QuizManager& q) { q._dbManager = db->RefAs<DBManager>(); });

  // The board: six squares with their question marks.
  plat::Object* boardObject = plat::Object::Create("QuizDamier", overlay);
  scene_layout::MakeCanvas(boardObject, kBoardCanvasOrder);
  plat::Object* damier = plat::Object::Create("Damier", boardObject);
  Place(damier, {0.5f, 0.5f}, {0, 0}, {QuizDamierController::kBoardWidth, 2 * QuizDamierController::kSquareHeight});
  // Two rows of squares, 700 x 450 units, become 1400 x 900, which is exactly the size of the
  // photo on the viewer's canvas. A change to either size must be matched in the other.
  damier->GetTransform().SetLocalScale({kBoardScale, kBoardScale, 1});
  std::shared_ptr<GameObjectGameEvent> squareClicked = SOManager::Channel<GameObjectGameEvent>("OnBtCarreDamierClicked");
  std::vector<CarreDamier*> squares;
  for (int i = 0; i < 6; ++i) {
    plat::Object* o = plat::Object::Create("CarreDamier" + std::to_string(i), damier);
    // The builder puts all six at the centre and sets no places of their own; the list given to
    // QuizDamierController keeps their order.
    Place(o, {0.5f, 0.5f}, {0, 0}, {116, QuizDamierController::kSquareHeight});
    auto* cover = o->AddComponent<plat::UiImage>();
    cover->color = (i % 2 == 0) ? plat::Color{0.22f, 0.55f, 0.85f, 1} : plat::Color{0.95f, 0.65f, 0.2f, 1};
    auto* group = o->AddComponent<plat::CanvasGroup>();
    plat::Object* mark = plat::Object::Create("PtInterro", o);
    Place(mark, {0.5f, 0.5f}, {0, 0}, {110, 150});
    auto* markImage = mark->AddComponent<plat::UiImage>();
    markImage->sprite = scene_layout::Picture("PtInterroQuiz");
    // The mark lies over the square and must let touches through to the square's button.
    markImage->raycastTarget = false;
    // The mark has a group of its own, so it can fade while the square still covers the photo.
    auto* markGroup = mark->AddComponent<plat::CanvasGroup>();
    auto* button = o->AddComponent<plat::Button>();
    plat::ObjectRef self = o->GetRef();
    // The button knows nothing of the quiz: it raises the shared channel with its own object, and
    // OnBtCarreDamierClicked finds the square from it.
    button->onClick.Add(button, [squareClicked, self] {
      if (squareClicked) squareClicked->Raise(self);
    });
    squares.push_back(o->AddComponentWith<CarreDamier>([&](CarreDamier& c) {
      // Squares 0 and 3 get difficulty 1, squares 1 and 4 get 2, squares 2 and 5 get 3.
      c.difficulty = kSquareDifficulties[i];
      c._canvasGroupCarre = group;
      c._canvasGroupPtInterro = markGroup;
    }));
  }
  boardObject->AddComponentWith<QuizDamierController>([&](QuizDamierController& d) { d._arrCarreDamier = squares; });

  // The question screen.
  plat::Object* screen = plat::Object::Create("PhotoQuiz", overlay);
  plat::Canvas* canvas = scene_layout::MakeCanvas(screen, kScreenCanvasOrder);
  // The order of creation is the order of drawing: photo, flash, icons, guide, particles. The
  // flash thus whitens the photo but not what is created after it.
  plat::Object* photoObject = plat::Object::Create("ImgPhoto", screen);
  Stretch(photoObject);
  auto* photo = photoObject->AddComponent<plat::UiImage>();
  photo->raycastTarget = false;
  plat::Object* flashObject = plat::Object::Create("EffetBlanc", screen);
  Stretch(flashObject);
  auto* flash = flashObject->AddComponent<plat::UiImage>();
  flash->raycastTarget = false;

  auto makeIcon = [&](const std::string& name, const std::string& picture, float x) {
    plat::Object* o = plat::Object::Create(name, screen);
    Place(o, {0.5f, 0.5f}, {x, kIconY}, {kIconSize, kIconSize});
    auto* image = o->AddComponent<plat::UiImage>();
    // An empty picture name leaves the sprite unset: animal icons get theirs with each question,
    // and the counting icons get a common disc below.
    if (!picture.empty()) image->sprite = scene_layout::Picture(picture);
    o->AddComponent<plat::CanvasGroup>();
    o->AddComponent<QuizButton>();
    return image;
  };
  std::array<plat::UiImage*, 2> cibles{makeIcon("IconeCible0", "", -420), makeIcon("IconeCible1", "", 420)};
  std::array<plat::UiImage*, 2> yesNo{makeIcon("IconeOui", "bt_check", -420), makeIcon("IconeNon", "bt_close", 420)};
  std::array<plat::UiImage*, 3> comptes{makeIcon("IconeCompte0", "", -560), makeIcon("IconeCompte1", "", 0),
                                        makeIcon("IconeCompte2", "", 560)};
  for (plat::UiImage* icon : comptes) {
    // The number on a round white button; a plain yellow square without its picture.
    icon->sprite = scene_layout::Picture("count_disc");
    icon->color = icon->sprite ? plat::Color{1, 1, 1, 1} : plat::Color{1.0f, 0.93f, 0.55f, 1};
    plat::Object* label = plat::Object::Create("Nombre", &icon->GetObject());
    Stretch(label);
    auto* text = label->AddComponent<plat::TextLabel>();
    // Touches on the number have to reach the button of the icon under it.
    text->raycastTarget = false;
    text->fontSize = 200;
    text->align = plat::TextAlign::Center;
    text->verticalAlign = plat::TextVerticalAlign::Middle;
    text->color = {0.1f, 0.1f, 0.1f, 1};
  }

  plat::Object* guideObject = plat::Object::Create("SunnyQuiz", screen);
  Place(guideObject, {0, 0}, {320, 320}, {420, 420});
  // This image takes the touches for the guide's button, and SetGuideTouchable looks for it by
  // type.
  guideObject->AddComponent<plat::UiImage>();
  auto* guideButton = guideObject->AddComponent<plat::Button>();
  std::shared_ptr<GameObjectGameEvent> guideClicked = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  plat::ObjectRef guideRef = guideObject->GetRef();
  // Raises the same channel as the viewer's guide, so the object sent along is what lets
  // OnBtSunnyClicked tell the two apart.
  guideButton->onClick.Add(guideButton, [guideClicked, guideRef] {
    if (guideClicked) guideClicked->Raise(guideRef);
  });
  auto* guide = guideObject->AddComponentWith<SunnyController>(
      [](SunnyController& s) { s.animDefinition = GameSceneBuilder::GuideDefinition(); });

  plat::Object* particles = plat::Object::Create("EffetParticules", screen);
  // 360 x 1.5 = 540 units, so the sparkles reach 90 units past each side of the icon they are laid
  // over.
  Place(particles, {0.5f, 0.5f}, {0, 0}, {kIconSize * 1.5f, kIconSize * 1.5f});
  auto* sparkle = particles->AddComponent<plat::UiImage>();
  sparkle->sprite = scene_layout::Picture("fx_sparkles");
  sparkle->raycastTarget = false;

  plat::AudioClipProvider& sounds = plat::Assets::Sounds();
  PhotoQuizController* controller = screen->AddComponentWith<PhotoQuizController>([&](PhotoQuizController& c) {
    c._canvas = canvas;
    c._effetBlanc = flash;
    c._imgPhoto = photo;
    c._sunnyController = guide;
    c._imgIconeCible = cibles;
    c._imgIconeYesNo = yesNo;
    c._imgIconeCompte = comptes;
    c._audioGoodEffect = sounds.Get("sfx_final");
    c._audioBadEffect = sounds.Get("sfx_bad");
    c._effetParticules = particles;
  });
  // The click handlers hold this reference instead of the pointer, so a tap after the controller
  // is gone does nothing.
  plat::Ref<PhotoQuizController> ref = controller->RefAs<PhotoQuizController>();
  auto bind = [&](plat::UiImage* icon, void (PhotoQuizController::*handler)(int), int index) {
    plat::Button* button = icon->GetObject().AddComponent<plat::Button>();
    button->onClick.Add(button, [ref, handler, index] {
      if (PhotoQuizController* c = ref.Get()) (c->*handler)(index);
    });
  };
  // The index given here is the one the handlers compare with, so each array must keep its
  // meaning: name 1 then name 2, yes then no, numbers in ascending order.
  for (int i = 0; i < 2; ++i) bind(cibles[i], &PhotoQuizController::OnIconeCibleClicked, i);
  for (int i = 0; i < 2; ++i) bind(yesNo[i], &PhotoQuizController::OnIconeYesNoClicked, i);
  for (int i = 0; i < 3; ++i) bind(comptes[i], &PhotoQuizController::OnIconeCompteClicked, i);
}
