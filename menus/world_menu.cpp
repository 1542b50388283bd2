/*
 * Drives one world's card in a row that slides along a Bezier curve, with place 0 in the centre,
 * negative places to the left and positive ones to the right. InitWorldMenu stores the world's
 * definition and starts a routine that decides whether the world is playable, belongs to another
 * game or still needs a download, then places the card. Swipe events change the place: a visible
 * move runs as a routine, and the card that lands in the centre publishes its world and locks to
 * GameStateManager. Blink events flash a button of the centre card, and a swipe stops the running
 * routines, blinks included. MakeTemplate builds the object tree and wires the fields that the
 * rest relies on.
 */
#include "menus/world_menu.h"

// Sections: hooks; set-up; placing; swipes and the move; blinks; the template.

#include <cmath>

#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/localization_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/animation_curve.h"
#include "frame/screen/curved_text.h"
#include "frame/screen/scene_layout.h"
#include "platform/assets/assets.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/time.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace {

// Seconds between two changes of a blinking button; BlinkObject waits five of them, so a blink
// lasts about 1.5 seconds.
constexpr double kBlinkPhase = 0.3;
constexpr float kPanelRise = 60.0f;
// This is the lookup key passed to InterfaceText; the translated text must keep {n}, which
// receives the megabyte count.
constexpr const char* kDownloadCaptionKey = "Download ({n} MB)";
constexpr const char* kPanelTitleKey = "8 dinosaures";
// How high the middle of a world's title stands above its ends (canvas units).
constexpr float kTitleArch = 24.0f;

using scene_layout::InterfaceText;

// Reads a world's text from the info table named by the localization manager, or from Info_strings
// when there is no manager. An empty result gives back the key itself, so a missing translation
// shows up as its key instead of a blank title.
std::string InfoText(const std::string& key) {
  std::string table = "Info_strings";
  if (LocalizationManager* l = LocalizationManager::Instance()) table = l->GetInfoTableName();
  std::string text = plat::Localization::GetString(table, key);
  return text.empty() ? key : text;
}

// Accepts null so that a card lacking some of its optional parts can still be set up.
void SetActive(plat::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

// One row of a move table: the curve parameters and where the card ends.
struct MoveRow {
  // Curve parameters run from 0 at the left end through 0.5 in the centre to 1 at the right end.
  // Equal start and destination values keep the card where it is while it only scales and fades,
  // as for a card entering or leaving at a side.
  float startT;
  float destT;
  float scale;
  float opacity;
};

// Moving left, by currentPos + 1 for currentPos -1 .. 2.
constexpr MoveRow kMoveLeft[] = {{0, 0, 0.3f, 0}, {0.5f, 0, 0.5f, 0.5f}, {1, 0.5f, 1, 1}, {1, 1, 0.5f, 0.5f}};
// Moving right, by currentPos + 2 for currentPos -2 .. 1.
constexpr MoveRow kMoveRight[] = {{0, 0, 0.5f, 0.5f}, {0, 0.5f, 1, 1}, {0.5f, 1, 0.5f, 0.5f}, {1, 1, 0.3f, 0}};

}  // namespace

// ---- hooks ---------------------------------------------------------------------------------------

void WorldMenu::Awake() {
  _OnWorldMenuSwipe = SOManager::Channel<BoolGameEvent>("OnWorldMenuSwipe");
  _OnWorldMenuSwipeEnd = SOManager::Channel<VoidGameEvent>("OnWorldMenuSwipeEnd");
  _OnBtMenuLeftBlink = SOManager::Channel<VoidGameEvent>("OnBtMenuLeftBlink");
  _OnBtMenuCenterBlink = SOManager::Channel<VoidGameEvent>("OnBtMenuCenterBlink");
  _OnBtMenuRightBlink = SOManager::Channel<VoidGameEvent>("OnBtMenuRightBlink");
  // The curve runs between the two side places, so _posLeft and _posRight must have their final
  // values before Awake; later changes would reach Place but not the moves.
  _startPosition = _posLeft;
  _endPosition = _posRight;
  // Remembers where the button panel rests before a tween moves it; SetMeAsCurrent returns the
  // panel to this point each time.
  if (_worldPanelGO != nullptr) _backupLocalPosition = _worldPanelGO->GetTransform().LocalPosition();
}

// The swipe-end channel is missing here because the card only raises it. The listeners must match
// those removed in OnDisable, and while they are removed the card hears no swipes, so its
// currentPos does not follow them.
void WorldMenu::OnEnable() {
  if (_OnWorldMenuSwipe) _OnWorldMenuSwipe->AddListener(this, &WorldMenu::OnWorldMenuSwipe);
  if (_OnBtMenuLeftBlink) _OnBtMenuLeftBlink->AddListener(this, &WorldMenu::OnBtMenuLeftBlink);
  if (_OnBtMenuCenterBlink) _OnBtMenuCenterBlink->AddListener(this, &WorldMenu::OnBtMenuCenterBlink);
  if (_OnBtMenuRightBlink) _OnBtMenuRightBlink->AddListener(this, &WorldMenu::OnBtMenuRightBlink);
}

void WorldMenu::OnDisable() {
  if (_OnWorldMenuSwipe) _OnWorldMenuSwipe->RemoveListener(this, &WorldMenu::OnWorldMenuSwipe);
  if (_OnBtMenuLeftBlink) _OnBtMenuLeftBlink->RemoveListener(this, &WorldMenu::OnBtMenuLeftBlink);
  if (_OnBtMenuCenterBlink) _OnBtMenuCenterBlink->RemoveListener(this, &WorldMenu::OnBtMenuCenterBlink);
  if (_OnBtMenuRightBlink) _OnBtMenuRightBlink->RemoveListener(this, &WorldMenu::OnBtMenuRightBlink);
}

// ---- set-up --------------------------------------------------------------------------------------

void WorldMenu::InitWorldMenu(WorldMenuDefinitionRef worldMenuDefinition, int currentPosition, int orderInDatabase) {
  _worldMenuDefinition = std::move(worldMenuDefinition);
  currentPos = currentPosition;
  _orderInDatabase = orderInDatabase;
  if (_worldMenuDefinition)
    GetObject().SetName("WorldMenu_" + std::string(ToString(_worldMenuDefinition->gameWorldID)));
  StartRoutine(InitWorldMenuAsync());
}

// Clears both flags first, so a world without an external game, or a run without a
// GameStateManager, counts as having no other game installed. InitWorldMenuAsync then offers the
// store for a world that names an external game.
void WorldMenu::CheckParamsExternalGames() {
  _isExternalLiteGameExists = false;
  _isExternalFullGameExists = false;
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || !_worldMenuDefinition) return;
  switch (_worldMenuDefinition->externalGameID) {
    case GameID::animal:
      _isExternalLiteGameExists = state->isGameAnimalLiteInstalled;
      _isExternalFullGameExists = state->isGameAnimalFullInstalled;
      break;
    case GameID::dino:
      _isExternalLiteGameExists = state->isGameDinoLiteInstalled;
      _isExternalFullGameExists = state->isGameDinoFullInstalled;
      break;
    case GameID::conte:
      _isExternalLiteGameExists = state->isGameConteLiteInstalled;
      _isExternalFullGameExists = state->isGameConteFullInstalled;
      break;
    case GameID::pet:
      _isExternalLiteGameExists = state->isGamePetLiteInstalled;
      _isExternalFullGameExists = state->isGamePetFullInstalled;
      break;
    default:
      break;
  }
}

// Rounds to the nearest whole megabyte of 1048576 bytes. Under the default rounding mode halves go
// to the even number: 1572864 bytes (1.5) gives 2, and 2621440 bytes (2.5) also gives 2. Less than
// half a megabyte gives 0.
int WorldMenu::Megabytes(long long bytes) {
  const float megabytes = static_cast<float>(bytes) / 1048576.0f;
  return static_cast<int>(std::nearbyint(megabytes));
}

plat::Routine WorldMenu::InitWorldMenuAsync() {
  _isSetUpDone = false;
  _isVerrou = false;
  _isVerrouWaitForDownload = false;
  // Everything that depends on the world's state starts hidden, so each branch below only has to
  // show its own parts. The panel holding the buttons stays hidden until SetMeAsCurrent shows it.
  for (plat::Object* o : {_worldPanelGO, _btCard, _btAlbum, _btDownload, _panneauDownload, _btGotoStore,
                          _btLaunchOtherGame, _btTitreTexte, _verreGO})
    SetActive(o, false);
  if (!_worldMenuDefinition) co_return;
  const WorldMenuDefinition& entry = *_worldMenuDefinition;
  CheckParamsExternalGames();

  // An installed game, lite or full, takes priority over the store offer. Both external branches
  // set _isVerrou, which keeps the world from being clickable and from blinking its buttons.
  if (_isExternalLiteGameExists || _isExternalFullGameExists) {
    SetActive(_btLaunchOtherGame, true);
    _isVerrou = true;
  } else if (entry.externalGameID != GameID::None) {
    // The glass covers the card only when the definition does not exempt the external game from
    // the locked look; the store button is shown either way.
    if (!entry.externalGameNotLocked) SetActive(_verreGO, true);
    SetActive(_btGotoStore, true);
    _isVerrou = true;
  } else {
    const std::string key(ToString(entry.gameWorldID));
    std::shared_ptr<plat::DownloadSizeOperation> request = plat::Assets::GetDownloadSizeAsync(key);
    co_await request;
    // The outcome and the size are copied out before the request is released, as the request
    // should not be read after that.
    const bool isKnown = request->Succeeded();
    const long long size = request->Result();
    plat::Assets::Release(request);
    // A size that could not be read means content still to fetch: the download reports why.
    if (!isKnown) plat::Log::Warning("Attention: taille du contenu " + key + " inconnue, téléchargement proposé");
    // A known size of 0 means nothing is left to fetch, so the card and album buttons appear; a
    // positive size shows the download button and its panel in their stead.
    _isVerrouWaitForDownload = !isKnown || size > 0;
    if (_isVerrouWaitForDownload && _panneauDownload != nullptr) {
      if (auto* caption = _panneauDownload->GetComponentInChildren<plat::TextLabel>(true))
        caption->text = plat::Localization::Format(InterfaceText(kDownloadCaptionKey), Megabytes(size));
    }
    SetActive(_btTitreTexte, true);
    SetActive(_btDownload, _isVerrouWaitForDownload);
    SetActive(_panneauDownload, _isVerrouWaitForDownload);
    SetActive(_btCard, !_isVerrouWaitForDownload);
    SetActive(_btAlbum, !_isVerrouWaitForDownload);
  }

  // This has to come after the locks are decided, because SetMeAsCurrent publishes them to the
  // game state. Running it earlier would announce a world as clickable while its download size is
  // still being asked for.
  if (currentPos == 0) SetMeAsCurrent();
  Place(PlacementOf(currentPos));
  if (_imageMenu != nullptr) _imageMenu->sprite = scene_layout::Picture(entry.sprite);

  const std::string title = InfoText(entry.title);
  if (_titreNormal != nullptr) _titreNormal->text = title;
  if (_titreOmbre != nullptr) _titreOmbre->text = title;
  if (_titrePanneau != nullptr) {
    std::string caption = InterfaceText(kPanelTitleKey);
    // Replaces each {n} in the translated caption. The search resumes two characters on, just past
    // the inserted digits, so it never rescans its own output.
    for (size_t at = caption.find("{n}"); at != std::string::npos; at = caption.find("{n}", at + 2))
      caption.replace(at, 3, "24");
    _titrePanneau->text = caption;
  }
  _isSetUpDone = true;
}

// ---- placing -------------------------------------------------------------------------------------

WorldMenu::Placement WorldMenu::PlacementOf(int position) const {
  if (position <= -2) return {_posLeft, 0.5f, 0};
  if (position == -1) return {_posLeft, 0.5f, 0.5f};
  if (position == 0) return {_posCenter, 1, 1};
  if (position == 1) return {_posRight, 0.5f, 0.5f};
  return {_posRight, 0.5f, 0};
}

// Jumps to a placement without animation. A card with a RectTransform is moved by its anchored
// position and any other by its local position; MoveAlongBezier makes the same choice, and the two
// must agree or the card would jump at its first move.
void WorldMenu::Place(const Placement& placement) {
  _targetScale = placement.scale;
  _targetOpacity = placement.opacity;
  if (auto* rect = GetObject().GetComponent<plat::RectTransform>()) {
    rect->SetAnchoredPosition({placement.point.x, placement.point.y});
  } else {
    GetObject().GetTransform().SetLocalPosition(placement.point);
  }
  GetObject().GetTransform().SetLocalScale({placement.scale, placement.scale, placement.scale});
  if (_imageMenuCanvasGroup != nullptr) _imageMenuCanvasGroup->alpha = placement.opacity;
  // The exact comparison works because opacities come from literal constants, never from
  // interpolation; only the centre place has 1.
  if (_buttonMenu != nullptr) _buttonMenu->interactable = placement.opacity == 1.0f;
}

float WorldMenu::Opacity() const { return _imageMenuCanvasGroup != nullptr ? _imageMenuCanvasGroup->alpha : 1.0f; }

// Cubic Bezier with weights u³, 3u²t, 3ut² and t³, which sum to 1. At t = 0 it returns p0 and at t
// = 1 it returns p3; at 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, so the control points
// largely decide where the centre lies.
plat::Vector3 WorldMenu::CalculateBezierPoint(float t, plat::Vector3 p0, plat::Vector3 p1, plat::Vector3 p2,
                                              plat::Vector3 p3) {
  const float u = 1 - t;
  const float uu = u * u;
  const float tt = t * t;
  const float a = uu * u;
  const float b = 3 * uu * t;
  const float c = 3 * u * tt;
  const float d = tt * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y,
          a * p0.z + b * p1.z + c * p2.z + d * p3.z};
}

// Called for the centre card, once at set-up and again whenever a move ends in place 0. It shows
// the panel and hands the world over to the game state.
void WorldMenu::SetMeAsCurrent() {
  if (_worldPanelGO != nullptr) {
    _worldPanelGO->SetActive(true);
    // A tween still running is stopped and the panel put back at rest first. Otherwise the new
    // drop would be based on a half-finished position, and the panel could drift a little each
    // time.
    plat::Tweener::Stop(_worldPanelGO);
    _worldPanelGO->GetTransform().SetLocalPosition(_backupLocalPosition);
    plat::Tweener::MoveFrom(_worldPanelGO, plat::TweenArgs{{"y", _backupLocalPosition.y + kPanelRise},
                                                           {"islocal", true},
                                                           {"time", 1.0f},
                                                           {"easetype", "easeOutElastic"}});
  }
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return;
  state->SetCurrentWorldMenuDefinition(_worldMenuDefinition);
  // Clickable requires both locks to be off, while the download lock is published separately so
  // that a locked world can be told apart from one awaiting its content.
  state->isWorldMenuClickable = !_isVerrou && !_isVerrouWaitForDownload;
  state->isWorldVerrouDownload = _isVerrouWaitForDownload;
}

// ---- swipes and the move -------------------------------------------------------------------------

void WorldMenu::OnWorldMenuSwipe(bool isMoveLeft) {
  _isWorldSwapStarted = true;
  // Ends a running blink or move before the new one starts, so two routines never drive the card
  // together. A stopped blink may have left its button hidden, which is why the button is shown
  // again just below.
  StopAllRoutines();
  _isMoving = false;
  if (_currentBlinkGo != nullptr) {
    _currentBlinkGo->SetActive(true);
    _currentBlinkGo = nullptr;
  }
  SetActive(_worldPanelGO, false);
  // Only the card leaving the centre stops its sound, as MoveAlongBezier starts it only for the
  // card arriving there.
  if (currentPos == 0 && _worldMenuDefinition && !_worldMenuDefinition->strSound.empty())
    AudioManager::StopAddressableSoundFromString(_worldMenuDefinition->strSound, true, 2.0f);

  // The offsets turn a place into a table index from 0 to 3. Swiping left from place 1 reads
  // kMoveLeft[2], which runs from t = 1 to 0.5 and grows the card to full scale and opacity;
  // swiping right from 0 reads kMoveRight[2], from 0.5 to 1, down to half of both.
  const MoveRow* row = nullptr;
  if (isMoveLeft && currentPos >= -1 && currentPos <= 2) row = &kMoveLeft[currentPos + 1];
  if (!isMoveLeft && currentPos >= -2 && currentPos <= 1) row = &kMoveRight[currentPos + 2];
  // Outside the tables the card is invisible before and after the swipe, so only its place is
  // counted: a card at 3 swiped left becomes 2 without a routine, and the next left swipe fades it
  // in at 1.
  if (row == nullptr) {
    currentPos += isMoveLeft ? -1 : 1;
    return;
  }
  _destPos = currentPos + (isMoveLeft ? -1 : 1);
  _startPercentOnCurve = row->startT;
  _percentDestOnBezierCurve = row->destT;
  _targetScale = row->scale;
  _targetOpacity = row->opacity;
  StartRoutine(MoveAlongBezier());
}

plat::Routine WorldMenu::MoveAlongBezier() {
  _isMoving = true;
  // Scale and opacity start from what the card shows now, not from a table. A card at place 2 may
  // have scale 0.5 from Place or 0.3 from an earlier move, and both blend without a jump.
  const float initialScale = GetObject().GetTransform().LocalScale().x;
  const float initialOpacity = Opacity();
  auto* rect = GetObject().GetComponent<plat::RectTransform>();
  auto moveTo = [this, rect](plat::Vector3 p) {
    if (rect != nullptr) {
      rect->SetAnchoredPosition({p.x, p.y});
    } else {
      GetObject().GetTransform().SetLocalPosition(p);
    }
  };
  float elapsed = 0;
  // With a _duration of zero or less the loop is skipped, which also avoids dividing by zero, and
  // the card goes straight to its end state.
  while (elapsed < _duration) {
    const float u = elapsed / _duration;
    const float t = _startPercentOnCurve + u * (_percentDestOnBezierCurve - _startPercentOnCurve);
    moveTo(CalculateBezierPoint(t, _startPosition, _controlPoint1, _controlPoint2, _endPosition));
    // Position advances evenly in t, but scale and opacity are eased. A card heading for the
    // centre changes early and the others late: a quarter of the way through, e is 0.5 for the
    // incoming card and 0.0625 for the rest.
    const float e = std::fmin(1.0f, _destPos == 0 ? std::sqrt(u) : u * u);
    const float scale = initialScale + (_targetScale - initialScale) * e;
    GetObject().GetTransform().SetLocalScale({scale, scale, scale});
    if (_imageMenuCanvasGroup != nullptr) _imageMenuCanvasGroup->alpha = initialOpacity + (_targetOpacity - initialOpacity) * e;
    elapsed += static_cast<float>(plat::Time::DeltaTime());
    co_await plat::NextFrame();
  }
  // The loop's last frame normally falls short of the full duration, so the end state is set
  // exactly here. Destinations -2 and -1 both end at t = 0, 1 and 2 at t = 1, and 0 at the middle
  // of the curve.
  const float endT = _destPos < 0 ? 0.0f : (_destPos > 0 ? 1.0f : 0.5f);
  moveTo(CalculateBezierPoint(endT, _startPosition, _controlPoint1, _controlPoint2, _endPosition));
  GetObject().GetTransform().SetLocalScale({_targetScale, _targetScale, _targetScale});
  if (_imageMenuCanvasGroup != nullptr) _imageMenuCanvasGroup->alpha = _targetOpacity;
  if (_buttonMenu != nullptr) _buttonMenu->interactable = _targetOpacity == 1.0f;
  currentPos = _destPos;
  _isMoving = false;
  // Only the card arriving in the centre announces the end of the swipe, plays its sound and takes
  // over the game state, so the side cards add no events of their own.
  if (currentPos == 0) {
    if (_OnWorldMenuSwipeEnd) _OnWorldMenuSwipeEnd->Raise();
    if (_worldMenuDefinition && !_worldMenuDefinition->strSound.empty())
      AudioManager::PlayAddressableSoundFromString(_worldMenuDefinition->strSound, nullptr, std::nullopt, false, false,
                                                   AudioManagerMixerGroup::Other);
    SetMeAsCurrent();
    // Side cards keep this flag set, which does no harm: IsBlinkable also asks for place 0, and a
    // card can only reach that through a move that clears the flag here.
    _isWorldSwapStarted = false;
  }
}

// ---- blinks --------------------------------------------------------------------------------------

bool WorldMenu::IsBlinkable() const { return currentPos == 0 && !_isWorldSwapStarted && !_isVerrou; }

// Keeps at most one blink per card. The old routine is stopped and its button shown again before
// the new one starts, since it may have been interrupted while hidden.
void WorldMenu::StartBlink(plat::Object* go) {
  if (go == nullptr) return;
  if (_currentBlinkGo != nullptr) {
    StopRoutine(_blinkRoutine);
    _currentBlinkGo->SetActive(true);
    _currentBlinkGo = nullptr;
  }
  _blinkRoutine = StartRoutine(BlinkObject(go));
}

void WorldMenu::OnBtMenuLeftBlink() {
  if (!IsBlinkable() || _isVerrouWaitForDownload) return;
  StartBlink(_btAlbum);
}

void WorldMenu::OnBtMenuCenterBlink() {
  if (!IsBlinkable() || _isVerrouWaitForDownload) return;
  StartBlink(_btWorld);
}

void WorldMenu::OnBtMenuRightBlink() {
  if (!IsBlinkable()) return;
  // Both buttons occupy the same spot in the template, so the blink goes to whichever of them
  // InitWorldMenuAsync has shown.
  StartBlink(_isVerrouWaitForDownload ? _btDownload : _btCard);
}

plat::Routine WorldMenu::BlinkObject(plat::Object* go) {
  _currentBlinkGo = go;
  go->SetActive(false);
  // The button starts hidden, then goes shown, hidden, shown, hidden at 0.3, 0.6, 0.9 and 1.2
  // seconds, and is shown for good at 1.5: three flashes that end visible.
  for (int i = 0; i < 4; ++i) {
    co_await plat::WaitForSeconds(kBlinkPhase);
    go->SetActive(i % 2 == 0);
  }
  co_await plat::WaitForSeconds(kBlinkPhase);
  go->SetActive(true);
  _currentBlinkGo = nullptr;
}

// ---- the template ----------------------------------------------------------------------------------

namespace {

constexpr float kCardSide = 520.0f;
constexpr float kPanelY = -330.0f;
constexpr float kButtonSide = 150.0f;

// Reuses the object's RectTransform or adds one, then anchors it to the parent's centre, so the
// positions in the template are offsets from that centre.
plat::RectTransform* PlaceAt(plat::Object* o, plat::Vector2 position, plat::Vector2 size) {
  plat::RectTransform* r = o->GetComponent<plat::RectTransform>();
  if (r == nullptr) r = o->AddComponent<plat::RectTransform>();
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return r;
}

// A button of the card raising a channel of the main menu.
plat::Object* ChannelButton(plat::Object* parent, const std::string& name, const std::string& picture,
                            plat::Vector2 position, const std::string& channel) {
  plat::Button* button = scene_layout::MakeButton(parent, name, picture, {0.5f, 0.5f}, position,
                                                  {kButtonSide, kButtonSide});
  std::shared_ptr<VoidGameEvent> event = SOManager::Channel<VoidGameEvent>(channel);
  // The handler holds its own shared pointer to the channel, so the channel lives at least as long
  // as the handler does.
  button->onClick.Add(button, [event] {
    if (event) event->Raise();
  });
  return &button->GetObject();
}

plat::TextLabel* Caption(plat::Object* parent, const std::string& name, plat::Vector2 position, plat::Vector2 size,
                         float fontSize, plat::Color color) {
  plat::Object* o = plat::Object::Create(name, parent);
  PlaceAt(o, position, size);
  auto* label = o->AddComponent<plat::TextLabel>();
  label->fontSize = fontSize;
  label->align = plat::TextAlign::Center;
  label->raycastTarget = false;
  label->color = color;
  return label;
}

}  // namespace

// Builds the card unplaced and without a world; InitWorldMenu must follow to give it a definition,
// a place and its texts.
WorldMenu* WorldMenu::MakeTemplate(plat::Object* parent) {
  plat::Object* card = plat::Object::Create("WorldMenu", parent);
  PlaceAt(card, {0, 0}, {kCardSide, kCardSide});

  // The picture and its button, live only at full opacity (in the centre).
  plat::Object* picture = plat::Object::Create("ImageMenu", card);
  PlaceAt(picture, {0, 0}, {kCardSide, kCardSide});
  auto* image = picture->AddComponent<plat::UiImage>();
  // The group sits on the card and not on the picture, so the title, glass and panel beneath the
  // card fade together with it.
  auto* group = card->AddComponent<plat::CanvasGroup>();
  auto* button = picture->AddComponent<plat::Button>();
  std::shared_ptr<VoidGameEvent> play = SOManager::Channel<VoidGameEvent>("OnBtMenuWorldClicked");
  button->onClick.Add(button, [play] {
    if (play) play->Raise();
  });

  plat::Object* glass = plat::Object::Create("Verre", card);
  PlaceAt(glass, {0, 0}, {kCardSide, kCardSide});
  auto* glassImage = glass->AddComponent<plat::UiImage>();
  glassImage->color = plat::Color{0.8f, 0.9f, 1.0f, 0.45f};
  // The glass covers the whole picture, so it must not take the pointer, or the button underneath
  // would never be pressed.
  glassImage->raycastTarget = false;

  // The shadow lies 4 units right of the title and 4 below it, at a height of 296 against 300. It
  // is created first so that the title is drawn over it.
  plat::TextLabel* shadow = Caption(card, "TitreOmbre", {4, kCardSide * 0.5f + 36}, {kCardSide * 1.4f, 80}, 56,
                                    plat::Color{0, 0, 0, 0.6f});
  plat::TextLabel* title = Caption(card, "TitreNormal", {0, kCardSide * 0.5f + 40}, {kCardSide * 1.4f, 80}, 56,
                                   plat::Color{1, 1, 1, 1});
  // The world's name arches over its card, its shadow with it.
  for (plat::TextLabel* label : {shadow, title})
    label->GetObject().AddComponentWith<CurvedText>([label](CurvedText& c) {
      c.m_TextComponent = label;
      c.VertexCurve = AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
      c.CurveScale = kTitleArch;
    });

  // The panel of buttons under the card.
  plat::Object* panel = plat::Object::Create("WorldPanel", card);
  // The panel's centre is 70 units below the card's lower edge, which is at -260; being 200 high,
  // its top reaches 30 units into the card.
  PlaceAt(panel, {0, kPanelY}, {kCardSide * 1.4f, 200});
  plat::Object* btAlbum = ChannelButton(panel, "BtAlbum", "bt_album_photo", {-230, 0}, "OnBtMenuAlbumClicked");
  plat::Object* btWorld = ChannelButton(panel, "BtWorld", "bt_play", {0, 0}, "OnBtMenuWorldClicked");
  plat::Object* btCard = ChannelButton(panel, "BtCard", "bt_album_cards", {230, 0}, "OnBtMenuCardClicked");
  // Shares its spot with BtCard, and BtGotoStore shares the centre with BtLaunchOtherGame. Set-up
  // shows only one of each pair, so a change to its branches must keep them exclusive.
  plat::Object* btDownload = ChannelButton(panel, "BtDownload", "bt_download", {230, 0}, "OnBtMenuStartDownloadClicked");
  plat::Object* btStore = ChannelButton(panel, "BtGotoStore", "bt_star", {0, 0}, "OnBtMenuGotoStoreClicked");
  plat::Object* btLaunch = ChannelButton(panel, "BtLaunchOtherGame", "bt_play", {0, 0}, "OnBtMenuLaunchOtherGameClicked");
  plat::Object* downloadPanel = plat::Object::Create("PanneauDownload", panel);
  // In the photo album button's place, which a world waiting for its content does not show.
  PlaceAt(downloadPanel, {-250, 0}, {300, 100});
  Caption(downloadPanel, "Caption", {0, 0}, {300, 100}, 36, plat::Color{1, 1, 1, 1});
  plat::Object* titleButton = plat::Object::Create("BtTitreTexte", panel);
  PlaceAt(titleButton, {0, -120}, {kCardSide * 1.4f, 60});
  plat::TextLabel* panelTitle = Caption(titleButton, "TitrePanneau", {0, 0}, {kCardSide * 1.4f, 60}, 36,
                                        plat::Color{1, 1, 1, 1});

  // Hands the built parts to the component; a part left out here stays unset, and most uses of
  // these fields then skip it silently. The callback captures local variables by reference, so it
  // must run before this function returns.
  return card->AddComponentWith<WorldMenu>([&](WorldMenu& w) {
    w._imageMenu = image;
    w._imageMenuCanvasGroup = group;
    w._buttonMenu = button;
    w._worldPanelGO = panel;
    w._verreGO = glass;
    w._titreNormal = title;
    w._titreOmbre = shadow;
    w._titrePanneau = panelTitle;
    w._btCard = btCard;
    w._btAlbum = btAlbum;
    w._btDownload = btDownload;
    w._panneauDownload = downloadPanel;
    w._btLaunchOtherGame = btLaunch;
    w._btGotoStore = btStore;
    w._btTitreTexte = titleButton;
    w._btWorld = btWorld;
  });
}
