#pragma once
// PhotoQuizController: the quiz question screen over the quiz board. A tapped square asks the
// quiz engine for a question of its difficulty, shows the question's picture with a white
// flash, lets the guide speak the question while the two or three answer icons spring in, then
// waits for a tap on an icon: a right answer removes the square, a wrong one brings its
// question mark back; each answer is reported to the engine (six right ones win the quiz).
// Depends on QuizManager (questions, answers), CarreDamier and QuizButton, the guide
// (SunnyController), the audio manager and voice keys, the preference store (languages), the
// run state (the world), the event channels, the addressable loads (pictures), the JPEG codec,
// the interface and the tweens.
//
// Sections: authored fields; channels and icon buttons; tween callback; operations; state
// readers; the overlay builder; hooks; private routines.
//
// A finger answers by tapping an icon: "IconeCible0"/"IconeCible1" (the animals, in the order
// their names are spoken), "IconeOui"/"IconeNon", "IconeCompte0".."IconeCompte2" (numbers,
// ascending, each showing its number); the guide "SunnyQuiz" replays the question.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/quiz_question.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "game/sunny_bulle_position.h"
#include "platform/assets/asset_operation.h"
#include "platform/assets/binary_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/image/color.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "platform/tween/tween_message_target.h"

class CarreDamier;
class QuizButton;
class SunnyController;

namespace plat {
class Canvas;
class UiImage;
}  // namespace plat

class PhotoQuizController : public plat::TweenMessageTarget {
 public:
  // Name of the icons' fade-out tween.
  static constexpr const char* kHideAnim = "hideAnim";

  // ---- authored fields ----
  // The screen; enabled = shown.
  plat::Canvas* _canvas = nullptr;
  // Full-screen white image of the flash.
  plat::UiImage* _effetBlanc = nullptr;
  // Shows the question picture.
  plat::UiImage* _imgPhoto = nullptr;
  // This screen's guide.
  SunnyController* _sunnyController = nullptr;
  // The answer icons: the two animals; yes (0) and no (1); the three numbers (each with a text).
  std::array<plat::UiImage*, 2> _imgIconeCible{};
  std::array<plat::UiImage*, 2> _imgIconeYesNo{};
  std::array<plat::UiImage*, 3> _imgIconeCompte{};
  plat::AudioClipPtr _audioGoodEffect;
  plat::AudioClipPtr _audioBadEffect;
  // Sparkles shown on the right icon.
  plat::Object* _effetParticules = nullptr;
  // An icon's scale before it springs in.
  float _localScaleBt = 0.8f;
  // The flash colour; its alpha is rewritten during the flash.
  plat::Color32 _colorEffetBlanc{255, 255, 255, 255};

  // ---- channels and icon buttons ----
  // A board square was tapped (the payload carries its CarreDamier).
  void OnBtCarreDamierClicked(plat::ObjectRef square);
  // A guide was tapped: this screen's guide replays the question once it has been spoken.
  void OnBtSunnyClicked(plat::ObjectRef guide);
  // The board goes away with the viewer: a question still open is dropped unanswered.
  void OnToggleQuizDamierOnOff(bool isOn);
  // 0 or 1: the animal icons in the order of the question's names.
  void OnIconeCibleClicked(int index);
  // 0 = yes, 1 = no.
  void OnIconeYesNoClicked(int index);
  // 0 to 2: the numbers in ascending order.
  void OnIconeCompteClicked(int index);

  // ---- tween callback ----
  // The flash's alpha = value x 255 (truncated); at 0 the flash goes inactive, alpha full.
  void ChangeEffetAlphaValue(float value);

  // ---- operations ----
  // Stops the icons' fades, disables the screen, drops the picture, makes squares tappable.
  void Hide();

  // ---- state readers ----
  bool IsShown() const;
  bool IsCaseDamierClickable() const { return _isCaseDamierClickable; }
  bool IsButtonsReady() const { return _isButtonsReady; }
  const std::optional<QuizQuestion>& CurrentQuizQuestion() const { return _currentQuizQuestion; }
  const std::vector<int>& ListeNombres() const { return _listeNombres; }
  const std::string& LanguageForInstruction() const { return _languageForInstruction; }

  // ---- the overlay builder ----
  // Lays out, in the game scene's quiz overlay, the quiz engine with the facts database, the
  // board of six squares (QuizDamierController) and this screen.
  static void BuildGameQuiz(plat::Object* overlay);

  PhotoQuizController();
  ~PhotoQuizController() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Icons of the question: pictures, right answers, the numbers of a counting question.
  void PrepareIconesCible();
  void LoadIconePicture(plat::UiImage* icon, const std::string& cibleName);
  void ResetIcones();
  QuizButton* ButtonOf(plat::UiImage* icon) const;
  // The icons of the question's kind.
  std::vector<plat::UiImage*> IconesOfQuestion() const;
  void HideMauvaiseReponses(bool isQuestionReussi);
  void ReleasePhotoHandle();
  // The JPEG picture a load gave (pivot at the lower-left corner, 100 pixels a unit); none
  // when the load failed or the bytes do not decode.
  static std::shared_ptr<const plat::Sprite> PictureOf(const plat::AssetOperation<plat::BinaryAsset>& load,
                                                       const std::string& key);
  // Activates an icon and lets it spring in.
  void ShowIcone(plat::UiImage* icon);
  // The voice key of name k (1 or 2) of the question, in the profile's first name language.
  std::string NameVoice(const std::string& cibleName, bool isNoArt) const;
  // A speech of the guide with no text, its bubble hidden after the sound.
  plat::RoutineHandle Say(std::string sound, bool isNeedLanguageCode, bool isAddSilence,
                          bool isOpening, SunnyBullePosition position);
  void StartAnswer(bool isRight);
  void SetGuideTouchable(bool isTouchable);

  plat::Routine DisplayPhoto();
  plat::Routine PlayQuestion(bool isFirstTime);
  plat::Routine SayNombre(int n, bool isSilence);
  plat::Routine ToucheBonneReponse();
  plat::Routine ToucheMauvaiseReponse();

  std::string _languageForInstruction;
  std::string _languageForName;
  GameWorldID _currentGameWorldID = GameWorldID::None;
  std::optional<QuizQuestion> _currentQuizQuestion;
  plat::Ref<CarreDamier> _currentCarreDamier;
  bool _isCaseDamierClickable = true;
  bool _isButtonsReady = false;
  std::vector<int> _listeNombres;
  std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> _asyncOperationHandle;
  std::vector<std::shared_ptr<plat::AssetOperation<plat::Sprite>>> _iconLoads;
  plat::RoutineHandle _questionCoroutine;
  std::shared_ptr<GameObjectGameEvent> _OnBtCarreDamierClicked;
  std::shared_ptr<GameObjectGameEvent> _OnBtSunnyClicked;
  std::shared_ptr<BoolGameEvent> _OnToggleQuizDamierOnOff;
};
