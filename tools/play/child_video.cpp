// Child, the videos and the finish: in the video steps and at the finish it taps the cameraman
// (dragging the world when he stands off screen), watches the video the panel plays (the
// first to its end, the later ones closed once they have started, as a child who has seen
// enough would), listens to the end guide's goodbye, taps the last cameraman, who opens the
// tablet, plays a found video from it full screen, closes it and the tablet, and taps the
// replay button; the play is over when the replayed game has begun its search.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera/piece.h"
#include "collection/app_video_controller.h"
#include "collection/full_screen_video_controller.h"
#include "collection/tablet_controller.h"
#include "collection/thumb_video.h"
#include "frame/scenes/loading_screen.h"
#include "game/cameraman_controller.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"
#include "tools/play/child.h"

namespace {

// A started video is watched this long before its close button is tapped.
constexpr double kWatchSeconds = 1.0;
// A video that has not started by then is given up.
constexpr double kStartSeconds = 30.0;
// Frames between two taps on a cameraman who opened nothing (the game refuses taps a while).
constexpr int kRetryFrames = 30;
constexpr int kMaxCameramanTaps = 60;
constexpr int kMaxCameramanDrags = 12;
// Taps on the album's free play button (the album may still be opening).
constexpr int kMaxAlbumTaps = 20;
constexpr int kAlbumRetryFrames = 240;

template <class T>
T* OpenOne(plat::Runtime& runtime) {
  for (T* one : runtime.FindObjectsOfType<T>())
    if (one->IsOpen()) return one;
  return nullptr;
}

}  // namespace

std::optional<plat::Vector2> Child::ElementOnScreenIn(const std::string& parent, const std::string& name) const {
  for (plat::RectTransform* candidate : _runtime.FindObjectsOfType<plat::RectTransform>()) {
    const plat::Object& object = candidate->GetObject();
    if (object.Name() != name || !object.ActiveInHierarchy()) continue;
    const plat::Object* above = object.Parent();
    while (above != nullptr && above->Name() != parent) above = above->Parent();
    if (above == nullptr) continue;
    candidate->Sync();
    const auto corners = candidate->WorldCorners();
    const plat::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
    if (centre.x < 0 || centre.y < 0 || centre.x > w || centre.y > h) continue;
    return centre;
  }
  return std::nullopt;
}

std::string Child::Moment() const {
  if (_phase != Phase::Play || WorldShown().empty()) return {};
  if (IsCardOpen()) return "card";
  if (IsQuizOpen()) return "quiz";
  if (IsViewerShown()) return _runtime.FindObjectsOfType<Piece>().empty() ? "viewer" : "jigsaw";
  if (IsCameraShown()) return "camera";
  if (OpenOne<TabletController>(_runtime) != nullptr) return "tablet";
  if (_lastStep == "Sunset" || _lastStep == "Night" || _lastStep == "Finish") {
    std::string step = _lastStep;
    step[0] = static_cast<char>(step[0] - 'A' + 'a');
    return step;
  }
  if (_lastStep.rfind("SearchZone", 0) == 0) return "search";
  return {};
}

bool Child::IsVideoStep() const {
  return _lastStep == "Video1" || _lastStep == "Video2" || _lastStep == "Finish";
}

void Child::Watched(const std::string& what) {
  ++_videosWatched;
  _videoSince = -1;
  _cameramanTaps = 0;
  // Progress: the finish has no further step to wait for.
  _lastStepTime = plat::Time::UnscaledTime();
  Log("closed " + what);
}

bool Child::VideoPlayerFrame() {
  const double now = plat::Time::UnscaledTime();
  if (FullScreenVideoController* full = OpenOne<FullScreenVideoController>(_runtime)) {
    if (_videoSince < 0) _videoSince = now;
    if (!full->CanQuit()) {
      if (now - _videoSince > kStartSeconds) Fail("the full-screen video never started");
      return true;
    }
    if (now - _videoSince < kWatchSeconds) return true;
    std::optional<plat::Vector2> quit = ElementOnScreenIn("FullScreenVideo", "BtQuit");
    if (!quit) return true;
    Tap(*quit, "the full-screen player's close button");
    _isFullScreenWatched = true;
    Watched("the full-screen video");
    return true;
  }
  if (TabletController* tablet = OpenOne<TabletController>(_runtime)) {
    if (!_isTabletSeen) Log("the tablet is open");
    _isTabletSeen = true;
    if (!tablet->IsInit()) return true;
    if (!_isFullScreenWatched) {
      for (ThumbVideo* tile : _runtime.FindObjectsOfType<ThumbVideo>()) {
        if (!tile->IsFound()) continue;
        auto* rect = tile->GetObject().GetComponent<plat::RectTransform>();
        if (rect == nullptr) continue;
        rect->Sync();
        const auto corners = rect->WorldCorners();
        const plat::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        Tap(middle, "a found video on the tablet");
        _waitFrames = kRetryFrames;
        _videoSince = -1;
        return true;
      }
      Fail("the tablet shows no found video after " + std::to_string(_videosWatched) + " videos watched");
      return true;
    }
    std::optional<plat::Vector2> quit = ElementOnScreenIn("Tablet", "BtQuit");
    if (!quit) return true;
    Tap(*quit, "the tablet's close button");
    _isTabletClosed = true;
    return true;
  }
  if (AppVideoController* panel = OpenOne<AppVideoController>(_runtime)) {
    if (_videoSince < 0) _videoSince = now;
    if (!panel->CanQuit()) {
      if (now - _videoSince > kStartSeconds) Fail("the cameraman's video never started");
      return true;
    }
    // The first video to its end (the replay button shows), the others a moment.
    if (_videosWatched == 0 && !ElementOnScreenIn("AppVideo", "BtPause")) {
      if (now - _videoSince > kStartSeconds) Fail("the cameraman's video never ended");
      return true;
    }
    if (now - _videoSince < kWatchSeconds) return true;
    std::optional<plat::Vector2> quit = ElementOnScreenIn("AppVideo", "BtQuit");
    if (!quit) return true;
    Tap(*quit, "the video panel's close button");
    Watched("the cameraman's video");
    return true;
  }
  _videoSince = -1;
  return false;
}

void Child::CameramanFrame() {
  if (VideoPlayerFrame()) return;
  if (_isTabletClosed) {
    if (_free == Free::Playing) {
      std::optional<plat::Vector2> quit = ElementOnScreen("BtQuitter");
      if (!quit) return;
      Tap(*quit, "the quit button, back to the album");
      _free = Free::Leaving;
      return;
    }
    if (!_isGoodbyeHeard) return;
    std::optional<plat::Vector2> replay = ElementOnScreen("BtQuitter");
    if (!replay) return;
    Tap(*replay, "the replay button");
    _isReplayTapped = true;
    _stepsSeen.clear();
    return;
  }
  // At the finish the end guide speaks first, and the game takes no tap until he is done.
  if (_lastStep == "Finish" && !_isGoodbyeHeard && _free != Free::Playing) return;
  // Nothing of the world is touched while the loading screen still covers it.
  if (LoadingScreen::IsInstanceLive() && !LoadingScreen::Instance()->CanQuitNow()) return;
  CameramanController* cameraman = nullptr;
  for (CameramanController* one : _runtime.FindObjectsOfType<CameramanController>()) cameraman = one;
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  if (cameraman == nullptr || camera == nullptr || cameraman->GetSpriteRenderer() == nullptr) return;
  const plat::Rect bounds = cameraman->GetSpriteRenderer()->Bounds();
  if (bounds.IsEmpty()) return;
  const plat::Vector2 lo = camera->WorldToScreenPoint({bounds.x, bounds.y});
  const plat::Vector2 hi = camera->WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
  const plat::Vector2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  const float w = static_cast<float>(plat::Screen::Width());
  if (centre.x < w * 0.1f || centre.x > w * 0.9f) {
    const bool isStuck = _cameramanDrags > 0 && std::fabs(centre.x - _xBeforeDrag) < 2.0f;
    if (!isStuck && _cameramanDrags < kMaxCameramanDrags) {
      if (_cameramanDrags == 0) {
        const float h = static_cast<float>(plat::Screen::Height());
        const float dx = std::clamp(w * 0.5f - centre.x, -w * 0.6f, w * 0.6f);
        plat::UiEventSystem* ui = plat::UiEventSystem::Current();
        plat::Graphic* under = ui ? ui->GraphicAt({w * 0.5f - dx * 0.5f, h * 0.55f}) : nullptr;
        Log("the cameraman " + std::to_string(cameraman->id) + " stands at x " +
            std::to_string(static_cast<int>(centre.x)) + ", off the screen" +
            (under ? " (under the finger: " + under->GetObject().Name() + ")" : std::string()));
      }
      ++_cameramanDrags;
      _xBeforeDrag = centre.x;
      Drag(std::clamp(w * 0.5f - centre.x, -w * 0.6f, w * 0.6f));
      return;
    }
    if (centre.x < 0 || centre.x > w) {
      Fail("the cameraman " + std::to_string(cameraman->id) + " stands outside the screen (at x " +
           std::to_string(static_cast<int>(centre.x)) + ") and the world cannot bring him in");
      return;
    }
  }
  _cameramanDrags = 0;
  if (++_cameramanTaps > kMaxCameramanTaps) {
    Fail("the cameraman was tapped " + std::to_string(kMaxCameramanTaps) + " times and opened nothing");
    return;
  }
  TargetView view;
  view.centre = centre;
  view.shownCentre = centre;
  view.shownWidth = std::fabs(hi.x - lo.x);
  view.shownHeight = std::fabs(hi.y - lo.y);
  std::optional<plat::Vector2> at = FreePointOf(view);
  if (!at) at = centre;
  Tap(*at, "the cameraman " + std::to_string(cameraman->id));
  _waitFrames = kRetryFrames;
}

void Child::ResetVideos() {
  _videosWatched = 0;
  _videoSince = -1;
  _cameramanTaps = 0;
  _cameramanDrags = 0;
  _isTabletSeen = false;
  _isFullScreenWatched = false;
  _isTabletClosed = false;
}

void Child::FreeAlbumFrame() {
  if (!WorldShown().empty()) {
    Log("free play shows " + WorldShown() + ": playing");
    ResetVideos();
    _free = Free::Playing;
    Enter(Phase::Play);
    return;
  }
  std::optional<plat::Vector2> freePlay = ElementOnScreen("BtPartieLibre");
  if (!freePlay) return;
  if (++_albumTaps > kMaxAlbumTaps) {
    Fail("the album's free play button never started a game");
    return;
  }
  Tap(*freePlay, "the album's free play button");
  _waitFrames = kAlbumRetryFrames;
}

bool Child::CheckFinishDone() {
  if (_free == Free::Leaving) {
    if (!ElementOnScreen("BtPartieLibre")) return false;
    Log("free play: " + std::to_string(_videosWatched) + " videos watched (the tablet's included); back in the album");
    _phase = Phase::Done;
    return true;
  }
  if (_free != Free::No) return false;
  if (!_isReplayTapped || !_stepsSeen.count("SearchZone1")) return false;
  if (_goal.isFree) {
    Log("the replayed game has begun: back to the menu for the album and free play");
    _free = Free::ToMenu;
    _isReplayTapped = false;
    Enter(Phase::Quit);
    return true;
  }
  Log("finished after " + std::to_string(_videosWatched) + " videos watched (the tablet's included), " +
      std::to_string(_found.size()) + " animals found, " + std::to_string(_photosTaken) + " photo(s) taken, " +
      std::to_string(_puzzlesSolved.size()) + " jigsaw size(s) solved; the replayed game has begun");
  _phase = Phase::Done;
  return true;
}
