/*
 * Runs an animal card: a bobbling figure, a spoken name, and a dial whose slots hold name
 * languages, a microphone and facts. _isCarteForAlbum separates two uses: the big card, opened
 * through an event channel, and the album card, filled by InitCarteForAlbum. Opening the big card
 * starts two routines side by side, one loading the figure and one speaking the current slot; a
 * dial turn restarts the speech alone. _currentIndex picks the slot for icons and speech alike,
 * and _isCurrentCibleLoading holds off taps, swipes and shakes until the first speech, or the
 * tutorial after it, has ended.
 */
#include "collection/body_head_controller.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "collection/bobble_head_audio_recorder.h"
#include "common/voice_type.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/game_utils.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/language_flag_collection.h"
#include "frame/core/localization_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/assets/assets.h"
#include "platform/audio/wav_file.h"
#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween_message_target.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "profiles/album_recorded_audio_utils.h"
#include "profiles/preferences_manager.h"

namespace {

// Above the game's interface and its night canvas.
constexpr int kCardSortingOrder = 20;
// Where an album card waits while it is filled, and for how long.
constexpr plat::Vector3 kOutOfView{1000, 1000, 1000};
constexpr double kAlbumPutBackSeconds = 0.1;
// Stands in _voiceEncours for the guide's bravo, whose key it draws itself.
constexpr const char* kBravoVoice = "bravo";

// The guide's announcement of a name language other than the first.
struct Announcement {
  const char* code;
  const char* key;
};
constexpr Announcement kAnnouncements[] = {
    {"zh-Hans", "enchinois"}, {"en", "enanglais"}, {"ko", "encoreen"},      {"es", "enespagnol"},
    {"it", "enitalien"},      {"ru", "enrusse"},   {"fr", "enfrancais"},    {"de", "enallemand"},
    {"pt", "enportugais"},    {"ja", "enjaponais"},
};

// Codes are compared whole, so "zh-Hans" matches but "zh" would not. An unlisted code gives an
// empty key, which Speak treats as nothing to say: the name is then spoken without an
// announcement.
std::string AnnouncementKey(const std::string& code) {
  for (const Announcement& a : kAnnouncements)
    if (code == a.code) return a.key;
  return {};
}

// Accepts null, so callers can switch a part on or off without first testing whether the card has
// it.
void SetActive(plat::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

using scene_layout::Place;
using scene_layout::Rect;

// Builds a centred image that does not catch touches; this is what lets a tap on a dial icon reach
// the dial's button beneath it. An empty key leaves the sprite null, for parts that are plain
// colour or get their picture later.
plat::UiImage* Image(plat::Object* parent, const std::string& name, const std::string& key, plat::Vector2 position,
                     plat::Vector2 size) {
  plat::Object* o = plat::Object::Create(name, parent);
  Place(o, {0.5f, 0.5f}, position, size);
  auto* image = o->AddComponent<plat::UiImage>();
  image->sprite = key.empty() ? nullptr : scene_layout::Picture(key);
  image->raycastTarget = false;
  return image;
}

// May be null; UpdateInfos then falls back to the main menu state and no game step.
GameStateManager* State() { return GameStateManager::Instance(); }

}  // namespace

// ---- hooks ----

void BodyHeadController::Awake() {
  _OnBobbleHeadOpen = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
  _OnBobbleHeadClose = SOManager::Channel<VoidGameEvent>("OnBobbleHeadClose");
  _OnShakeDevice = SOManager::Channel<VoidGameEvent>("OnShakeDevice");
  _languageForInstruction = PreferencesManager::GetLanguageForInstruction(0);
  // Must be taken before InitCarteForAlbum first moves the card away, since PutBackAfter returns
  // the card to this position.
  _backupPosition = GetTransform().Position();
  // The dial's turn calls back by name on the card's object.
  auto* messages = GetObject().GetComponent<plat::TweenMessageTarget>();
  if (messages == nullptr) messages = GetObject().AddComponent<plat::TweenMessageTarget>();
  // The handler holds a reference that yields null once the card is gone, so a turn ending after
  // that does nothing.
  plat::Ref<BodyHeadController> self = RefAs<BodyHeadController>();
  messages->On("MoletteFinRotation", [self] {
    if (BodyHeadController* c = self.Get()) c->MoletteFinRotation();
  });
}

void BodyHeadController::OnEnable() {
  if (_OnBobbleHeadOpen) _OnBobbleHeadOpen->AddListener(this, &BodyHeadController::OnBobbleHeadOpen);
  if (_OnBobbleHeadClose) _OnBobbleHeadClose->AddListener(this, &BodyHeadController::OnBobbleHeadClose);
  if (_OnShakeDevice) _OnShakeDevice->AddListener(this, &BodyHeadController::OnShakeDevice);
  // Album cards hide their dial in InitCarteForAlbum, so they have no use for swipes.
  if (!_isCarteForAlbum) {
    if (plat::TouchInput* input = plat::TouchInput::Current())
      _swipeHandler = input->fingerSwipe.Add(
          this, [this](const plat::Finger& finger, plat::Vector2 delta) { OnFingerSwipe(finger, delta); });
  }
}

void BodyHeadController::OnDisable() {
  if (_OnBobbleHeadOpen) _OnBobbleHeadOpen->RemoveListener(this, &BodyHeadController::OnBobbleHeadOpen);
  if (_OnBobbleHeadClose) _OnBobbleHeadClose->RemoveListener(this, &BodyHeadController::OnBobbleHeadClose);
  if (_OnShakeDevice) _OnShakeDevice->RemoveListener(this, &BodyHeadController::OnShakeDevice);
  // Zero stands for "not subscribed". Resetting it below keeps a second disable from removing the
  // same handler twice, and album cards skip the whole block.
  if (_swipeHandler != 0) {
    if (plat::TouchInput* input = plat::TouchInput::Current()) input->fingerSwipe.Remove(_swipeHandler);
    _swipeHandler = 0;
  }
}

void BodyHeadController::Start() {
  if (_isCarteForAlbum) return;  // the album fills it
  InitLanguagesAndFlags();
  SetActive(_moletteCacheGO, false);
  SetActive(_gameCardGODos, false);
  // The big card starts closed (unless it opened in the frame it started).
  if (!_isActive) Close();
}

void BodyHeadController::Update() {
  if (!_isCurrentCibleLoading) return;
  // The first speech and the tutorial keep the card busy for as long as they speak; the
  // watchdog only counts the time a card stays busy with neither of them running.
  if (_speechRoutine.IsRunning() || _tutoRoutine.IsRunning()) {
    // Speaking restarts the count from zero, so the limit applies to one unbroken silent stretch
    // and not to the total time the card has been busy.
    _startTime = 0.0f;
    return;
  }
  _startTime += static_cast<float>(plat::Time::DeltaTime());
  if (_startTime > _maxTimeToClose) {
    _isCurrentCibleLoading = false;
    _startTime = 0.0f;
    plat::Log::Warning("<color=red>Bug bobblehead locké</color>");
  }
}

// ---- channels ----

void BodyHeadController::OnBobbleHeadOpen(std::shared_ptr<CibleDefinition> cibleDefinition) {
  // An album card does not open here. It just notes that the big card is showing, which makes its
  // OnShakeDevice ignore shakes until the close event arrives.
  if (_isCarteForAlbum) {
    _isOtherBobbleHeadOpen = true;
    return;
  }
  if (!cibleDefinition) {
    plat::Log::Warning("Remarque: carte ouverte sans définition de cible, ignorée");
    return;
  }
  // A request that arrives while the card is busy is dropped, not queued. Once the first speech is
  // over, a request for another animal replaces the present one: StartLoadBobbleHead destroys the
  // old figure and StartSpeech stops the old speech.
  if (_isCurrentCibleLoading) return;
  _isCurrentCibleLoading = true;
  _isActive = true;
  _startTime = 0.0f;
  // The event can come before Start has built the dial, and both _startIndex and the slot count
  // are needed below.
  if (_listeLangues.empty()) InitLanguagesAndFlags();

  _currentCibleDefinition = std::move(cibleDefinition);
  const CibleDefinitionID id = _currentCibleDefinition->id;
  _currentIndex = _startIndex;
  // An existing recording opens the card one slot further on, at the microphone. With two name
  // languages, _startIndex is 1 and the card opens at slot 2.
  if (!AlbumRecordedAudioUtils::GetRecordedAudioUrl(id, true).empty()) ++_currentIndex;

  PreferencesManager* store = PreferencesManager::Instance();
  // The animal now counts as found in the card album.
  if (store != nullptr) store->AddUnlockedTarget(id);
  _unlockComments = store != nullptr ? store->GetUnlockedCommentsForCible(id) : 0;
  // The definition's count is clamped to the comment slots the dial really has, so that
  // _maxIndexMolette cannot point past the end of _moletteFlags.
  const int32_t nbInfos = std::clamp<int32_t>(_currentCibleDefinition->nbInfos, 0, kCommentSlots);
  // Index of the last slot the child can reach. The dial holds n languages, one microphone and
  // kCommentSlots facts, so this comes to n + nbInfos. With 2 languages and 2 facts it is 4: slots
  // 0 and 1 are names, 2 is the microphone, 3 and 4 are the facts. With no facts it is 2, the
  // microphone.
  _maxIndexMolette = static_cast<int32_t>(_moletteFlags.size()) + nbInfos - (kCommentSlots + 1);

  // The face shows at once, edge-on until its figure has loaded and it turns in.
  if (_gameCardGO != nullptr) {
    _gameCardGO->SetActive(true);
    _gameCardGO->GetTransform().SetLocalScale({0, 1, 1});
  }
  // Needs _currentIndex, _maxIndexMolette and _unlockComments, so it comes after all three are
  // set. The load and the speech then run at the same time; neither waits for the other.
  UpdateMolette();
  StartLoadBobbleHead(true);
  StartSpeech(true, false);
}

void BodyHeadController::OnBobbleHeadClose() {
  _isOtherBobbleHeadOpen = false;
  if (!_isCarteForAlbum) _isActive = false;
}

void BodyHeadController::OnShakeDevice() {
  // The first test concerns album cards alone, as OnBobbleHeadOpen sets that flag in its album
  // branch and nowhere else.
  if (_isOtherBobbleHeadOpen || !_isActive) return;
  if (_headGO != nullptr) plat::Tweener::StopByName(_headGO, "ShakeHead");
  StopRoutine(_shakeRoutine);
  // Stopping the shake routine does not silence a sound it had begun. _soundEncours still holds
  // that sound's key at this point, and StopAnimalSound uses it to end the sound.
  StopAnimalSound();
  _shakeRoutine = StartRoutine(DelayedShake());
}

// Wobbles the head and then plays the animal's sound. OnShakeDevice stops the previous run first,
// so repeated shakes restart the effect instead of piling up.
plat::Routine BodyHeadController::DelayedShake() {
  if (_isCurrentCibleLoading) co_return;
  if (_isCarteForAlbum) {
    // The figures of a page wobble out of step.
    const float delay = plat::Random::Range(0.0f, 0.5f);
    co_await plat::WaitForSeconds(delay);
  }
  co_await plat::WaitForEndOfFrame();
  // A wobble cut short can leave the head tilted. Starting again from the rest angle keeps the
  // tilt from adding up over several shakes.
  if (_headGO != nullptr) _headGO->GetTransform().SetLocalRotation(_headRestRotation);
  ShakeHead(plat::Random::Range(10.0f, 40.0f));
  plat::Routine step1 = PlayAnimalSound();
  co_await std::move(step1);
}

// ---- bound to the scene ----

void BodyHeadController::OnFingerSwipe(const plat::Finger& finger, plat::Vector2 delta) {
  // Swipes are heard from the whole screen, so those made while the card is closed or the dial
  // hidden are filtered out here.
  if (!IsOpen() || _moletteGO == nullptr || !_moletteGO->ActiveInHierarchy()) return;
  plat::RectTransform* rect = _moletteGO->GetComponent<plat::RectTransform>();
  if (rect == nullptr) return;
  rect->Sync();
  // The starting point decides: a swipe that begins on the dial counts even if the finger leaves
  // it, and one that merely crosses the dial does not.
  if (!rect->ContainsWorldPoint(finger.startScreenPosition)) return;
  const plat::SwipeDirection direction = plat::DirectionOf(delta);
  if (direction == plat::SwipeDirection::Up) OnSwipeUp(finger);
  if (direction == plat::SwipeDirection::Down) OnSwipeDown(finger);
}

// A hidden panel counts as not recording, whatever its recorder's flag says.
bool BodyHeadController::IsRecorderRecording() const {
  if (_AudioRecorderGO == nullptr || !_AudioRecorderGO->ActiveInHierarchy()) return false;
  const auto* recorder = _AudioRecorderGO->GetComponent<BobbleHeadAudioRecorder>();
  return recorder != nullptr && recorder->_isRecording;
}

// Speech after a dial turn is deliberately absent from this test: MoletteRotation cuts it off, so
// the child can move on without hearing it out. The first speech does block swipes, through
// _isCurrentCibleLoading.
bool BodyHeadController::IsSwipeRefused() const {
  return _isMoletteAnimEncours || _isCurrentCibleLoading || IsRecorderRecording();
}

void BodyHeadController::OnSwipeUp(const plat::Finger&) {
  // Up moves towards the microphone and the facts, down towards the other languages. Both
  // directions stop at their end; the dial does not wrap round.
  if (_currentIndex >= _maxIndexMolette || IsSwipeRefused()) return;
  MoletteRotation(+1);
}

void BodyHeadController::OnSwipeDown(const plat::Finger&) {
  if (_currentIndex <= 0 || IsSwipeRefused()) return;
  MoletteRotation(-1);
}

// Says the current slot again. Unlike a swipe, a tap does not interrupt: it is ignored while the
// slot is still being spoken. The repeat flag leaves out the language announcement.
void BodyHeadController::TouchMolette() {
  if (_isMoletteAnimEncours || _isCurrentCibleLoading || _speechRoutine.IsRunning() || !_currentCibleDefinition)
    return;
  StartSpeech(false, true);
}

void BodyHeadController::ClickToClose() {
  if (!IsOpen()) return;  // a second tap on the closing card
  if (IsRecorderRecording() || _isCurrentCibleLoading) return;
  // Raised before Close, so listeners hear of it while the animal's definition is still set. This
  // card listens too, and its own handler clears _isActive.
  if (_OnBobbleHeadClose) _OnBobbleHeadClose->Raise();
  Close();
}

// Brings the card back to rest from whatever stage it had reached, so each part is stopped or
// reset whether or not it was running. Start also uses it to put the big card in its closed state.
void BodyHeadController::Close() {
  ++_loadGeneration;  // a figure still loading is dropped when it arrives
  StopRoutine(_loadRoutine);
  StopRoutine(_tutoRoutine);
  StopRoutine(_speechRoutine);
  // Stopping the speech routine leaves _voiceEncours as it was, so a non-empty value here means
  // the guide was cut off mid-phrase and has to be silenced separately.
  if (!_voiceEncours.empty()) {
    StopGuide();
    _voiceEncours.clear();
  }
  StopRoutine(_shakeRoutine);
  StopAnimalSound();
  if (_gameCardGO != nullptr) plat::Tweener::StopByName(_gameCardGO, "AnimCard");
  if (_headGO != nullptr) plat::Tweener::StopByName(_headGO, "ShakeHead");
  DestroyFigure();
  // The stopped wobble may have left the head tilted, and ChangePivotPoint has moved it for the
  // last animal. Both are undone before another figure goes in.
  if (_headGO != nullptr) {
    _headGO->GetTransform().SetLocalRotation(_headRestRotation);
    _headGO->GetTransform().SetLocalPosition(_headRestPosition);
  }
  if (_gameCardGO != nullptr) {
    _gameCardGO->GetTransform().SetLocalRotation(0.0f);
    _gameCardGO->GetTransform().SetLocalScale({1, 1, 1});
  }
  // Cleared by hand because PutMoletteAtRest below stops the turn whose end would have cleared it;
  // left set, it would refuse later swipes.
  _isMoletteAnimEncours = false;
  _isCurrentCibleLoading = false;
  PutMoletteAtRest();
  // An album card keeps its animal and its active state, and loses just the figure and the panel.
  // The big card forgets its animal and hides.
  if (!_isCarteForAlbum) {
    if (_canvas != nullptr) _canvas->SetEnabled(false);
    SetActive(_gameCardGO, false);
    _isActive = false;
    _currentCibleDefinition.reset();
  }
  SetActive(_headGO, false);
  SetActive(_bodyGO, false);
  SetActive(_AudioRecorderGO, false);
}

// ---- card album ----

void BodyHeadController::ShowSilhouette(const CibleDefinitionRef& animal) {
  if (_silhouetteImage == nullptr) return;
  // The key is the animal's id followed by "1_silhouette". With no animal, or no such picture, the
  // sprite is null and the image is hidden, leaving the plain card back.
  _silhouetteImage->sprite = animal ? scene_layout::Picture(std::string(ToString(animal->id)) + "1_silhouette") : nullptr;
  SetActive(&_silhouetteImage->GetObject(), _silhouetteImage->sprite != nullptr);
}

// Fills an album card, with the definition null for an animal to be shown as a card back. The card
// is moved out of view while its parts are switched, and PutBackAfter brings it back a moment
// later.
void BodyHeadController::InitCarteForAlbum(CibleDefinitionRef cibleDefinition) {
  GetTransform().SetPosition(kOutOfView);
  if (!cibleDefinition) {
    SetActive(_gameCardGODos, true);
    SetActive(_moletteCacheGO, false);
    if (_strName != nullptr) SetActive(&_strName->GetObject(), false);
    _isActive = false;
    _currentCibleDefinition.reset();
  } else {
    _isActive = true;
    // Rebuilt at each filling, so a change in the preferred language order shows up the next time
    // the album fills the card.
    InitLanguagesAndFlags();
    _currentCibleDefinition = std::move(cibleDefinition);
    _currentIndex = _startIndex;
    // False means no turn-in: the face keeps its scale and the figure simply appears when loaded.
    StartLoadBobbleHead(false);
    if (_strName != nullptr) {
      // front() is valid here because InitLanguagesAndFlags leaves at least one language in the
      // list.
      _strName->text = NameText(_listeLangues.front());
      SetActive(&_strName->GetObject(), true);
    }
    SetActive(_gameCardGODos, false);
    SetActive(_moletteCacheGO, true);
  }
  SetActive(_moletteGO, false);
  SetActive(_AudioRecorderGO, false);
  StartRoutine(PutBackAfter(kAlbumPutBackSeconds));
}

// Returns to the place noted in Awake and not to the place before the move, so filling the card
// again during the wait cannot leave it stranded out of view.
plat::Routine BodyHeadController::PutBackAfter(double seconds) {
  co_await plat::WaitForSeconds(seconds);
  GetTransform().SetPosition(_backupPosition);
}

std::shared_ptr<const plat::Sprite> BodyHeadController::CheckIfLockedCommentAndReturnSprite(
    int32_t numComment, std::shared_ptr<const plat::Sprite> defaultSprite,
    std::shared_ptr<const plat::Sprite> verrouSprite) const {
  // Slots for languages and the microphone carry number 0 and keep their own picture. For facts,
  // with 1 unlocked, number 1 shows its picture and number 2 shows the lock.
  return numComment > 0 && _unlockComments < numComment ? verrouSprite : defaultSprite;
}

// ---- dial ----

void BodyHeadController::InitLanguagesAndFlags() {
  // Rebuilds the dial from nothing, which makes repeated calls harmless. _listeLangues and
  // _listLocales are filled in step, so the same index means the same language in both.
  _listeLangues.clear();
  _listLocales.clear();
  _moletteFlags.clear();
  PreferencesManager* store = PreferencesManager::Instance();
  StringListPtr order = store != nullptr ? store->GetLanguageOrderForName(0) : nullptr;
  // With no locales loaded at all, codes cannot be checked. They are then accepted as they are,
  // with a locale made from the code itself, instead of being rejected one by one.
  const bool isAnyLocale = !plat::Localization::AvailableLocales().empty();
  // A code the app has no locale for is left out, so every name slot has its locale.
  if (order) {
    for (const std::string& code : *order) {
      if (code.empty()) continue;
      const plat::Locale* locale = plat::Localization::GetLocale(code);
      if (isAnyLocale && locale == nullptr) {
        plat::Log::Warning("Remarque: langue de nom sans locale ignorée sur la carte : " + code);
        continue;
      }
      _listeLangues.push_back(code);
      _listLocales.push_back(locale != nullptr ? *locale : plat::Locale{code, code});
    }
  }
  // Guarantees one language, which front() and _startIndex rely on. It takes the first default
  // that has a locale, then the first available locale, and "en" if there are no locales.
  if (_listeLangues.empty()) {
    // An empty (or unusable) order: the card speaks the default name language.
    std::string code;
    for (const std::string& candidate : PreferencesManager::DefaultLanguageOrderForName())
      if (!isAnyLocale || plat::Localization::GetLocale(candidate) != nullptr) {
        code = candidate;
        break;
      }
    if (code.empty()) code = isAnyLocale ? plat::Localization::AvailableLocales().front().code : "en";
    plat::Log::Warning("Remarque: aucune langue de nom utilisable, la carte parle " + code);
    const plat::Locale* locale = plat::Localization::GetLocale(code);
    _listeLangues.push_back(code);
    _listLocales.push_back(locale != nullptr ? *locale : plat::Locale{code, code});
  }

  const int32_t n = static_cast<int32_t>(_listeLangues.size());
  // Languages go in backwards so that the first one ends up next to the microphone. For the order
  // fr, en, es the slots are 0 es, 1 en, 2 fr, 3 microphone, then the facts, and _startIndex is 2.
  // Swiping down from the start therefore leads to en, then es.
  for (int32_t i = n - 1; i >= 0; --i) {
    MoletteFlag slot;
    slot.codeLangue = _listeLangues[static_cast<size_t>(i)];
    if (_languageFlags != nullptr)
      if (const LanguageFlag* flag = _languageFlags->Find(slot.codeLangue)) slot.flagSprite = flag->flag;
    _moletteFlags.push_back(std::move(slot));
  }
  _startIndex = n - 1;
  MoletteFlag micro;
  micro.isMicro = true;
  micro.flagSprite = _spriteMicro;
  _moletteFlags.push_back(std::move(micro));
  // Fact numbers start at 1 because 0 marks a slot that is not a fact. The slots are created even
  // if the picture list is shorter; those simply have no picture.
  for (int32_t k = 1; k <= kCommentSlots; ++k) {
    MoletteFlag comment;
    comment.commentNumber = k;
    if (static_cast<size_t>(k - 1) < _listeSpriteComments.size())
      comment.flagSprite = _listeSpriteComments[static_cast<size_t>(k - 1)];
    _moletteFlags.push_back(std::move(comment));
  }
}

void BodyHeadController::UpdateMolette() {
  // Deals the slots around _currentIndex out to the fixed icons. The icons never change place: a
  // turn is shown by rotating the wheel, then giving the icons new pictures.
  for (int k = 0; k < kVisibleIcons && static_cast<size_t>(k) < _listeDrapeauxMolette.size(); ++k) {
    plat::UiImage* icon = _listeDrapeauxMolette[static_cast<size_t>(k)];
    if (icon == nullptr) continue;
    // The icon at kCurrentIcon gets the current slot, the one after it the next slot. With
    // _currentIndex at 0, the icons before kCurrentIcon come out negative and are hidden.
    const int32_t slot = _currentIndex + k - kCurrentIcon;
    // _maxIndexMolette hides the slots of facts this animal does not have, although they exist in
    // _moletteFlags.
    const bool isInRange = slot >= 0 && slot <= _maxIndexMolette && static_cast<size_t>(slot) < _moletteFlags.size();
    const bool isShown = k == kCurrentIcon || isInRange;
    icon->GetObject().SetActive(isShown);
    if (!isShown || slot < 0 || static_cast<size_t>(slot) >= _moletteFlags.size()) continue;
    const MoletteFlag& flag = _moletteFlags[static_cast<size_t>(slot)];
    icon->sprite = CheckIfLockedCommentAndReturnSprite(flag.commentNumber, flag.flagSprite, _spriteVerrou);
  }
  PutMoletteAtRest();
}

void BodyHeadController::PutMoletteAtRest() {
  // Snaps the wheel to angle zero. After a turn this goes unnoticed, because UpdateMolette has
  // just given the icons the pictures that the rotation had brought into their places.
  if (_moletteGO == nullptr) return;
  plat::Tweener::Stop(_moletteGO);
  _moletteGO->GetTransform().SetLocalRotation(0.0f);
}

// Callers must have checked the ends of the dial and IsSwipeRefused; the index is not checked
// again here.
void BodyHeadController::MoletteRotation(int sens) {
  StopRoutine(_speechRoutine);
  if (!_voiceEncours.empty()) {
    StopGuide();
    _voiceEncours.clear();
  }
  // Stays set until MoletteFinRotation, so a second swipe cannot move the index again during the
  // turn.
  _isMoletteAnimEncours = true;
  _currentIndex += sens;
  // The angle is given as a fraction of a full circle, hence the division by 360: a slot of 36
  // degrees would be 0.1. On completion the tween calls MoletteFinRotation by the name registered
  // in Awake, so the two strings must stay identical.
  plat::Tweener::RotateBy(_moletteGO, plat::TweenArgs{{"z", sens * kDegreesPerSlot / 360.0f},
                                                      {"space", "self"},
                                                      {"time", kTurnSeconds},
                                                      {"easetype", "linear"},
                                                      {"oncomplete", "MoletteFinRotation"},
                                                      {"oncompletetarget", &GetObject()}});
}

// Turns the wheel for show: _currentIndex stays put and nothing is called at the end. Tuto1 must
// follow it with PutMoletteAtRest, or the icons would stay rotated away from their slots.
void BodyHeadController::MoletteRotationForTuto(int sens) {
  plat::Tweener::RotateBy(_moletteGO, plat::TweenArgs{{"z", sens * kDegreesPerSlot / 360.0f},
                                                      {"space", "self"},
                                                      {"time", 1.0f},
                                                      {"easetype", "linear"}});
}

void BodyHeadController::MoletteFinRotation() {
  // The index already moved when the turn began, so the icons and the speech can now follow it.
  // The new speech is neither a first display nor a repeat, so another language gets its
  // announcement.
  _isMoletteAnimEncours = false;
  UpdateMolette();
  StartSpeech(false, false);
}

// Falls back to the card's first language for a code that is not on the dial, and to the code
// itself if the dial has not been built.
std::string BodyHeadController::LocaleCodeFor(const std::string& code) const {
  for (const plat::Locale& locale : _listLocales)
    if (locale.code == code) return locale.code;
  return _listLocales.empty() ? code : _listLocales.front().code;
}

std::string BodyHeadController::NameText(const std::string& code) const {
  // Without an animal the label is simply left blank. Otherwise the animal's id serves as the key
  // in the name table, looked up in the language of the slot and not in that of the interface.
  if (!_currentCibleDefinition) return {};
  LocalizationManager* names = LocalizationManager::Instance();
  const std::string table = names != nullptr ? names->GetNameTableName() : std::string("Name_strings");
  return plat::Localization::GetString(table, std::string(ToString(_currentCibleDefinition->id)),
                                       LocaleCodeFor(code));
}

// ---- figure ----

void BodyHeadController::StartLoadBobbleHead(bool isTurnIn) {
  // The old load is stopped before its figure is destroyed, and the number is raised before the
  // new load takes its copy. A part still on its way for the previous animal then carries an
  // outdated number and is discarded.
  StopRoutine(_loadRoutine);
  DestroyFigure();
  ++_loadGeneration;
  _loadRoutine = StartRoutine(LoadBobbleHead(isTurnIn, _loadGeneration));
}

// Loads the body, then the head, and shows them together. A missing part is logged and skipped, so
// the card still opens with what it has.
plat::Routine BodyHeadController::LoadBobbleHead(bool isTurnIn, uint64_t generation) {
  if (!_currentCibleDefinition) co_return;
  const std::string member(ToString(_currentCibleDefinition->id));
  const int order = _canvas != nullptr ? _canvas->sortingOrder : 0;
  plat::Ref<BodyHeadController> self = RefAs<BodyHeadController>();

  // A part that arrives after its opening was closed (or the card is gone) is destroyed.
  auto load = [self, generation](const std::string& key, plat::Object* parent) {
    std::shared_ptr<plat::InstantiateOperation> op = plat::Assets::InstantiateAsync(key, parent);
    // Stopping the routine does not call back a part already requested, so this callback does the
    // check on arrival. If the card was closed at number 5 and reopened at 7, a part requested
    // under 5 finds 7 and is destroyed.
    op->OnCompleted([self, generation](plat::AsyncOperation& operation) {
      plat::Object* part = static_cast<plat::InstantiateOperation&>(operation).Result();
      BodyHeadController* card = self.Get();
      if (part != nullptr && (card == nullptr || card->_loadGeneration != generation)) plat::Object::Destroy(part);
    });
    return op;
  };

  std::shared_ptr<plat::InstantiateOperation> bodyLoad = load(member + "1b_body", _bodyGO);
  co_await bodyLoad;
  plat::Object* body = bodyLoad->Result();
  if (body != nullptr) {
    _bodyLoadedGO = body->GetRef();
    body->GetTransform().SetLocalPosition({0, 0, 0});
    body->GetTransform().SetLocalRotation(0.0f);
    // Body and head are drawn one and two steps above the card's canvas, so the figure covers the
    // face and the head covers the body.
    if (auto* renderer = body->GetComponent<plat::SpriteRenderer>()) renderer->SetSortingOrder(order + 1);
  } else {
    plat::Log::Warning("Remarque: corps de la figurine introuvable : " + member + "1b_body");
  }

  std::shared_ptr<plat::InstantiateOperation> headLoad = load(member + "1b_head", _headGO);
  co_await headLoad;
  plat::Object* head = headLoad->Result();
  if (head != nullptr) {
    _headLoadedGO = head->GetRef();
    head->GetTransform().SetLocalRotation(0.0f);
    if (auto* renderer = head->GetComponent<plat::SpriteRenderer>()) renderer->SetSortingOrder(order + 2);
  } else {
    plat::Log::Warning("Remarque: tête de la figurine introuvable : " + member + "1b_head");
  }
  // Needs the loaded head, which it shifts against its parent, so it must come after the head has
  // arrived.
  ChangePivotPoint();

  if (!_isCarteForAlbum && isTurnIn) {
    // The face starts edge-on (no width) and turns in to face the child.
    if (_gameCardGO != nullptr) {
      _gameCardGO->SetActive(true);
      // The width is set to zero before the canvas is enabled; in the other order the full face
      // could flash up before turning in.
      _gameCardGO->GetTransform().SetLocalScale({0, 1, 1});
    }
    if (_canvas != nullptr) _canvas->SetEnabled(true);
  }
  SetActive(_headGO, true);
  SetActive(_bodyGO, true);

  co_await plat::WaitForEndOfFrame();
  if (!_isCarteForAlbum && isTurnIn && _gameCardGO != nullptr)
    plat::Tweener::ScaleTo(_gameCardGO, plat::TweenArgs{{"scale", plat::Vector3{1, 1, 1}},
                                                        {"space", "self"},
                                                        {"time", _gameCardAnimSpeed},
                                                        {"easetype", _gameCardAnimEaseType},
                                                        {"name", "AnimCard"}});
  ShakeHead(0.0f);
  co_await plat::WaitForSeconds(1.0);
}

// Makes the head swing around the animal's own anchor point while its picture stays where it was.
// The parent moves to the anchor and the loaded head moves back by the same amount.
void BodyHeadController::ChangePivotPoint() {
  if (_headGO == nullptr || !_currentCibleDefinition) return;
  plat::RectTransform* rect = _headGO->GetComponent<plat::RectTransform>();
  if (rect == nullptr) return;
  const plat::Rect area = rect->GetRect();
  const plat::Vector2 size{area.width, area.height};
  const plat::Vector3 scale = _headGO->GetTransform().LocalScale();
  const plat::Vector2 anchor = _currentCibleDefinition->bobbleAnchorPoint;
  // The anchor runs from 0 to 1 across the head area, with 0.5 as the middle. At scale 1 and a
  // size of 400 by 400, an anchor of (0.5, 0) gives (0, -200): the parent drops by 200 and the
  // picture rises by 200 inside it.
  const plat::Vector3 offset{(anchor.x - 0.5f) * size.x * scale.x, (anchor.y - 0.5f) * size.y * scale.y, 0};
  // Measured from the rest position and not from the current one, so calling it for one animal
  // after another does not make the head drift.
  _headGO->GetTransform().SetLocalPosition(_headRestPosition + offset);
  if (plat::Object* head = _headLoadedGO.Get()) head->GetTransform().SetLocalPosition({-offset.x, -offset.y, 0});
}

void BodyHeadController::ShakeHead(float extra) {
  if (_headGO == nullptr) return;
  // The extra is added to the card's usual swing: 0 when a figure appears, 10 to 40 when the
  // device is shaken. _bobbleHeadAnimSpeed is a duration here as well.
  plat::Tweener::PunchRotation(_headGO, plat::TweenArgs{{"z", _bobbleHeadAnimAmount + extra},
                                                        {"space", "self"},
                                                        {"time", _bobbleHeadAnimSpeed},
                                                        {"name", "ShakeHead"}});
}

// Can be called with nothing loaded, or twice in a row: a part that is missing or already gone
// gives null and is passed over.
void BodyHeadController::DestroyFigure() {
  if (plat::Object* body = _bodyLoadedGO.Get()) plat::Object::Destroy(body);
  if (plat::Object* head = _headLoadedGO.Get()) plat::Object::Destroy(head);
  _bodyLoadedGO = {};
  _headLoadedGO = {};
}

// ---- speech ----

void BodyHeadController::StartSpeech(bool isFirstDisplay, bool isRepeat) {
  // One speech runs at a time. UpdateInfos begins by stopping the guide, which ends a phrase left
  // over from the routine stopped here.
  StopRoutine(_speechRoutine);
  _speechRoutine = StartRoutine(UpdateInfos(isFirstDisplay, isRepeat));
}

void BodyHeadController::StopGuide() {
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
}

void BodyHeadController::StopAnimalSound() {
  StopRoutine(_soundRoutine);
  // An empty key means nothing is playing, and the audio manager is left alone.
  if (_soundEncours.empty()) return;
  AudioManager::StopAddressableSoundFromString(_soundEncours, false, 3.0f);
  _soundEncours.clear();
}

// Speaks one phrase and waits for its end. _voiceEncours holds the key meanwhile, which is how
// Close and MoletteRotation know there is a voice to cut. An empty key, or a card without a guide,
// returns at once.
plat::Routine BodyHeadController::Speak(std::string key, int position, bool isNeedLanguageCode, bool isAddSilence) {
  if (_sunnyController == nullptr || key.empty()) co_return;
  _voiceEncours = key;
  plat::RoutineHandle speech = _sunnyController->AddSpeech(key, "", static_cast<SunnyBullePosition>(position), true,
                                                           isNeedLanguageCode, isAddSilence);
  co_await speech;
  _voiceEncours.clear();
}

// Presents the current slot in one of three ways: recorder panel, spoken name or fact. Each path
// ends the busy state itself or leaves that to Tuto1, so a new path must do the same or the card
// will refuse input until the watchdog steps in.
plat::Routine BodyHeadController::UpdateInfos(bool isFirstDisplay, bool isRepeat) {
  StopGuide();
  SetActive(_AudioRecorderGO, false);
  if (_strName != nullptr) SetActive(&_strName->GetObject(), true);
  if (!_currentCibleDefinition || _currentIndex < 0 || static_cast<size_t>(_currentIndex) >= _moletteFlags.size()) {
    _isCurrentCibleLoading = false;
    co_return;
  }
  // Copied on purpose. The routine pauses several times below, and InitLanguagesAndFlags can clear
  // _moletteFlags meanwhile, for instance when Start runs after an early opening; a reference
  // would then dangle.
  const MoletteFlag slot = _moletteFlags[static_cast<size_t>(_currentIndex)];
  const CibleDefinitionID id = _currentCibleDefinition->id;
  const std::string member(ToString(id));
  GameStateManager* state = State();
  const CurrentGameState gameState = state != nullptr ? state->currentState : CurrentGameState::MenuPrincipal;
  const CurrentGameStep step = state != nullptr ? state->currentGameStep : CurrentGameStep::None;

  if (slot.isMicro) {
    SetActive(_AudioRecorderGO, true);
    if (_strName != nullptr) SetActive(&_strName->GetObject(), false);
    auto* recorder = _AudioRecorderGO != nullptr ? _AudioRecorderGO->GetComponent<BobbleHeadAudioRecorder>() : nullptr;
    // Tells the recorder which animal it works for, before either branch calls Show.
    if (recorder != nullptr) recorder->_cibleDefinitionID = id;
    // On the first display during play, the guide congratulates and the child's own recording is
    // played. In the album, from the Photo step on, or when the dial is turned to this slot, the
    // recorder is shown at once. The comparison relies on the order of the steps in the enum.
    if (isFirstDisplay && gameState != CurrentGameState::AlbumCarte && step < CurrentGameStep::Photo) {
      if (recorder != nullptr) recorder->Show(false);
      if (_sunnyController != nullptr) {
        _voiceEncours = kBravoVoice;  // so that a close or a turn stops it
        plat::RoutineHandle bravo = _sunnyController->AddSpeechBravo();
        co_await bravo;
        _voiceEncours.clear();
      }
      if (recorder != nullptr && !recorder->_currentAudioFilePath.empty()) {
        plat::AudioClipPtr clip = plat::WavFile::Read(recorder->_currentAudioFilePath);
        if (clip) AudioManager::PlaySound(clip, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
      }
    } else if (recorder != nullptr) {
      recorder->Show(true);
    }
    // Keeps the card busy for one more second before taps and swipes are accepted.
    co_await plat::WaitForSeconds(1.0);
    _isCurrentCibleLoading = false;
    co_return;
  }

  if (slot.commentNumber == 0) {
    const std::string& code = slot.codeLangue;
    if (_strName != nullptr) _strName->text = NameText(code);
    if (isFirstDisplay && gameState == CurrentGameState::Jeu && step <= CurrentGameStep::SearchZone123 &&
        _sunnyController != nullptr) {
      _voiceEncours = kBravoVoice;
      plat::RoutineHandle bravo = _sunnyController->AddSpeechBravo();
      co_await bravo;
      _voiceEncours.clear();
    }
    // Slots below _startIndex hold the languages other than the first. They are announced when the
    // dial arrives on them, but not when a tap repeats the name.
    if (_currentIndex < _startIndex && !isRepeat) {
      const std::string announcement = AnnouncementKey(code);
      plat::Routine step2 = Speak(announcement, static_cast<int>(SunnyBullePosition::Right), true, true);
      co_await std::move(step2);
    }
    // English names use the recording without an article; the other languages use the ordinary
    // name recording.
    const std::string nameKey =
        GameUtils::GetFileNameForVoice(member, code, code == "en" ? VoiceType::NameNoArt : VoiceType::Name, 1);
    plat::Routine step3 = Speak(nameKey, static_cast<int>(SunnyBullePosition::None), false, false);
    co_await std::move(step3);
    PreferencesManager* store = PreferencesManager::Instance();
    // When the tutorial starts, the card stays busy and Tuto1 clears the flag at its end. A card
    // that opens on the microphone does not reach this line, so the tutorial waits for one that
    // opens on a name.
    if (isFirstDisplay && store != nullptr && !store->IsTutoCarteDone()) {
      _tutoRoutine = StartRoutine(Tuto1());
    } else if (!_tutoRoutine.IsRunning()) {
      _isCurrentCibleLoading = false;
    }
    // Runs after the busy flag has been dealt with, so with no tutorial running the child can
    // already turn the dial while the animal is heard.
    if (gameState == CurrentGameState::JeuLibre || gameState == CurrentGameState::AlbumCarte ||
        step == CurrentGameStep::Finish) {
      plat::Routine step4 = PlayAnimalSound();
      co_await std::move(step4);
    }
    co_return;
  }

  const int k = slot.commentNumber;
  // A locked fact gets an instruction on how to unlock it instead of the fact. With 1 unlocked,
  // slot 1 speaks the animal's comment 1, while slot 2 speaks "debloquecomment" number 2.
  const std::string key =
      _unlockComments >= k
          ? GameUtils::GetFileNameForVoice(member, _languageForInstruction, VoiceType::Comment, k)
          : GameUtils::GetFileNameForVoice("debloquecomment", _languageForInstruction,
                                           VoiceType::InstructionForPersonnageOrAnimal, k);
  plat::Routine step5 = Speak(key, static_cast<int>(SunnyBullePosition::None), false, true);
  co_await std::move(step5);
  _isCurrentCibleLoading = false;
}

// Shows the child how the dial works: the wheel turns one way and then the other while the guide
// explains. The card stays busy throughout, so real swipes cannot mix with the demonstration.
plat::Routine BodyHeadController::Tuto1() {
  const int right = static_cast<int>(SunnyBullePosition::Right);
  co_await plat::WaitForSeconds(1.0);
  MoletteRotationForTuto(-1);
  plat::Routine step6 = Speak("aidecarte1", right, true, true);
  co_await std::move(step6);
  co_await plat::WaitForSeconds(0.5);
  // Recorded once the first phrase has been heard, not at the end, so a card closed later in the
  // tutorial does not bring it back.
  if (PreferencesManager* store = PreferencesManager::Instance()) store->SetIsTutoCarteDone(true);
  // Returns the wheel to zero so that the second turn starts from rest and does not merely undo
  // the first.
  PutMoletteAtRest();
  MoletteRotationForTuto(+1);
  plat::Routine step7 = Speak("aidecarte2", right, true, true);
  co_await std::move(step7);
  co_await plat::WaitForSeconds(0.5);
  PutMoletteAtRest();
  plat::Routine step8 = Speak("aidecarte3", right, true, true);
  co_await std::move(step8);
  _isCurrentCibleLoading = false;
}

plat::Routine BodyHeadController::PlayAnimalSound() {
  if (!_currentCibleDefinition) co_return;
  const std::string key = GameUtils::GetSoundFileForCible(*_currentCibleDefinition);
  if (key.empty()) co_return;
  // Remembered while the sound lasts so that StopAnimalSound can end it. If the routine is
  // stopped, the line after the wait does not run and the key remains for that purpose.
  _soundEncours = key;
  plat::RoutineHandle sound = AudioManager::PlayAddressableSoundFromString(key, nullptr, std::nullopt, false, false,
                                                                          AudioManagerMixerGroup::Other);
  co_await sound;
  _soundEncours.clear();
}

// ---- building ----

void BodyHeadController::BuildGameCard(plat::Object* card) { BuildCard(card, false, kCardSortingOrder); }

// Builds the whole object tree for either kind of card and returns its controller. The controller
// comes last because its setup needs the parts made before it.
BodyHeadController* BodyHeadController::BuildCard(plat::Object* card, bool isCarteForAlbum, int sortingOrder) {
  plat::Canvas* canvas = scene_layout::MakeCanvas(card, sortingOrder);

  plat::Object* face = plat::Object::Create("GameCard", card);
  // The card is built inactive: its components wake with it, so the layout is made here.
  Rect(face)->SetSizeDelta({900, 1200});
  auto* faceImage = face->AddComponent<plat::UiImage>();
  faceImage->sprite = scene_layout::Picture("card_face");
  // A missing picture is replaced by a plain colour, so the card stays visible and usable without
  // its artwork. The back does the same.
  if (faceImage->sprite == nullptr) faceImage->color = {0.97f, 0.94f, 0.85f, 1.0f};

  plat::UiImage* back = Image(card, "GameCardDos", "card_back", {0, 0}, {900, 1200});
  if (back->sprite == nullptr) back->color = {0.35f, 0.45f, 0.7f, 1.0f};
  // Child of the card back, so hiding the back for a found animal hides the silhouette with it.
  plat::UiImage* silhouette = Image(&back->GetObject(), "Silhouette", "", {0, 40}, {640, 640});
  silhouette->GetObject().SetActive(false);

  plat::Object* body = plat::Object::Create("Body", face);
  Place(body, {0.5f, 0.5f}, {0, 120}, {600, 600});
  plat::Object* head = plat::Object::Create("Head", face);
  Place(head, {0.5f, 0.5f}, {0, 260}, {400, 400});

  plat::Object* nameObject = plat::Object::Create("Name", face);
  Place(nameObject, {0.5f, 0.5f}, {0, -260}, {800, 120});
  auto* name = nameObject->AddComponent<plat::TextLabel>();
  name->raycastTarget = false;
  name->fontSize = 72;
  name->align = plat::TextAlign::Center;

  // The dial: a wheel the child swipes, its five icons, a tap repeats the current slot.
  plat::Object* dial = plat::Object::Create("Molette", face);
  Place(dial, {0.5f, 0.5f}, {-300, -440}, {260, 260});
  dial->AddComponent<plat::UiImage>()->color = {0.85f, 0.8f, 0.7f, 1.0f};
  auto* dialButton = dial->AddComponent<plat::Button>();
  std::vector<plat::UiImage*> icons;
  // Icons are stacked 50 apart with the current one in the middle and larger. The next slot sits
  // at y = -50 and the previous one at +50, which is why swiping up brings the next slot in.
  for (int k = 0; k < kVisibleIcons; ++k)
    icons.push_back(Image(dial, "Drapeau" + std::to_string(k), "", {0, (kCurrentIcon - k) * 50.0f},
                          k == kCurrentIcon ? plat::Vector2{90, 90} : plat::Vector2{50, 50}));
  // Same place and size as the dial. InitCarteForAlbum shows it on a filled album card, where the
  // dial itself is hidden.
  plat::UiImage* dialCover = Image(face, "MoletteCache", "", {-300, -440}, {260, 260});
  dialCover->color = {0.6f, 0.55f, 0.5f, 1.0f};

  plat::Button* close = scene_layout::MakeButton(face, "BtClose", "bt_close", {0.5f, 0.5f}, {380, 530}, {160, 160});

  // The card's guide, which says the names and the facts.
  plat::Object* guideObject = plat::Object::Create("SunnyCarte", face);
  Place(guideObject, {0.5f, 0.5f}, {300, -440}, {260, 260});
  guideObject->AddComponent<plat::UiImage>()->raycastTarget = false;
  auto* guide = guideObject->AddComponentWith<SunnyController>(
      [](SunnyController& s) { s.animDefinition = GameSceneBuilder::GuideDefinition(); });

  // The recorder panel of the microphone slot.
  plat::Object* panel = plat::Object::Create("AudioRecorder", face);
  Place(panel, {0.5f, 0.5f}, {0, -60}, {700, 500});
  plat::UiImage* cover = Image(panel, "CarteCache", "", {0, 0}, {700, 500});
  cover->color = {1, 1, 1, 0.6f};
  plat::Button* record = scene_layout::MakeButton(panel, "BtMicrophoneRecord", "bt_record", {0.5f, 0.5f}, {0, 0}, {180, 180});
  plat::Button* erase = scene_layout::MakeButton(panel, "BtMicrophoneEfface", "bt_trash", {0.5f, 0.5f}, {-160, 0}, {140, 140});
  plat::Button* play = scene_layout::MakeButton(panel, "BtMicrophoneLecture", "bt_play", {0.5f, 0.5f}, {160, 0}, {140, 140});
  plat::UiImage* bar = Image(panel, "BarreEnreg", "", {0, -180}, {500, 40});
  bar->color = {0.9f, 0.3f, 0.2f, 1.0f};
  // The fields are set through the callback, so the recorder has its buttons and the guide in hand
  // by the time the card is activated. It shares the card's guide, so both speak through the same
  // voice.
  auto* recorder = panel->AddComponentWith<BobbleHeadAudioRecorder>([&](BobbleHeadAudioRecorder& r) {
    r._carteCacheGO = &cover->GetObject();
    r._btMicrophoneRecordGO = &record->GetObject();
    r._btMicrophoneEffaceGO = &erase->GetObject();
    r._btMicrophoneLectureGO = &play->GetObject();
    r._barreEnregGO = &bar->GetObject();
    r._sunnyController = guide;
  });
  plat::Ref<BobbleHeadAudioRecorder> recorderRef = recorder->RefAs<BobbleHeadAudioRecorder>();
  // The click handlers look the recorder up at each click and do nothing if it has been destroyed.
  record->onClick.Add(recorder, [recorderRef] {
    if (BobbleHeadAudioRecorder* r = recorderRef.Get()) r->RecordAudioFile();
  });
  erase->onClick.Add(recorder, [recorderRef] {
    if (BobbleHeadAudioRecorder* r = recorderRef.Get()) r->DeleteAudioFile();
  });
  play->onClick.Add(recorder, [recorderRef] {
    if (BobbleHeadAudioRecorder* r = recorderRef.Get()) r->PlayAudioFile();
  });

  BodyHeadController* controller = card->AddComponentWith<BodyHeadController>([&](BodyHeadController& c) {
    c._canvas = canvas;
    c._gameCardGO = face;
    c._gameCardGODos = &back->GetObject();
    c._silhouetteImage = silhouette;
    c._headGO = head;
    c._bodyGO = body;
    c._strName = name;
    c._sunnyController = guide;
    c._moletteGO = dial;
    c._moletteCacheGO = &dialCover->GetObject();
    c._languageFlags = LanguageFlagCollection::LoadAuthored();
    c._spriteMicro = scene_layout::Picture("bt_record");
    // One picture for each fact, in order: InitLanguagesAndFlags gives entry k - 1 to fact number
    // k.
    c._listeSpriteComments = {scene_layout::Picture("bt_star"), scene_layout::Picture("bt_star"),
                              scene_layout::Picture("bt_star")};
    c._spriteVerrou = scene_layout::Picture("bt_lock");
    c._listeDrapeauxMolette = icons;
    c._AudioRecorderGO = panel;
    // Has to be set before the card wakes, because OnEnable and Start both choose their path by
    // it.
    c._isCarteForAlbum = isCarteForAlbum;
  });
  plat::Ref<BodyHeadController> ref = controller->RefAs<BodyHeadController>();
  close->onClick.Add(controller, [ref] {
    if (BodyHeadController* c = ref.Get()) c->ClickToClose();
  });
  dialButton->onClick.Add(controller, [ref] {
    if (BodyHeadController* c = ref.Get()) c->TouchMolette();
  });
  return controller;
}
