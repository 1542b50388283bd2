#pragma once
// BodyHeadController: the animal card: a card face that turns in carrying the animal as a
// bobble-head figure, its name, and a dial of five visible icons that the child turns by
// swiping (each slot a name language, the child's recording, or a spoken fact). Depends on the
// event channels, the guide, the audio manager and voice keys, the preference store (name
// languages, opened facts, the card tutorial flag), the profile's recordings, the recorder
// panel, the language flags, the addressable figure templates, tweens, touch input and the UI.
//
// Sections: authored fields; bound to the scene; card album; state readers; building; hooks;
// private (dial, figure, speech, shake, watchdog).
//
// One component, two roles: the big card (game scene, card album; `_isCarteForAlbum` off)
// opened by "OnBobbleHeadOpen" and closed by its close button, which raises
// "OnBobbleHeadClose"; and the card album's small cards, filled by InitCarteForAlbum, which
// only stand still while the big card is open.
//
// Busy: from an opening until its first speech (and the first-ever card's tutorial) has ended,
// swipes, taps and closing are refused. The watchdog frees a card stuck busy once neither of
// those runs: 3 s later. A figure load belongs to one opening: a figure that arrives after its
// card was closed is destroyed, never shown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collection/molette_flag.h"
#include "common/cible_definition.h"
#include "frame/core/game_event.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

class BobbleHeadAudioRecorder;
class LanguageFlagCollection;
class SunnyController;

namespace plat {
class Canvas;
struct Finger;
class Object;
class TextLabel;
class UiImage;
}  // namespace plat

class BodyHeadController : public plat::Component {
 public:
  // ---- authored fields ----
  // The card's interface canvas; the figures draw at its order + 1 (body) and + 2 (head).
  plat::Canvas* _canvas = nullptr;
  // The card face that turns in, and the card back (album card of an animal not yet found).
  plat::Object* _gameCardGO = nullptr;
  plat::Object* _gameCardGODos = nullptr;
  // On the card back: the silhouette of the animal still to find.
  plat::UiImage* _silhouetteImage = nullptr;
  // Holders of the figure's two parts; the head holder is the wobble pivot.
  plat::Object* _headGO = nullptr;
  plat::Object* _bodyGO = nullptr;
  plat::TextLabel* _strName = nullptr;
  SunnyController* _sunnyController = nullptr;
  // The dial that turns, and its cover on album cards.
  plat::Object* _moletteGO = nullptr;
  plat::Object* _moletteCacheGO = nullptr;
  // Language code to flag picture.
  std::shared_ptr<const LanguageFlagCollection> _languageFlags;
  std::shared_ptr<const plat::Sprite> _spriteMicro;
  std::vector<std::shared_ptr<const plat::Sprite>> _listeSpriteComments;  // facts 1, 2, 3
  std::shared_ptr<const plat::Sprite> _spriteVerrou;                      // a fact not yet opened
  // The five visible dial icons in dial order; index 2 is the current slot.
  std::vector<plat::UiImage*> _listeDrapeauxMolette;
  float _gameCardAnimSpeed = 1.0f;
  std::string _gameCardAnimEaseType = "easeOutElastic";
  float _bobbleHeadAnimSpeed = 0.5f;
  float _bobbleHeadAnimAmount = 75.0f;
  // The recorder panel, shown on the microphone slot.
  plat::Object* _AudioRecorderGO = nullptr;
  bool _isCarteForAlbum = false;
  // Seconds a card may stay busy with nothing running before the watchdog frees it.
  float _maxTimeToClose = 3.0f;

  static constexpr int kVisibleIcons = 5;
  static constexpr int kCurrentIcon = 2;
  static constexpr int kCommentSlots = 3;
  static constexpr float kDegreesPerSlot = 60.0f;
  static constexpr float kTurnSeconds = 0.5f;

  // ---- bound to the scene ----
  void OnSwipeUp(const plat::Finger& finger);
  void OnSwipeDown(const plat::Finger& finger);
  // A tap on the dial: says the current slot again.
  void TouchMolette();
  // The close button: raises "OnBobbleHeadClose" and closes (refused while busy or recording).
  void ClickToClose();
  // The end of a dial turn (the tween's completion callback "MoletteFinRotation").
  void MoletteFinRotation();

  // ---- card album ----
  // Fills a small card: the animal (none: the card back of an animal not yet found).
  void InitCarteForAlbum(CibleDefinitionRef cibleDefinition);
  // On the back of a card not yet found: the silhouette of `animal` (its picture
  // "<member>1_silhouette"; none, and the plain back, without it).
  void ShowSilhouette(const CibleDefinitionRef& animal);
  void Reset() { Close(); }
  // Stops everything the card says or plays, destroys the figure and hides the card.
  void Close();

  // The fact slots' lock rule: verrouSprite for a fact above the opened count.
  std::shared_ptr<const plat::Sprite> CheckIfLockedCommentAndReturnSprite(
      int32_t numComment, std::shared_ptr<const plat::Sprite> defaultSprite,
      std::shared_ptr<const plat::Sprite> verrouSprite) const;

  // ---- state readers ----
  bool IsOpen() const { return _isActive && !_isCarteForAlbum; }
  bool IsBusy() const { return _isCurrentCibleLoading; }
  const CibleDefinitionRef& CurrentCibleDefinition() const { return _currentCibleDefinition; }
  const std::vector<MoletteFlag>& MoletteFlags() const { return _moletteFlags; }
  const std::vector<std::string>& ListeLangues() const { return _listeLangues; }
  int32_t CurrentIndex() const { return _currentIndex; }
  int32_t StartIndex() const { return _startIndex; }
  int32_t MaxIndexMolette() const { return _maxIndexMolette; }
  plat::Object* BodyLoaded() const { return _bodyLoadedGO.Get(); }
  plat::Object* HeadLoaded() const { return _headLoadedGO.Get(); }

  // ---- building ----
  // Lays out the game scene's big card in `card` (an inactive overlay object): its canvas
  // above the game's interface, the face with the figure holders, the name, the dial and its
  // five icons, the close button "BtClose", the recorder panel and the card's guide.
  static void BuildGameCard(plat::Object* card);
  // The same layout for a card of the card album (small card or big card).
  static BodyHeadController* BuildCard(plat::Object* card, bool isCarteForAlbum, int sortingOrder);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnBobbleHeadOpen(std::shared_ptr<CibleDefinition> cibleDefinition);
  void OnBobbleHeadClose();
  void OnShakeDevice();
  void OnFingerSwipe(const plat::Finger& finger, plat::Vector2 delta);

  // ---- dial ----
  void InitLanguagesAndFlags();
  void UpdateMolette();
  bool IsSwipeRefused() const;
  void MoletteRotation(int sens);
  void MoletteRotationForTuto(int sens);
  void PutMoletteAtRest();
  bool IsRecorderRecording() const;
  // The locale of a name code, or the first of the list when none matches.
  std::string LocaleCodeFor(const std::string& code) const;
  std::string NameText(const std::string& code) const;

  // ---- figure ----
  void StartLoadBobbleHead(bool isTurnIn);
  plat::Routine LoadBobbleHead(bool isTurnIn, uint64_t generation);
  void ChangePivotPoint();
  void ShakeHead(float extra);
  void DestroyFigure();

  // ---- speech ----
  void StartSpeech(bool isFirstDisplay, bool isRepeat);
  plat::Routine UpdateInfos(bool isFirstDisplay, bool isRepeat);
  plat::Routine Speak(std::string key, int position, bool isNeedLanguageCode, bool isAddSilence);
  plat::Routine Tuto1();
  plat::Routine PlayAnimalSound();
  void StopGuide();
  void StopAnimalSound();

  // ---- shake ----
  plat::Routine DelayedShake();
  plat::Routine PutBackAfter(double seconds);

  CibleDefinitionRef _currentCibleDefinition;
  std::vector<std::string> _listeLangues;
  std::vector<plat::Locale> _listLocales;
  std::vector<MoletteFlag> _moletteFlags;
  std::string _languageForInstruction;
  int32_t _currentIndex = 0;
  int32_t _startIndex = 0;
  int32_t _maxIndexMolette = 0;
  int32_t _unlockComments = 0;
  bool _isCurrentCibleLoading = false;
  bool _isMoletteAnimEncours = false;
  std::string _voiceEncours;
  std::string _soundEncours;
  plat::ObjectRef _bodyLoadedGO;
  plat::ObjectRef _headLoadedGO;
  bool _isActive = false;
  bool _isOtherBobbleHeadOpen = false;
  plat::Vector3 _backupPosition;
  float _startTime = 0.0f;
  // Counts the openings and closings: a figure load of an older one is dropped.
  uint64_t _loadGeneration = 0;
  float _headRestRotation = 0.0f;
  plat::Vector3 _headRestPosition;

  plat::RoutineHandle _tutoRoutine;
  plat::RoutineHandle _speechRoutine;
  plat::RoutineHandle _shakeRoutine;
  plat::RoutineHandle _loadRoutine;
  plat::RoutineHandle _soundRoutine;
  int _swipeHandler = 0;
  std::shared_ptr<CibleDefinitionGameEvent> _OnBobbleHeadOpen;
  std::shared_ptr<VoidGameEvent> _OnBobbleHeadClose;
  std::shared_ptr<VoidGameEvent> _OnShakeDevice;
};
