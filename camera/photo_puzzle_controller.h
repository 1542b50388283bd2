#pragma once
// PhotoPuzzleController: the full-screen photo viewer of every scene that shows a photo (the game
// scene; the photo album when it is built). It opens on a SavePhoto arriving on
// "OnToggleDisplayPhotoOnOff" (none closes it): the photo with a white flash, one of the pictured
// animal's comments spoken by its own guide (each viewing outside the album unlocks the next),
// the guide's help, and, once the world's jigsaw is unlocked, a jigsaw of 4, 6, 12, 20 or 42
// pieces when the device is shaken (or the screen tapped repeatedly: a tap is half a shake). A
// quiz photo viewed during play opens the checkerboard quiz over it instead ("OnLaunchQuiz",
// "OnToggleQuizDamierOnOff") and enters the album when the quiz is won ("OnQuizSucceed").
// Depends on Piece and the jigsaw layouts (built-in resources "Puzzle<n>Pieces"), QuizManager
// (the quiz picture's number), the preference store (jigsaw unlocked, unlocked comments, quiz
// pictures), AlbumPhotoUtils (photo files), TargetManager (comment counts), the guide, the audio
// manager, the run state, the event channels, touch input, tweens and the interface.
//
// Shake counting: time runs in windows of 0.5 s while shaking is on. A window with activity
// whose last event was a device shake adds 1 to the total (taps add 0.5 each as they come); the
// first window without activity after some makes the jigsaw: a total above 5 gives 42 pieces,
// 5 gives 20, from 4 12, from 3 6, from 2 4, below 2 none; the total then starts again from 0.
//
// Sections: authored fields; tuning; channel handlers and buttons; operations; state readers;
// the overlay builder; hooks.

#include <memory>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "game/bulle_image.h"
#include "platform/assets/asset_operation.h"
#include "platform/assets/binary_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/image/color.h"
#include "platform/input/finger.h"
#include "platform/render/sprite.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "platform/tween/tween_message_target.h"
#include "profiles/save_photo.h"

class DragAndDropItem;
class Piece;
class SunnyController;

namespace plat {
class Canvas;
class TextLabel;
class UiImage;
}  // namespace plat

class PhotoPuzzleController : public plat::TweenMessageTarget {
 public:
  // ---- tuning ----
  static constexpr float kShakeWindowSeconds = 0.5f;
  static constexpr float kShakePerTap = 0.5f;
  // The viewer's canvas draws over the game's canvases and the night.
  static constexpr int kViewerCanvasOrder = 6;
  // The photo's size on the viewer's canvas; the jigsaw layouts are cut for it.
  static constexpr float kPhotoWidth = 1400.0f;
  static constexpr float kPhotoHeight = 900.0f;

  // ---- authored fields ----
  // The viewer; enabled = viewer open.
  plat::Canvas* _canvas = nullptr;
  plat::UiImage* _imgPhoto = nullptr;
  // The photo's drop shadow, shown and hidden with the photo.
  plat::Object* _ombreGO = nullptr;
  // The white flash laid over the photo.
  plat::UiImage* _effetBlanc = nullptr;
  // Played with the piece count.
  plat::Object* _effetParticules = nullptr;
  // Holder of the piece-count label.
  plat::Object* _canvasChiffre = nullptr;
  plat::TextLabel* _txtChiffre = nullptr;
  plat::AudioClipPtr _effetSon;
  plat::AudioClipPtr _pieceSon;
  plat::AudioClipPtr _applauseSon;
  // The viewer's own guide.
  SunnyController* _sunnyController = nullptr;
  // Picture bubbles of "aidepuzzle1", "aidepuzzle3", "aidepuzzle2" and "aidephoto4".
  BulleSprites _arrSpritesForPuzzle;
  BulleSprites _arrSpritesForPuzzleTouch;
  BulleSprites _arrSpritesForPuzzlePlus;
  BulleSprites _arrSpritesForAlbum;
  bool _isSunnyAideFirstTime = true;
  plat::Color32 _colorEffetBlanc{255, 255, 255, 255};

  // ---- channel handlers and buttons ----
  void OnToggleDisplayPhotoOnOff(std::shared_ptr<SavePhoto> photo);
  void OnLaunchPuzzle(int nbPieces);
  void OnShakeDevice();
  void OnQuizSucceed(int value);
  void OnBtCarreDamierClicked(plat::ObjectRef go);
  void OnBtSunnyClicked(plat::ObjectRef go);
  void OnDragAndDropItem(std::shared_ptr<DragAndDropItem> item);
  // Any tap on the screen: half a shake.
  void HandleFingerTap(const plat::Finger& finger);
  // The viewer's quit button.
  void BtQuitClicked();

  // ---- operations ----
  void StopSunnyAide();
  void Hide();
  void ReleaseHandles();
  // Per-step callback of the flash tween.
  void ChangeEffetAlphaValue(float value);
  // Completion callback of the count tween.
  void HideChiffre();
  void ResetShake();
  // Raises "OnLaunchPuzzle" with the piece count of a shake total (none below 2); the total
  // starts again from 0 in every case.
  void CreatePuzzleFromShake(float total);
  // Which comment the guide speaks for the current target (0: none).
  void InitComment();

  // ---- state readers ----
  bool IsShown() const;
  const std::shared_ptr<SavePhoto>& CurrentPhoto() const { return _currentPhoto; }
  bool IsPhotoQuiz() const { return _isPhotoQuiz; }
  bool IsAlbumPhotoEncours() const { return _isAlbumPhotoEncours; }
  bool IsPuzzleUnlocked() const { return _isPuzzleUnlocked; }
  bool IsQuizEnded() const { return _isQuizEnded; }
  bool IsPuzzleEncours() const { return _isPuzzleEncours; }
  bool IsTutoRunning() const { return _tutoCoroutine.IsRunning(); }
  CibleDefinitionID CurrentTarget() const { return _currentTarget; }
  int CurrentComment() const { return _currentComment; }
  int CurrentQuizPhotoID() const { return _currentQuizPhotoID; }
  bool CanShake() const { return _canShake; }
  float NbShake() const { return _nbShake; }
  // The picture shown (none before it is loaded, or when it could not be).
  const std::shared_ptr<const plat::Sprite>& PhotoSprite() const { return _photoSprite; }
  // The jigsaw in progress: its root and its pieces (none when there is none).
  plat::Object* CurrentPuzzle() const;
  std::vector<Piece*> Pieces() const;

  // ---- the overlay builder ----
  // Lays out the game scene's photo viewer in `overlay` (an inactive overlay object).
  static void BuildGameViewer(plat::Object* overlay);

  PhotoPuzzleController();
  ~PhotoPuzzleController() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  plat::Routine DisplayPhoto();
  plat::Routine SunnyAideAfterDelay();
  plat::Routine SunnyAide();
  plat::Routine EndQuiz();
  plat::Routine OnStartPuzzle(int n);
  plat::Routine FinPuzzle();
  void ShowPhoto(bool isShown);
  void DestroyPuzzle();
  // A speech of the guide (text or picture form) to wait on; empty without a guide.
  plat::RoutineHandle Say(const std::string& key);
  plat::RoutineHandle Say(const std::string& key, const BulleSprites& pictures, bool isLoop = false,
                          bool isBulleDisparaitApresSon = true);

  std::shared_ptr<SavePhoto> _currentPhoto;
  bool _isPhotoQuiz = false;
  bool _isAlbumPhotoEncours = false;
  bool _isPuzzleUnlocked = false;
  CibleDefinitionID _currentTarget = CibleDefinitionID::None;
  int _currentComment = 0;
  GameWorldID _currentGameWorldID = GameWorldID::None;
  int _currentQuizPhotoID = 0;
  bool _isQuizEnded = false;
  plat::RoutineHandle _tutoCoroutine;
  // The jigsaw being laid out (count shown, pieces scattered).
  plat::RoutineHandle _puzzleCoroutine;
  std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> _quizPictureHandle;
  std::vector<plat::Ref<Piece>> _arrPieces;
  plat::ObjectRef _currentPuzzleGO;
  plat::ObjectRef _currentPieceGO;
  bool _isPuzzleEncours = false;
  bool _isAidePuzzleTermine = false;
  bool _canShake = false;
  float _timer = 0.0f;
  float _nbShake = 0.0f;
  bool _isShaking = false;
  bool _isShakingByFinger = false;
  // The photo's sprite, cut into the jigsaw's pieces.
  std::shared_ptr<const plat::Sprite> _photoSprite;

  std::shared_ptr<DragAndDropItemGameEvent> _OnDragAndDropItem;
  std::shared_ptr<SavePhotoGameEvent> _OnToggleDisplayPhotoOnOff;
  std::shared_ptr<IntGameEvent> _OnLaunchPuzzle;
  std::shared_ptr<IntGameEvent> _OnLaunchQuiz;
  std::shared_ptr<VoidGameEvent> _OnShakeDevice;
  std::shared_ptr<BoolGameEvent> _OnToggleQuizDamierOnOff;
  std::shared_ptr<IntGameEvent> _OnQuizSucceed;
  std::shared_ptr<GameObjectGameEvent> _OnBtCarreDamierClicked;
  std::shared_ptr<StringGameEvent> _OnBtBlink;
  std::shared_ptr<GameObjectGameEvent> _OnBtSunnyClicked;
  int _tapHandler = 0;
  bool _isTapSubscribed = false;
};
