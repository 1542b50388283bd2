#include "tools/play/child.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "collection/body_head_controller.h"
#include "common/cible_definition_id.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/zone_manager.h"
#include "menus/main_scene.h"
#include "menus/world_menu.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/screen.h"

namespace {

// Frames the screen is given to settle after a tap, and the frames of one drag.
constexpr int kSettleFrames = 20;
constexpr int kDragFrames = 10;
// The guide names the animal it asks for in its voice group.
constexpr const char* kVoiceGroup = "Voice";
// Without a name heard for this long, the one animal in view is the one asked for.
constexpr double kNoNameSeconds = 10.0;
// Seconds the world's card is given to start the game before it is tapped again.
constexpr double kRetapSeconds = 5.0;
constexpr int kMaxWorldTaps = 24;
// Drags towards one animal before the play is given up, and the least of it a finger can hit.
constexpr int kMaxDrags = 12;
constexpr float kLeastShownPixels = 3.0f;
constexpr float kWellShownPixels = 60.0f;


// "dino_trex" of a voice "dino_trex1_fr" or "dino_trex1_noart_en"; empty for other clips.
std::string TargetNamed(const std::string& clip) {
  for (size_t at = clip.find("1_"); at != std::string::npos; at = clip.find("1_", at + 1)) {
    const std::string member = clip.substr(0, at);
    if (CibleDefinitionIDFromString(member)) return member;
  }
  return {};
}

// Whether a finger there would press an interface control (a button over the world) rather
// than the world itself.
bool IsOverControl(plat::Vector2 screen) {
  plat::UiEventSystem* ui = plat::UiEventSystem::Current();
  plat::Graphic* graphic = ui ? ui->GraphicAt(screen) : nullptr;
  if (graphic == nullptr) return false;
  for (plat::Object* o = &graphic->GetObject(); o != nullptr; o = o->Parent())
    if (o->GetComponent<plat::ScrollRect>() != nullptr) return false;
  return true;
}

}  // namespace

Child::Child(plat::Runtime& runtime, PlayGoal goal) : _runtime(runtime), _goal(std::move(goal)) {}

void Child::Log(const std::string& text) const {
  std::cout << "[frame " << plat::Time::FrameCount() << "] [play] " << text << std::endl;
}

// ---- the game's log --------------------------------------------------------------------------

void Child::OnLogLine(const plat::LogLine& line) {
  if (_phase == Phase::Done || _phase == Phase::Failed) return;
  if (line.level == plat::LogLevel::Error) {
    Fail("the game logged an error: " + line.text);
    return;
  }
  if (line.text.find("GameScene: fin du jeu terminée") != std::string::npos) _isGoodbyeHeard = true;
  const size_t at = line.text.find("Step: ");
  if (at == std::string::npos) return;
  std::string step = line.text.substr(at + 6);
  step = step.substr(0, step.find('<'));
  _lastStep = step;
  _lastStepTime = plat::Time::UnscaledTime();
  _stepsSeen.insert(step);
}

// ---- looking ---------------------------------------------------------------------------------

std::optional<Child::ScreenBox> Child::BoxOnScreen(const std::string& name) const {
  // The first element of that name that shows: active, on a canvas that is drawn.
  plat::RectTransform* rect = nullptr;
  for (plat::RectTransform* candidate : _runtime.FindObjectsOfType<plat::RectTransform>()) {
    if (candidate->GetObject().Name() != name) continue;
    const plat::Canvas* canvas = plat::Canvas::Of(candidate->GetObject());
    if (canvas != nullptr && !canvas->Enabled()) continue;
    rect = candidate;
    break;
  }
  if (rect == nullptr) return std::nullopt;
  rect->Sync();
  const auto corners = rect->WorldCorners();
  ScreenBox box;
  box.x = std::min(corners[0].x, corners[2].x);
  box.y = std::min(corners[0].y, corners[2].y);
  box.width = std::fabs(corners[2].x - corners[0].x);
  box.height = std::fabs(corners[2].y - corners[0].y);
  const plat::Vector2 centre = box.Centre();
  const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
  if (centre.x < 0 || centre.y < 0 || centre.x > w || centre.y > h) return std::nullopt;
  return box;
}

std::optional<plat::Vector2> Child::ElementOnScreen(const std::string& name) const {
  std::optional<ScreenBox> box = BoxOnScreen(name);
  if (!box) return std::nullopt;
  return box->Centre();
}

std::optional<Child::TargetView> Child::TargetOnScreen(const CibleController& target) const {
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  const plat::SpriteRenderer* renderer = target.GetSpriteRenderer();
  if (camera == nullptr || renderer == nullptr) return std::nullopt;
  const plat::Rect bounds = renderer->Bounds();
  if (bounds.IsEmpty()) return std::nullopt;
  const plat::Vector2 lo = camera->WorldToScreenPoint({bounds.x, bounds.y});
  const plat::Vector2 hi = camera->WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
  TargetView view;
  view.centre = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  view.width = std::fabs(hi.x - lo.x);
  view.height = std::fabs(hi.y - lo.y);
  const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
  const float x0 = std::max(0.0f, std::min(lo.x, hi.x)), x1 = std::min(w, std::max(lo.x, hi.x));
  const float y0 = std::max(0.0f, std::min(lo.y, hi.y)), y1 = std::min(h, std::max(lo.y, hi.y));
  if (x1 > x0 && y1 > y0) {
    view.shownCentre = plat::Vector2{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    view.shownWidth = x1 - x0;
    view.shownHeight = y1 - y0;
  }
  return view;
}

std::optional<plat::Vector2> Child::FreePointOf(const TargetView& view) const {
  if (!view.shownCentre) return std::nullopt;
  // The middle of what shows, else the first point of a grid over it that no button covers.
  if (!IsOverControl(*view.shownCentre)) return view.shownCentre;
  constexpr int kSteps = 5;
  for (int i = 0; i < kSteps; ++i)
    for (int j = 0; j < kSteps; ++j) {
      const plat::Vector2 p{view.shownCentre->x + view.shownWidth * (static_cast<float>(i) / (kSteps - 1) - 0.5f) * 0.9f,
                            view.shownCentre->y + view.shownHeight * (static_cast<float>(j) / (kSteps - 1) - 0.5f) * 0.9f};
      if (!IsOverControl(p)) return p;
    }
  return std::nullopt;
}

CibleController* Child::ShownTarget(const std::string& member) const {
  for (CibleController* target : _runtime.FindObjectsOfType<CibleController>())
    if (target->cibleDefinition && ToString(target->cibleDefinition->id) == member) return target;
  return nullptr;
}

std::vector<CibleController*> Child::ShownTargets() const { return _runtime.FindObjectsOfType<CibleController>(); }

std::string Child::MemberOf(const CibleController& target) {
  return std::string(ToString(target.cibleDefinition ? target.cibleDefinition->id : CibleDefinitionID::None));
}

std::string Child::NamedIn(const std::string& voiceClip) { return TargetNamed(voiceClip); }

bool Child::IsCardOpen() const { return ElementOnScreen("BtClose").has_value(); }

BodyHeadController* Child::OpenCard() const {
  for (BodyHeadController* card : _runtime.FindObjectsOfType<BodyHeadController>())
    if (card->IsOpen()) return card;
  return nullptr;
}

std::string Child::WorldShown() const {
  ZoneManager* zones = FirstOfType<ZoneManager>();
  plat::Object* world = zones ? zones->GetWorldGO() : nullptr;
  return world ? world->Name() : std::string();
}

int Child::OpenZones() const {
  ZoneManager* zones = FirstOfType<ZoneManager>();
  return zones ? static_cast<int>(zones->CurrentZones().size()) : 0;
}

// ---- hearing ---------------------------------------------------------------------------------

double Child::AudioNow() const {
  plat::AudioSystem* audio = plat::Audio::System();
  return audio && !audio->Journal().empty() ? audio->Journal().back().startTime + 1e-9 : 0.0;
}

std::string Child::LastAskedTarget(std::string* clip, double since) const {
  plat::AudioSystem* audio = plat::Audio::System();
  if (audio == nullptr) return {};
  const auto& journal = audio->Journal();
  for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
    if (it->startTime < std::max(_gameAudioStart, since)) break;  // an earlier game, or request
    if (it->groupName != kVoiceGroup) continue;
    std::string member = TargetNamed(it->clipName);
    if (member.empty()) continue;
    if (clip != nullptr) *clip = it->clipName;
    return member;
  }
  return {};
}

// ---- gestures --------------------------------------------------------------------------------

void Child::Tap(plat::Vector2 screen, const std::string& what) {
  Log("tap " + what + " at (" + std::to_string(static_cast<int>(screen.x)) + ", " +
      std::to_string(static_cast<int>(screen.y)) + ")");
  _fingers.push_back([screen] {
    if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->Tap(screen);
  });
  _waitFrames = kSettleFrames;
}

void Child::Drag(float dx) {
  const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
  // The finger goes down on the world, not on a character or a button over it.
  plat::Vector2 from{w * 0.5f - dx * 0.5f, h * 0.55f};
  for (const float y : {0.55f, 0.35f, 0.75f, 0.2f, 0.9f})
    if (!IsOverControl({from.x, h * y})) {
      from.y = h * y;
      break;
    }
  Log(std::string("drag the world ") + (dx < 0 ? "left" : "right") + " by " +
      std::to_string(static_cast<int>(std::fabs(dx))) + " px");
  Stroke(from, {dx, 0}, kDragFrames);
}

void Child::Stroke(plat::Vector2 from, plat::Vector2 delta, int frames) {
  _fingers.push_back([from] {
    if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->FingerDown(0, from);
  });
  for (int i = 1; i <= frames; ++i) {
    const plat::Vector2 at{from.x + delta.x * static_cast<float>(i) / frames, from.y + delta.y * static_cast<float>(i) / frames};
    _fingers.push_back([at] {
      if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->FingerMove(0, at);
    });
  }
  const plat::Vector2 to{from.x + delta.x, from.y + delta.y};
  _fingers.push_back([to] {
    if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->FingerUp(0, to);
  });
  _waitFrames = kSettleFrames;
}

// ---- phases ----------------------------------------------------------------------------------

void Child::Fail(const std::string& reason) {
  if (_phase == Phase::Failed) return;
  _reason = reason;
  _phase = Phase::Failed;
}

void Child::Enter(Phase phase) {
  _phase = phase;
  _lastStepTime = plat::Time::UnscaledTime();
}

// ---- the menu, as a child sees it -------------------------------------------------------------

namespace {

// The carousel card of a world, while the menu shows it.
WorldMenu* CarouselCard(const std::string& world) {
  plat::Object* o = plat::Object::Find("WorldMenu_" + world);
  return o != nullptr ? o->GetComponent<WorldMenu>() : nullptr;
}

// The menu is there and still: no scene change under way, no card moving or setting up.
bool IsMenuSettled(plat::Runtime& runtime) {
  if (LoadingScreen::IsInstanceLive() && !LoadingScreen::Instance()->CanQuitNow()) return false;
  std::vector<MainScene*> menus = runtime.FindObjectsOfType<MainScene>();
  if (menus.empty() || menus.front()->IsWorldSwapStarted()) return false;
  for (WorldMenu* card : menus.front()->Cards())
    if (!card->IsSetUpDone() || card->IsMoving()) return false;
  return !menus.front()->Cards().empty();
}

}  // namespace

void Child::Frame() {
  if (_phase == Phase::Done || _phase == Phase::Failed) return;
  if (!_fingers.empty()) {
    std::function<void()> finger = std::move(_fingers.front());
    _fingers.pop_front();
    finger();
    return;
  }
  if (_waitFrames > 0) {
    --_waitFrames;
    return;
  }
  const double now = plat::Time::UnscaledTime();
  if (now - _lastStepTime > kStepBudgetSeconds) {
    Fail("no new step within " + std::to_string(static_cast<int>(kStepBudgetSeconds)) + " s (last step: " +
         (_lastStep.empty() ? std::string("none") : _lastStep) + ", wanted: " + _goal.untilStep + ")");
    return;
  }

  switch (_phase) {
    case Phase::WaitMenu:
      if (IsMenuSettled(_runtime) && CarouselCard(_goal.world) != nullptr)
        Enter(_free == Free::ToMenu ? Phase::OpenAlbum : Phase::PickWorld);
      return;
    case Phase::PickWorld: {
      // The carousel is swiped until the world's card is in the centre.
      if (!CentreWorldCard()) return;
      std::optional<plat::Vector2> card = ElementOnScreen("WorldMenu_" + _goal.world);
      if (!card) return;
      GameStateManager* state = GameStateManager::Instance();
      if (state != nullptr && state->isWorldVerrouDownload) {
        // The world's content first: a tap on its card downloads it, then the menu comes back.
        Tap(*card, "the world card " + _goal.world + " (download)");
        Enter(Phase::WaitMenu);
        return;
      }
      if (++_worldTaps > kMaxWorldTaps) {
        Fail("the world card " + _goal.world + " never started a game");
        return;
      }
      _stepsSeen.clear();
      _found.clear();
      _zonesSeen = 0;
      _isCardSeenOpen = false;
      _card.reset();
      _gameAudioStart = AudioNow();
      Tap(*card, "the world card " + _goal.world);
      Enter(Phase::WaitGame);
      return;
    }
    case Phase::WaitGame: {
      const std::string shown = WorldShown();
      if (shown.empty()) {
        // A tap the menu did not take (the loading screen still fading out over it): the
        // world's card is tapped again while the menu still shows it.
        if (now - _lastStepTime > kRetapSeconds && ElementOnScreen("WorldMenu_" + _goal.world)) Enter(Phase::PickWorld);
        return;
      }
      if (shown == _goal.scenario) {
        Log("the world shows " + shown + ": playing");
        Enter(Phase::Play);
        return;
      }
      // Another variation of the world: back to the menu once the game has settled, and the
      // world again, which brings its next variation.
      if (!_stepsSeen.count("SearchZone1")) return;
      if (++_quits > 8) {
        Fail("the scenario " + _goal.scenario + " never came up (last shown: " + shown + ")");
        return;
      }
      Log("the world shows " + shown + ", not " + _goal.scenario + ": quit");
      Enter(Phase::Quit);
      return;
    }
    case Phase::Quit: {
      std::optional<plat::Vector2> quit = ElementOnScreen("BtQuitter");
      if (!quit) return;
      Tap(*quit, "the quit button");
      Enter(Phase::WaitMenu);
      return;
    }
    case Phase::Play:
      PlayFrame();
      return;
    case Phase::OpenAlbum:
      OpenAlbumFrame();
      return;
    case Phase::FreeAlbum:
      FreeAlbumFrame();
      return;
    case Phase::Done:
    case Phase::Failed:
      return;
  }
}

bool Child::CentreWorldCard() {
  WorldMenu* carouselCard = CarouselCard(_goal.world);
  if (carouselCard == nullptr || !IsMenuSettled(_runtime)) return false;
  if (carouselCard->currentPos != 0) {
    const bool isNext = carouselCard->currentPos > 0;
    const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
    Log(std::string("swipe the carousel ") + (isNext ? "left" : "right") + " towards " + _goal.world);
    Stroke({w * 0.5f + (isNext ? 150.0f : -150.0f), h * 0.7f}, {isNext ? -300.0f : 300.0f, 0}, 6);
    return false;
  }
  return true;
}

void Child::OpenAlbumFrame() {
  if (!CentreWorldCard()) return;
  std::optional<plat::Vector2> album = ElementOnScreenIn("WorldMenu_" + _goal.world, "BtAlbum");
  if (!album) return;
  Tap(*album, "the photo album button of " + _goal.world);
  _free = Free::Album;
  Enter(Phase::FreeAlbum);
}

void Child::CheckZones() {
  // Free play opens the three zones at once.
  if (_free == Free::Playing) return;
  const int zones = OpenZones();
  if (zones <= _zonesSeen) return;
  GameScene* game = FirstOfType<GameScene>();
  const int finds = static_cast<int>(_found.size());
  if (zones >= 2 && game != nullptr) {
    const int part1 = static_cast<int>(game->ItemsPart1().size());
    const int part2 = static_cast<int>(game->ItemsPart2().size());
    const int expected = zones == 2 ? part1 : part1 + part2;
    if (finds != expected) {
      Fail("zone " + std::to_string(zones) + " opened after " + std::to_string(finds) + " animals found, not " +
           std::to_string(expected));
      return;
    }
  }
  Log("zone " + std::to_string(zones) + " open after " + std::to_string(finds) + " animals found");
  _zonesSeen = zones;
}

// Whether the wanted step has begun; checks what the game should hold by then.
bool Child::CheckStepReached() {
  if (_goal.untilStep == "Finish") return CheckFinishDone();
  if (!_stepsSeen.count(_goal.untilStep)) return false;
  const int finds = static_cast<int>(_found.size());
  if (_goal.untilStep == "Photo") {
    GameScene* game = FirstOfType<GameScene>();
    const int total = game ? static_cast<int>(game->ItemsPart1().size() + game->ItemsPart2().size() +
                                              game->ItemsPart3().size())
                           : finds;
    if (finds != total || OpenZones() != 3) {
      Fail("step Photo with " + std::to_string(finds) + " of " + std::to_string(total) + " animals found and " +
           std::to_string(OpenZones()) + " zones open");
      return true;
    }
  }
  Log("reached step " + _goal.untilStep + " after " + std::to_string(finds) + " animals found, " +
      std::to_string(_cardsPlayed) + " cards played, " + std::to_string(_recordings) + " recording(s) made" +
      (_isRecordingDeleted ? " and one deleted" : "") + ", " + std::to_string(_photosTaken) + " photo(s) taken, " +
      std::to_string(_puzzlesSolved.size()) + " jigsaw size(s) solved");
  _phase = Phase::Done;
  return true;
}

void Child::PlayFrame() {
  if (WorldShown().empty()) {
    // The replayed game is being built, or free play has gone back to its album.
    if (_isReplayTapped) return;
    if (_free == Free::Leaving) {
      CheckFinishDone();
      return;
    }
    Fail("the game went back to the menu before step " + _goal.untilStep);
    return;
  }
  if (CheckStepReached()) return;
  if (IsCardOpen()) {
    CardFrame();
    return;
  }
  if (_card) {
    Log("the card of " + _card->member + " is closed");
    _card.reset();
  }
  _isCardSeenOpen = false;
  CheckZones();
  if (_phase == Phase::Failed) return;
  if (IsViewerShown()) {
    ViewerFrame();
    return;
  }
  if ((IsVideoStep() || _free == Free::Playing) && !_isReplayTapped) {
    CameramanFrame();
    return;
  }
  if (_lastStep == "Photo" || _lastStep == "Puzzle" || _lastStep == "Quiz" || IsCameraShown()) {
    PhotoFrame();
    return;
  }
  if (_lastStep == "Sunset") {
    SunsetFrame();
    return;
  }
  if (_lastStep == "Night") {
    NightFrame();
    return;
  }
  if (_lastStep.rfind("SearchZone", 0) == 0) SearchFrame();
}

void Child::SearchFrame() {
  std::string heard;
  std::string asked = LastAskedTarget(&heard);
  CibleController* target = asked.empty() ? nullptr : ShownTarget(asked);
  if (target == nullptr) {
    // Nothing named that is in view: the one animal in view, once the guide has had its time.
    std::vector<CibleController*> shown = _runtime.FindObjectsOfType<CibleController>();
    if (shown.size() != 1 || plat::Time::UnscaledTime() - _lastStepTime < kNoNameSeconds) return;
    target = shown.front();
    asked = std::string(ToString(target->cibleDefinition ? target->cibleDefinition->id : CibleDefinitionID::None));
    if (asked != _lastAsked) Log("no animal named; the one in view is " + asked);
  } else if (asked != _lastAsked) {
    Log("the guide asks for " + asked + " (heard \"" + heard + "\")");
  }
  if (asked != _lastAsked) _drags = 0;
  _lastAsked = asked;

  std::optional<TargetView> view = TargetOnScreen(*target);
  if (!view) return;
  const float w = static_cast<float>(plat::Screen::Width());
  // Well in view: tap its middle.
  const float h = static_cast<float>(plat::Screen::Height());
  const bool isAcrossInView = view->centre.x > w * 0.1f && view->centre.x < w * 0.9f;
  bool isCovered = false;  // in view, but under the controls (the guide, say) all over
  if (isAcrossInView && view->centre.y > 0 && view->centre.y < h) {
    if (std::optional<plat::Vector2> at = FreePointOf(*view)) {
      Tap(*at, asked);
      return;
    }
    isCovered = std::fabs(w * 0.5f - view->centre.x) > w * 0.1f;
  }
  // Partly in view, or in view under the controls: the world is dragged to bring it nearer
  // the middle; once it goes no
  // further (the world's edge, or the animal sits above or below the screen) or enough of the
  // animal shows, the finger goes on the part in view.
  const bool isStuck = _drags > 0 && std::fabs(view->centre.x - _xBeforeDrag) < 2.0f;
  const bool isTappable =
      view->shownCentre && view->shownWidth >= kLeastShownPixels && view->shownHeight >= kLeastShownPixels;
  const bool showsWell = isTappable && view->shownWidth >= std::min(kWellShownPixels, view->width * 0.4f);
  const bool canDrag = (!isAcrossInView || isCovered) && !isStuck && _drags < kMaxDrags;
  if (canDrag && !(showsWell && _drags >= 2)) {
    ++_drags;
    _xBeforeDrag = view->centre.x;
    Drag(std::clamp(w * 0.5f - view->centre.x, -w * 0.6f, w * 0.6f));
    return;
  }
  if (isTappable) {
    if (std::optional<plat::Vector2> at = FreePointOf(*view)) {
      Tap(*at, asked + " (the part in view)");
      return;
    }
  }
  if (!view->shownCentre && (isStuck || isAcrossInView || _drags >= kMaxDrags)) {
    Fail("the animal " + asked + " lies outside the screen and the world cannot bring it in (at " +
         std::to_string(static_cast<int>(view->centre.x)) + ", " + std::to_string(static_cast<int>(view->centre.y)) +
         ")");
    return;
  }
  // Too little of it shows (it is turning round, say): look again a moment later.
  _waitFrames = kSettleFrames;
}
