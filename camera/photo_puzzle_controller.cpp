/*
 * Shows a photo full screen, has the guide talk about it and turns it into a jigsaw when the child
 * shakes or taps enough. A photo on the display channel opens the viewer and starts DisplayPhoto;
 * a null one leads to Hide, which stops the routines and drops the photo. Taps and shakes add up
 * in Update, whose total goes out on the launch channel and comes back to OnStartPuzzle. Drag
 * events then lead to FinPuzzle. The help runs under _tutoCoroutine, so StopSunnyAide can cut it
 * short, and _canShake decides whether shaking counts.
 */
#include "camera/photo_puzzle_controller.h"

#include <algorithm>
#include <cmath>

#include "camera/piece.h"
#include "camera/puzzle_layouts.h"
#include "camera/quiz_manager.h"
#include "common/cible_definition.h"
#include "common/drag_and_drop_item.h"
#include "common/world_menu_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/blink_on_event.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/image/image_file.h"
#include "platform/input/touch_input.h"
#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/time.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/album_photo_utils.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"

namespace {

constexpr double kHelpDelaySeconds = 1.0;
constexpr double kHelpPauseSeconds = 0.5;
// Used both for the number's tween and for the wait before the photo is cut, so the number goes
// away as the pieces arrive.
constexpr double kCountSeconds = 1.5;
constexpr double kScatterSettleSeconds = 0.5;
constexpr float kFlashSeconds = 1.0f;
constexpr float kScatterSeconds = 1.0f;
// Taken off the full width and height, so it leaves 10 units free on each side.
constexpr float kScatterMargin = 20.0f;
constexpr float kPieceSoundVolume = 0.4f;
constexpr float kPhotoPixelsPerUnit = 100.0f;
// A photo that could not be loaded shows as a plain panel of this colour.
constexpr plat::Color kMissingPhotoColor{0.8f, 0.8f, 0.8f, 1.0f};

void SetActive(plat::Object* o, bool isActive) {
  if (o != nullptr) o->SetActive(isActive);
}

using scene_layout::Place;
using scene_layout::Rect;

// The piece count of a shake total; 0 below 2.
int PieceCountForShake(float total) {
  // The test for 42 is strict while the others include their bound: a total of exactly 5 gives 20
  // pieces and 5.5 gives 42. A total of 4.5 gives 12.
  if (total > 5.0f) return 42;
  if (total >= 5.0f) return 20;
  if (total >= 4.0f) return 12;
  if (total >= 3.0f) return 6;
  if (total >= 2.0f) return 4;
  return 0;
}

// The nearest jigsaw layout for a requested count.
int LayoutCount(int n) {
  // Each bound is one above a layout's size, so a request gets the smallest layout that holds it:
  // 5 gives 6, 7 gives 12 and 13 gives 20. Anything above 20 gives 42.
  if (n < 5) return 4;
  if (n < 7) return 6;
  if (n < 13) return 12;
  if (n < 21) return 20;
  return 42;
}

}  // namespace

// ---- creation and hooks ------------------------------------------------------------------

PhotoPuzzleController::PhotoPuzzleController() = default;
PhotoPuzzleController::~PhotoPuzzleController() = default;

// Finds the shared channels and registers the two callbacks that tweens reach by name. Those names
// have to match the "onupdate" and "oncomplete" texts in DisplayPhoto and OnStartPuzzle. A channel
// may come back null, so its users test it first.
void PhotoPuzzleController::Awake() {
  _OnDragAndDropItem = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropItem");
  _OnToggleDisplayPhotoOnOff = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  _OnLaunchPuzzle = SOManager::Channel<IntGameEvent>("OnLaunchPuzzle");
  _OnLaunchQuiz = SOManager::Channel<IntGameEvent>("OnLaunchQuiz");
  _OnShakeDevice = SOManager::Channel<VoidGameEvent>("OnShakeDevice");
  _OnToggleQuizDamierOnOff = SOManager::Channel<BoolGameEvent>("OnToggleQuizDamierOnOff");
  _OnQuizSucceed = SOManager::Channel<IntGameEvent>("OnQuizSucceed");
  _OnBtCarreDamierClicked = SOManager::Channel<GameObjectGameEvent>("OnBtCarreDamierClicked");
  _OnBtBlink = SOManager::Channel<StringGameEvent>("OnBtBlink");
  _OnBtSunnyClicked = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  On("ChangeEffetAlphaValue", ValueHandler([this](float value) { ChangeEffetAlphaValue(value); }));
  On("HideChiffre", Handler([this] { HideChiffre(); }));
}

void PhotoPuzzleController::OnEnable() {
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->AddListener(this, &PhotoPuzzleController::OnToggleDisplayPhotoOnOff);
  if (_OnLaunchPuzzle) _OnLaunchPuzzle->AddListener(this, &PhotoPuzzleController::OnLaunchPuzzle);
  if (_OnShakeDevice) _OnShakeDevice->AddListener(this, &PhotoPuzzleController::OnShakeDevice);
  if (_OnQuizSucceed) _OnQuizSucceed->AddListener(this, &PhotoPuzzleController::OnQuizSucceed);
  if (_OnBtCarreDamierClicked)
    _OnBtCarreDamierClicked->AddListener(this, &PhotoPuzzleController::OnBtCarreDamierClicked);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->AddListener(this, &PhotoPuzzleController::OnBtSunnyClicked);
  if (_OnDragAndDropItem) _OnDragAndDropItem->AddListener(this, &PhotoPuzzleController::OnDragAndDropItem);
  // The token returned by Add is what OnDisable needs to remove the handler. The flag records that
  // there is one, since the touch input may be absent here.
  if (plat::TouchInput* touch = plat::TouchInput::Current()) {
    _tapHandler = touch->fingerTap.Add(this, [this](const plat::Finger& f) { HandleFingerTap(f); });
    _isTapSubscribed = true;
  }
}

void PhotoPuzzleController::OnDisable() {
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->RemoveListener(this, &PhotoPuzzleController::OnToggleDisplayPhotoOnOff);
  if (_OnLaunchPuzzle) _OnLaunchPuzzle->RemoveListener(this, &PhotoPuzzleController::OnLaunchPuzzle);
  if (_OnShakeDevice) _OnShakeDevice->RemoveListener(this, &PhotoPuzzleController::OnShakeDevice);
  if (_OnQuizSucceed) _OnQuizSucceed->RemoveListener(this, &PhotoPuzzleController::OnQuizSucceed);
  if (_OnBtCarreDamierClicked)
    _OnBtCarreDamierClicked->RemoveListener(this, &PhotoPuzzleController::OnBtCarreDamierClicked);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->RemoveListener(this, &PhotoPuzzleController::OnBtSunnyClicked);
  if (_OnDragAndDropItem) _OnDragAndDropItem->RemoveListener(this, &PhotoPuzzleController::OnDragAndDropItem);
  if (_isTapSubscribed) {
    // The touch input is looked up again rather than remembered, as it may be gone by the time
    // this component is disabled.
    if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->fingerTap.Remove(_tapHandler);
    _isTapSubscribed = false;
  }
}

// The viewer starts closed. Going through Hide also switches off the number and the particles,
// which BuildGameViewer leaves on.
void PhotoPuzzleController::Start() { Hide(); }

void PhotoPuzzleController::OnDestroy() { ReleaseHandles(); }

// The canvas being enabled is the one mark of an open viewer; the object itself stays active, so
// the channels are still heard while it is closed.
bool PhotoPuzzleController::IsShown() const { return _canvas != nullptr && _canvas->Enabled(); }

plat::Object* PhotoPuzzleController::CurrentPuzzle() const {
  plat::Object* root = _currentPuzzleGO.Get();
  // A root already marked for destruction counts as no jigsaw, so late drag events do not touch
  // its pieces.
  return root != nullptr && !root->IsPendingDestroy() ? root : nullptr;
}

std::vector<Piece*> PhotoPuzzleController::Pieces() const {
  std::vector<Piece*> pieces;
  if (CurrentPuzzle() == nullptr) return pieces;
  // The references may have outlived their pieces, so dead ones are left out and the result can be
  // shorter than _arrPieces.
  for (const plat::Ref<Piece>& ref : _arrPieces)
    if (Piece* piece = ref.Get()) pieces.push_back(piece);
  return pieces;
}

// ---- closing -----------------------------------------------------------------------------

void PhotoPuzzleController::BtQuitClicked() {
  StopSunnyAide();
  // Closing goes through the channel rather than straight to Hide, so other listeners hear of it
  // too. This component receives its own null and hides then.
  if (_OnToggleDisplayPhotoOnOff) _OnToggleDisplayPhotoOnOff->Raise(nullptr);
}

// Silences the guide and ends the help routine. Both are needed: stopping only the speech would
// let the routine go on to its next line, and stopping only the routine would leave the current
// line playing.
void PhotoPuzzleController::StopSunnyAide() {
  if (_tutoCoroutine.IsRunning()) StopRoutine(_tutoCoroutine);
  _tutoCoroutine = plat::RoutineHandle();
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
}

void PhotoPuzzleController::Hide() {
  if (_canvas != nullptr) _canvas->SetEnabled(false);
  SetActive(_canvasChiffre, false);
  SetActive(_effetParticules, false);
  DestroyPuzzle();
  // The guide goes quiet with its viewer, however the viewer is closed.
  StopSunnyAide();
  _currentPhoto.reset();
  _photoSprite.reset();
  _nbShake = 0;
  _canShake = false;
  // A jigsaw left unfinished ends with its viewer: the guide answers taps again next time.
  _isPuzzleEncours = false;
  if (_OnToggleQuizDamierOnOff) _OnToggleQuizDamierOnOff->Raise(false);
  // Ends what is still waiting, such as a picture load, the applause or the count before a jigsaw.
  // Left running, these would go on to change a closed viewer. The picture handle is released
  // after that, once no routine here is waiting on it.
  StopAllRoutines();
  ReleaseHandles();
}

void PhotoPuzzleController::ReleaseHandles() {
  // The IsReleased test and the reset keep one load from being released twice, as Hide,
  // DisplayPhoto and OnDestroy all come here.
  if (_quizPictureHandle && !_quizPictureHandle->IsReleased()) plat::Assets::Release(_quizPictureHandle);
  _quizPictureHandle.reset();
}

void PhotoPuzzleController::DestroyPuzzle() {
  // The pieces live under the root and go with it. The references are cleared at once, so
  // CurrentPuzzle gives null straight away and a new jigsaw starts with an empty list.
  if (plat::Object* root = _currentPuzzleGO.Get()) plat::Object::Destroy(root);
  _currentPuzzleGO = plat::ObjectRef();
  _arrPieces.clear();
  _currentPieceGO = plat::ObjectRef();
}

// ---- opening -----------------------------------------------------------------------------

void PhotoPuzzleController::OnToggleDisplayPhotoOnOff(std::shared_ptr<SavePhoto> photo) {
  if (!photo) {
    Hide();
    return;
  }
  // A photo arriving over an open viewer replaces the last one with all it left behind.
  if (IsShown()) Hide();
  GameStateManager* state = GameStateManager::Instance();
  const auto world = state != nullptr ? state->currentWorldMenuDefinition() : nullptr;
  _currentGameWorldID = world ? world->gameWorldID : GameWorldID::None;
  _currentPhoto = std::move(photo);
  _isAlbumPhotoEncours = state != nullptr && state->currentState == CurrentGameState::AlbumPhoto;
  _isQuizEnded = false;
  _isPhotoQuiz = _currentPhoto->type == SavePhotoType::Quiz;

  AudioManager::StopAllSoundsByMixer(AudioManagerMixerGroup::Other, false);

  // The jigsaw needs the right moment as well as the world's unlock: a step after Night, the
  // album, or free play. Without a game state it stays locked.
  const bool isPuzzleTime =
      state != nullptr && (state->currentGameStep > CurrentGameStep::Night || _isAlbumPhotoEncours ||
                           state->currentState == CurrentGameState::JeuLibre);
  PreferencesManager* prefs = PreferencesManager::Instance();
  _isPuzzleUnlocked = isPuzzleTime && prefs != nullptr && prefs->GetIsPuzzleUnlockedForWorld(_currentGameWorldID);

  // The last fade switched the white cover off, so it is put back here. It hides the picture until
  // DisplayPhoto has loaded the new one and starts the fade.
  if (_effetBlanc != nullptr) _effetBlanc->GetObject().SetActive(true);
  if (_canvas != nullptr) _canvas->SetEnabled(true);

  // Only a quiz photo outside the album brings up the board; from the album it is shown like an
  // ordinary photo. The launch is raised before DisplayPhoto starts, which asks the QuizManager
  // for the photo number.
  if (_isPhotoQuiz && !_isAlbumPhotoEncours) {
    if (_OnToggleQuizDamierOnOff) _OnToggleQuizDamierOnOff->Raise(true);
    if (_OnLaunchQuiz) _OnLaunchQuiz->Raise(static_cast<int>(_currentPhoto->mainCible));
  }
  _currentTarget = _currentPhoto->mainCible;
  StartRoutine(DisplayPhoto());
}

void PhotoPuzzleController::ShowPhoto(bool isShown) {
  if (_imgPhoto != nullptr) _imgPhoto->GetObject().SetActive(isShown);
  SetActive(_ombreGO, isShown);
}

// Loads the picture, fades the white cover away and starts the help. A quiz picture is an asset
// read by key, while other photos are loaded by AlbumPhotoUtils. If loading fails, the viewer
// still opens with a plain panel, and the null _photoSprite later keeps OnStartPuzzle from cutting
// it.
plat::Routine PhotoPuzzleController::DisplayPhoto() {
  ShowPhoto(true);
  std::shared_ptr<SavePhoto> photo = _currentPhoto;
  std::shared_ptr<plat::Texture> texture;
  if (_isPhotoQuiz) {
    int n = 0;
    if (_isAlbumPhotoEncours)
      n = photo->externalPhotoID;
    else if (QuizManager* quiz = QuizManager::Instance())
      n = quiz->GetQuizPhotoID();
    _currentQuizPhotoID = n;
    const std::string key = std::string(ToString(_currentGameWorldID)) + "_photoQuiz" + std::to_string(n) + "_jpg";
    // An earlier load is released before its handle is overwritten, since the handle is the only
    // way to give it back.
    ReleaseHandles();
    _quizPictureHandle = plat::Assets::LoadBytesAsync(key);
    // The local copy keeps the operation alive over the wait, even if the member is reset
    // meanwhile.
    std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> load = _quizPictureHandle;
    co_await load;
    if (load->Succeeded() && load->Result()) {
      const plat::Image image = plat::ImageFile::Decode(load->Result()->Bytes());
      if (!image.Empty()) texture = std::make_shared<plat::Texture>(image, plat::FilterMode::Bilinear, key);
    }
    if (!texture) plat::Log::Error("Attention: PhotoPuzzleController: image du quiz illisible : " + key);
  } else {
    AlbumPhotoUtils::GetPhotoUrl(photo->id, true);
    texture = AlbumPhotoUtils::LoadPhotoAsTexture(photo->id, false);
  }

  _photoSprite =
      texture ? plat::Sprite::FromTexture(texture, {0.0f, 0.0f}, kPhotoPixelsPerUnit, texture->Name()) : nullptr;
  if (_imgPhoto != nullptr) {
    _imgPhoto->sprite = _photoSprite;
    _imgPhoto->color = _photoSprite ? plat::Color{1, 1, 1, 1} : kMissingPhotoColor;
  }
  // The tween runs on the cover but calls back on this object, where Awake registered the handler.
  if (_effetBlanc != nullptr)
    plat::Tweener::ValueTo(&_effetBlanc->GetObject(), plat::TweenArgs{{"from", 1.0f},
                                                                      {"to", 0.0f},
                                                                      {"time", kFlashSeconds},
                                                                      {"easetype", "easeOutQuad"},
                                                                      {"onupdate", "ChangeEffetAlphaValue"},
                                                                      {"onupdatetarget", &GetObject()}});

  // During a live quiz neither shaking nor a comment is prepared yet: EndQuiz does that once the
  // quiz is won.
  if (!_isPhotoQuiz || _isAlbumPhotoEncours) {
    if (_isPuzzleUnlocked) ResetShake();
    InitComment();
  }

  // The help's wait belongs to it: a square tapped meanwhile (the quiz's question begins) stops
  // it before it speaks.
  _tutoCoroutine = StartRoutine(SunnyAideAfterDelay());
}

plat::Routine PhotoPuzzleController::SunnyAideAfterDelay() {
  plat::WaitForSeconds delay(kHelpDelaySeconds);
  co_await delay;
  // The help is awaited inside this routine, so the single handle in _tutoCoroutine covers both
  // the wait and the speech.
  plat::Routine aide = SunnyAide();
  co_await std::move(aide);
}

void PhotoPuzzleController::ChangeEffetAlphaValue(float value) {
  // Clamped while still an int, because a value outside 0 to 255 would wrap in the 8-bit field. A
  // value of 0.5 gives 127.
  _colorEffetBlanc.a = static_cast<std::uint8_t>(std::clamp(static_cast<int>(value * 255.0f), 0, 255));
  if (value == 0.0f) {
    if (_effetBlanc != nullptr) _effetBlanc->GetObject().SetActive(false);
    // At the end of the fade the cover goes inactive and its colour returns to opaque, so the next
    // opening starts from full white.
    _colorEffetBlanc.a = 255;
  }
  if (_effetBlanc != nullptr) _effetBlanc->color = plat::ToColor(_colorEffetBlanc);
}

// ---- comments and help -------------------------------------------------------------------

void PhotoPuzzleController::InitComment() {
  if (_currentTarget == CibleDefinitionID::None) {
    _currentComment = 0;
    return;
  }
  PreferencesManager* prefs = PreferencesManager::Instance();
  int k = prefs != nullptr ? std::max(prefs->GetUnlockedCommentsForCible(_currentTarget), 0) : 0;
  if (!_isAlbumPhotoEncours) ++k;
  int nbInfos = 0;
  if (TargetManager* targets = TargetManager::Instance())
    if (CibleDefinitionRef def = targets->GetByID(_currentTarget)) nbInfos = std::max(def->nbInfos, 0);
  if (k == 0) {
    // Seen in the album before any comment was unlocked: nothing to say.
    _currentComment = 0;
  } else if (k <= nbInfos) {
    _currentComment = k;
    if (prefs != nullptr) prefs->AddUnlockedComments(_currentTarget, k);
  } else {
    // Every comment is unlocked: one of them at random, never one the target does not have.
    const int last = std::min(k - 1, nbInfos);
    _currentComment = last >= 1 ? plat::Random::Range(1, last + 1) : 0;
  }
}

plat::RoutineHandle PhotoPuzzleController::Say(const std::string& key) {
  if (_sunnyController == nullptr) return {};
  return _sunnyController->AddSpeech(key, std::string(), SunnyBullePosition::Right, true, true, true);
}

plat::RoutineHandle PhotoPuzzleController::Say(const std::string& key, const BulleSprites& pictures, bool isLoop,
                                               bool isBulleDisparaitApresSon) {
  if (_sunnyController == nullptr) return {};
  // The two flags change order on the way: the bubble one follows the position, while the loop one
  // goes last.
  return _sunnyController->AddSpeech(key, pictures, SunnyBullePosition::Right, isBulleDisparaitApresSon, true, true,
                                     1.0f, isLoop);
}

// Speaks the help line by line, each wait letting a line finish before the next. A live quiz gets
// its two instructions and stops there; a won one gets the comment, the album, the jigsaw and the
// way out. Other photos get the comment, then the jigsaw help if it is unlocked or the album line
// if not.
plat::Routine PhotoPuzzleController::SunnyAide() {
  if (_isPhotoQuiz && !_isAlbumPhotoEncours) {
    if (!_isQuizEnded) {
      plat::RoutineHandle quiz = Say("quiz2");
      co_await quiz;
      plat::RoutineHandle square = Say("touchecase");
      co_await square;
      co_return;
    }
    InitComment();
    if (_sunnyController != nullptr && _currentComment > 0) {
      plat::RoutineHandle comment = _sunnyController->AddSpeechCommentaire(_currentTarget, _currentComment);
      co_await comment;
    }
    plat::RoutineHandle album = Say("aidephoto4", _arrSpritesForAlbum);
    co_await album;
    plat::RoutineHandle puzzle = Say("aidepuzzle1", _arrSpritesForPuzzle);
    co_await puzzle;
    // The text is the name BuildGameViewer gives the close button, which carries a BlinkOnEvent.
    // It is raised before the line so that the two go together.
    if (_OnBtBlink) _OnBtBlink->Raise(std::string("BtQuitterQuiz"));
    plat::RoutineHandle quit = Say("aidephoto5");
    co_await quit;
    co_return;
  }

  if (_sunnyController != nullptr && _currentTarget != CibleDefinitionID::None && _currentComment > 0) {
    plat::RoutineHandle comment = _sunnyController->AddSpeechCommentaire(_currentTarget, _currentComment);
    co_await comment;
  }
  if (_isPuzzleUnlocked) {
    plat::RoutineHandle shake = Say("aidepuzzle1", _arrSpritesForPuzzle);
    co_await shake;
    plat::WaitForSeconds pause(kHelpPauseSeconds);
    co_await pause;
    plat::RoutineHandle touch = Say("aidepuzzle3", _arrSpritesForPuzzleTouch);
    co_await touch;
  } else {
    plat::RoutineHandle album = Say("aidephoto4", _arrSpritesForAlbum);
    co_await album;
  }
  if (_isSunnyAideFirstTime && !_isAlbumPhotoEncours) {
    if (_OnBtBlink) _OnBtBlink->Raise(std::string("BtQuitterQuiz"));
    plat::RoutineHandle quit = Say("aidephoto5");
    co_await quit;
    // Cleared only once the line has ended, so a help cut short before this explains the close
    // button again next time.
    _isSunnyAideFirstTime = false;
  }
}

void PhotoPuzzleController::OnBtSunnyClicked(plat::ObjectRef go) {
  // The channel carries the object that was tapped, so taps on another guide are ignored here.
  // During a jigsaw this guide does not answer either; otherwise the help starts again from its
  // first line.
  if (_sunnyController == nullptr || go.Get() != &_sunnyController->GetObject() || _isPuzzleEncours) return;
  StopSunnyAide();
  _tutoCoroutine = StartRoutine(SunnyAide());
}

void PhotoPuzzleController::OnBtCarreDamierClicked(plat::ObjectRef) { StopSunnyAide(); }

// ---- the won quiz ------------------------------------------------------------------------

void PhotoPuzzleController::OnQuizSucceed(int) {
  // Only the quiz of the quiz photo shown here enters the album.
  if (!IsShown() || !_currentPhoto || !_isPhotoQuiz || _isQuizEnded) return;
  StartRoutine(EndQuiz());
}

plat::Routine PhotoPuzzleController::EndQuiz() {
  // From here on OnQuizSucceed turns away further wins for this photo, and SunnyAide takes its
  // path for a finished quiz.
  _isQuizEnded = true;
  InitComment();
  if (PreferencesManager* prefs = PreferencesManager::Instance())
    prefs->AddPhotoQuiz(_currentTarget, _currentQuizPhotoID, _currentGameWorldID);
  if (GameStateManager* state = GameStateManager::Instance()) state->isPremierQuizFait = true;
  plat::RoutineHandle applause =
      AudioManager::PlaySound(_applauseSon, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  // The applause is heard out before shaking comes on and the guide speaks. Shaking is switched on
  // here whatever _isPuzzleUnlocked says.
  co_await applause;
  ResetShake();
  _tutoCoroutine = StartRoutine(SunnyAide());
}

// ---- shaking -----------------------------------------------------------------------------

void PhotoPuzzleController::ResetShake() {
  _canShake = true;
  _timer = 0;
  _nbShake = 0;
}

void PhotoPuzzleController::HandleFingerTap(const plat::Finger&) {
  // Taps count only while shaking is on; every switch-on starts the total from 0.
  if (!_canShake) return;
  // A tap adds to the total at once and marks the window as a finger's, so that Update does not
  // add its own point for it.
  _nbShake += kShakePerTap;
  _isShaking = true;
  _isShakingByFinger = true;
}

void PhotoPuzzleController::OnShakeDevice() {
  if (!_canShake) return;
  // Only a flag is set: however many shake events arrive within one window, Update counts them as
  // one point.
  _isShaking = true;
  _isShakingByFinger = false;
}

// Works in windows of kShakeWindowSeconds. A window with device shaking adds 1, one with taps just
// keeps the count open, and the first quiet one ends it. Shaking through three windows and then
// stopping gives a total of 3, hence 6 pieces.
void PhotoPuzzleController::Update() {
  if (!_canShake) return;
  _timer += static_cast<float>(plat::Time::DeltaTime());
  if (_timer < kShakeWindowSeconds) return;
  if (_isShaking && !_isShakingByFinger)
    _nbShake += 1.0f;
  else if (!_isShaking && _nbShake > 0)
    CreatePuzzleFromShake(_nbShake);
  _timer = 0;
  _isShaking = false;
}

void PhotoPuzzleController::CreatePuzzleFromShake(float total) {
  const int count = PieceCountForShake(total);
  // The total is spent even when it is too small: a single point launches nothing and the next
  // attempt starts from 0.
  _nbShake = 0;
  if (count > 0 && _OnLaunchPuzzle) _OnLaunchPuzzle->Raise(count);
}

// ---- the jigsaw --------------------------------------------------------------------------

void PhotoPuzzleController::OnLaunchPuzzle(int nbPieces) {
  // A new start replaces one still counting, so only one jigsaw is ever laid out.
  if (_puzzleCoroutine.IsRunning()) StopRoutine(_puzzleCoroutine);
  _puzzleCoroutine = StartRoutine(OnStartPuzzle(nbPieces));
}

void PhotoPuzzleController::HideChiffre() {
  SetActive(_canvasChiffre, false);
  SetActive(_effetParticules, false);
}

plat::Routine PhotoPuzzleController::OnStartPuzzle(int n) {
  // Hide drops the sprite, so a launch while the viewer is closed ends here, as does one whose
  // photo failed to load. Nothing has been changed by then.
  if (!_photoSprite) {
    plat::Log::Warning("Attention: PhotoPuzzleController: pas de photo à découper, pas de puzzle");
    co_return;
  }
  StopSunnyAide();
  _isPuzzleEncours = true;
  // Shaking is off during the count, so the child cannot launch another jigsaw by shaking before
  // the pieces are out.
  _canShake = false;
  DestroyPuzzle();
  // From here n is a size that has a layout, and the number shown, the voice key and the layout
  // name follow it. A request for 7 shows 12 and asks for the voice "12pieces".
  n = LayoutCount(n);

  ShowPhoto(true);
  if (_txtChiffre != nullptr) _txtChiffre->text = std::to_string(n);
  SetActive(_canvasChiffre, true);
  SetActive(_effetParticules, true);
  // The number shrinks from its "scale" start of 2 to its normal size, and HideChiffre then takes
  // it and the particles away.
  if (_txtChiffre != nullptr)
    plat::Tweener::ScaleFrom(&_txtChiffre->GetObject(), plat::TweenArgs{{"scale", plat::Vector3{2, 2, 2}},
                                                                        {"space", "self"},
                                                                        {"time", static_cast<float>(kCountSeconds)},
                                                                        {"easetype", "easeOutElastic"},
                                                                        {"name", "NbPieces"},
                                                                        {"oncomplete", "HideChiffre"},
                                                                        {"oncompletetarget", &GetObject()}});
  AudioManager::PlaySound(_effetSon, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  AudioManager::PlayAddressableVoiceFromString(std::to_string(n) + "pieces", true);

  plat::WaitForSeconds count(kCountSeconds);
  co_await count;

  const std::string name = PuzzleLayouts::NameOf(n);
  plat::Object* root = plat::Resources::Has(name) ? plat::Resources::Instantiate(name, &GetObject()) : nullptr;
  if (root == nullptr) {
    // Without its layout the photo stays whole and the child can shake again.
    plat::Log::Error("Attention: PhotoPuzzleController: modèle de puzzle introuvable : " + name);
    _isPuzzleEncours = false;
    ResetShake();
    co_return;
  }
  // The whole photo gives way to the pieces only once the layout exists, so a missing layout does
  // not leave the viewer empty.
  ShowPhoto(false);
  root->GetTransform().SetLocalPosition({0, 0, 0});
  root->GetTransform().SetLocalRotation(0);
  _currentPuzzleGO = root->GetRef();
  for (Piece* piece : root->GetComponentsInChildren<Piece>()) _arrPieces.push_back(piece->RefAs<Piece>());

  // The screen is applied first so that the size read next is up to date. A canvas 1920 wide
  // leaves w at 1900 and x between -950 and 950. The floor of 0 keeps the range from turning round
  // on a very small canvas.
  if (_canvas != nullptr) _canvas->ApplyScreen();
  const plat::Vector2 canvasSize =
      _canvas != nullptr ? _canvas->Rect().Size() : plat::Vector2{kPhotoWidth, kPhotoHeight};
  const float w = std::max(canvasSize.x - kScatterMargin, 0.0f);
  const float h = std::max(canvasSize.y - kScatterMargin, 0.0f);
  for (const plat::Ref<Piece>& ref : _arrPieces) {
    Piece* piece = ref.Get();
    if (piece == nullptr) continue;
    piece->InitPiece(_photoSprite);
    const float x = plat::Random::Range(-w * 0.5f, w * 0.5f);
    const float y = plat::Random::Range(-h * 0.5f, h * 0.5f);
    // The target is local to the piece's parent, so the scatter is centred on the layout, which
    // was put at the viewer's origin above.
    plat::Tweener::MoveTo(&piece->GetObject(), plat::TweenArgs{{"position", plat::Vector3{x, y, 0}},
                                                               {"islocal", true},
                                                               {"time", kScatterSeconds},
                                                               {"easetype", "easeOutQuad"}});
  }

  plat::WaitForSeconds settle(kScatterSettleSeconds);
  co_await settle;
  // Half a second into the one-second scatter, shaking counts again, so the child can ask for
  // another number of pieces without finishing this jigsaw.
  ResetShake();
}

// One event serves both ends of a drag: dragGO is set when a piece is picked up and null when it
// is let go. Picking up hides the other pieces that are not yet home. Letting go shows them again
// and counts those at home.
void PhotoPuzzleController::OnDragAndDropItem(std::shared_ptr<DragAndDropItem> item) {
  if (!item || !IsShown() || CurrentPuzzle() == nullptr) return;
  const std::vector<Piece*> pieces = Pieces();
  plat::Object* dragged = item->dragGO.Get();
  int nbHome = 0;
  if (dragged != nullptr) {
    for (Piece* piece : pieces)
      if (&piece->GetObject() != dragged && !piece->isPieceBonnePlace()) piece->ChangeAlpha(0);
  } else {
    // The drop event does not say which piece it was, so the one remembered from the event before
    // is used. That is why _currentPieceGO is updated only further down.
    plat::Object* last = _currentPieceGO.Get();
    Piece* lastPiece = last != nullptr ? last->GetComponent<Piece>() : nullptr;
    if (lastPiece != nullptr && lastPiece->isPieceBonnePlace())
      AudioManager::PlaySound(_pieceSon, nullptr, AudioProperties(kPieceSoundVolume, 1.0f, 0.0f), false,
                              AudioManagerMixerGroup::Other);
    for (Piece* piece : pieces) {
      piece->ChangeAlpha(1);
      if (piece->isPieceBonnePlace()) ++nbHome;
    }
  }
  _currentPieceGO = item->dragGO;
  // The test for an empty list matters, as 0 at home out of 0 would otherwise count as finished.
  // FinPuzzle destroys the jigsaw, after which later drag events are turned away at the top.
  if (dragged == nullptr && !pieces.empty() && nbHome == static_cast<int>(pieces.size())) StartRoutine(FinPuzzle());
}

plat::Routine PhotoPuzzleController::FinPuzzle() {
  if (GameStateManager* state = GameStateManager::Instance()) state->isPremierPuzzleFait = true;
  // The whole photo comes back before the pieces are removed, so the picture is not missing in
  // between.
  ShowPhoto(true);
  DestroyPuzzle();
  plat::RoutineHandle bravo = Say("bravo1");
  co_await bravo;
  // The advice to play again is given once per viewer component. The flag is set after the last
  // line, so closing the viewer midway leaves it to be given again.
  if (!_isAidePuzzleTermine) {
    plat::RoutineHandle again = Say("aidepuzzle2", _arrSpritesForPuzzlePlus, true, false);
    co_await again;
    plat::RoutineHandle retry = Say("reessaye");
    co_await retry;
    // The "aidepuzzle2" line was asked to loop and to keep its bubble, so it is ended explicitly.
    if (_sunnyController != nullptr) _sunnyController->StopSpeech();
    _isAidePuzzleTermine = true;
  }
  _isPuzzleEncours = false;
}

// ---- the overlay builder -----------------------------------------------------------------

void PhotoPuzzleController::BuildGameViewer(plat::Object* overlay) {
  plat::Canvas* canvas = scene_layout::MakeCanvas(overlay, kViewerCanvasOrder);
  auto image = [](plat::Object* parent, const std::string& name, const std::string& key, plat::Vector2 position,
                  plat::Vector2 size, plat::Color color) {
    plat::Object* o = plat::Object::Create(name, parent);
    auto* i = o->AddComponent<plat::UiImage>();
    i->sprite = key.empty() ? nullptr : scene_layout::Picture(key);
    i->color = color;
    i->raycastTarget = false;
    Place(o, {0.5f, 0.5f}, position, size);
    return i;
  };

  // The backdrop takes the touches that miss the viewer's own buttons and pieces, so nothing of
  // the scene under the viewer is pressed through it.
  plat::UiImage* backdrop = image(overlay, "Fond", "", {0, 0}, {0, 0}, {0.05f, 0.05f, 0.1f, 0.85f});
  plat::RectTransform* backdropRect = Rect(&backdrop->GetObject());
  // Anchors on opposite corners with no size difference stretch the backdrop over the whole
  // canvas, replacing the zero size given at creation.
  backdropRect->SetAnchors({0, 0}, {1, 1});
  backdropRect->SetSizeDelta({0, 0});
  backdropRect->SetAnchoredPosition({0, 0});
  backdrop->raycastTarget = true;

  plat::UiImage* shadow = image(overlay, "OmbrePhoto", "", {24, -24}, {kPhotoWidth, kPhotoHeight}, {0, 0, 0, 0.5f});
  plat::UiImage* photo = image(overlay, "Photo", "", {0, 0}, {kPhotoWidth, kPhotoHeight}, {1, 1, 1, 1});
  // Same place and size as the photo, so the white cover hides exactly the picture while it loads.
  plat::UiImage* flash = image(overlay, "EffetBlanc", "", {0, 0}, {kPhotoWidth, kPhotoHeight}, {1, 1, 1, 1});
  plat::UiImage* particles = image(overlay, "EffetParticules", "fx_sparkles", {0, 0}, {900, 900}, {1, 1, 1, 0.8f});

  plat::Object* countHolder = plat::Object::Create("CanvasChiffre", overlay);
  Place(countHolder, {0.5f, 0.5f}, {0, 0}, {600, 600});
  plat::Object* countObject = plat::Object::Create("TxtChiffre", countHolder);
  Place(countObject, {0.5f, 0.5f}, {0, 0}, {600, 600});
  auto* count = countObject->AddComponent<plat::TextLabel>();
  count->raycastTarget = false;
  count->fontSize = 360;
  count->align = plat::TextAlign::Center;

  // Placed from the top right corner, 140 units in on both axes. The name is the one SunnyAide
  // sends on the blink channel.
  plat::Button* quit =
      scene_layout::MakeButton(overlay, "BtQuitterQuiz", "bt_close", {1, 1}, {-140, -140}, {180, 180});
  quit->GetObject().AddComponent<BlinkOnEvent>();

  // The guide gets an order one above the viewer's canvas, to appear over the photo and the
  // pieces.
  SunnyController* guide =
      GameSceneBuilder::MakeGuide(overlay, "SunnyPhoto", {0, 0}, {300, 260}, kViewerCanvasOrder + 1);

  plat::AudioClipProvider& sounds = plat::Assets::Sounds();
  auto pictures = [](std::initializer_list<const char*> keys) {
    BulleSprites list;
    for (const char* key : keys)
      if (auto sprite = scene_layout::Picture(key)) list.push_back(sprite);
    return list;
  };
  PhotoPuzzleController* controller = overlay->AddComponentWith<PhotoPuzzleController>([&](PhotoPuzzleController& c) {
    c._canvas = canvas;
    c._imgPhoto = photo;
    c._ombreGO = &shadow->GetObject();
    c._effetBlanc = flash;
    c._effetParticules = &particles->GetObject();
    c._canvasChiffre = countHolder;
    c._txtChiffre = count;
    c._effetSon = sounds.Get("sfx_puzzle");
    c._pieceSon = sounds.Get("sfx_piece");
    c._applauseSon = sounds.Get("sfx_applause");
    c._sunnyController = guide;
    c._arrSpritesForPuzzle = pictures({"bt_puzzle"});
    c._arrSpritesForPuzzleTouch = pictures({"bt_puzzle", "bt_star"});
    c._arrSpritesForPuzzlePlus = pictures({"bt_puzzle", "bt_replay"});
    c._arrSpritesForAlbum = pictures({"bt_album_photo"});
  });
  // The click handler holds a reference that can go empty rather than a bare pointer, so a click
  // after the controller is gone does nothing.
  plat::Ref<PhotoPuzzleController> ref = controller->RefAs<PhotoPuzzleController>();
  quit->onClick.Add(controller, [ref] {
    if (PhotoPuzzleController* c = ref.Get()) c->BtQuitClicked();
  });
}
