/*
 * Drives the panel that plays a target's video over the game. A number on the channel opens the
 * panel and starts CopyAndPlayVideo, and 0 hides it. On a first play the slide-in and the
 * preparation of the video run side by side; _isSlideEnded and _isLoaded record which is done, and
 * whichever finishes last starts playback. The end of the video brings up the replay button, while
 * an error ends the loading and lets the panel be closed. BuildGameVideo makes the panel, the
 * player and the controller, and wires the buttons.
 */
#include "collection/app_video_controller.h"

#include <algorithm>

#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween_message_target.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/video/video_player.h"
#include "profiles/preferences_manager.h"

namespace {

// Above the game's interface and its night canvas, beside the card.
constexpr int kPanelSortingOrder = 22;

void SetActive(plat::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

using scene_layout::Place;

}  // namespace

// ---- fit ---------------------------------------------------------------------------------

AppVideoController::ScreenFit AppVideoController::FitScreen(float w, float xMin) {
  // A frame narrower than kFitWidth shrinks the screen and its offset in proportion: at half that
  // width the scale is 0.5 and the offset half of kFitOffset. From kFitWidth up the scale stays 1
  // and the offset is corrected by how far the frame's left edge lies from -kFitFrameEdge; when
  // the two are equal, it is kFitOffset.
  if (w < kFitWidth) return {w / kFitWidth, kFitOffset * w / kFitWidth};
  return {1.0f, kFitOffset - (xMin + kFitFrameEdge)};
}

// ---- hooks ---------------------------------------------------------------------------------

void AppVideoController::Awake() {
  _OnToggleAppVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");
  if (_AppVideoGO != nullptr) {
    _objectif = _AppVideoGO->GetComponent<plat::UiImage>();
    // The panel's home position, read before any slide has moved it. Hide and CopyAndPlayVideo put
    // the panel back here.
    _backupLocalPosition = _AppVideoGO->GetTransform().LocalPosition();
  }
  // The slide-in calls back by name on the controller's object.
  auto* messages = GetObject().GetComponent<plat::TweenMessageTarget>();
  // A message target already on the object is reused, so handlers registered on it by others stay
  // in place.
  if (messages == nullptr) messages = GetObject().AddComponent<plat::TweenMessageTarget>();
  plat::Ref<AppVideoController> self = RefAs<AppVideoController>();
  // The name has to match the "oncomplete" value in CopyAndPlayVideo; otherwise the end of the
  // slide would go unheard and a first play would not start.
  messages->On("PlayAfterEffect", [self] {
    if (AppVideoController* c = self.Get()) c->PlayAfterEffect();
  });
}

// Listening lasts as long as the component is enabled: what is added here is removed in OnDisable.
void AppVideoController::OnEnable() {
  if (_OnToggleAppVideoOnOff) _OnToggleAppVideoOnOff->AddListener(this, &AppVideoController::OnToggleAppVideoOnOff);
  ListenToPlayer();
}

void AppVideoController::OnDisable() {
  if (_OnToggleAppVideoOnOff) _OnToggleAppVideoOnOff->RemoveListener(this, &AppVideoController::OnToggleAppVideoOnOff);
  StopListeningToPlayer();
}

void AppVideoController::Start() { Hide(); }

void AppVideoController::Update() {
  // The picture stays transparent until the video is loaded; CopyAndPlayVideo sets _fadeStart back
  // to 0, so a replay fades in again.
  if (!_isLoaded || _fadeStart >= _fadeTime) return;
  _fadeStart += static_cast<float>(plat::Time::DeltaTime()) * _fadeTime;
  const float t = std::clamp(_fadeStart, 0.0f, 1.0f);
  if (_ecranVideoImage != nullptr)
    _ecranVideoImage->color = {_colorTransparent.r + (_colorOpaque.r - _colorTransparent.r) * t,
                               _colorTransparent.g + (_colorOpaque.g - _colorTransparent.g) * t,
                               _colorTransparent.b + (_colorOpaque.b - _colorTransparent.b) * t,
                               _colorTransparent.a + (_colorOpaque.a - _colorTransparent.a) * t};
}

GameWorldID AppVideoController::ReadCurrentWorld() const { return VideoWorld::CurrentOrFirst(); }

// ---- channel and buttons -------------------------------------------------------------------

void AppVideoController::OnToggleAppVideoOnOff(int32_t cibleID) {
  // Read anew for each message, as the current world may have changed since the last one.
  _currentGameWorldID = ReadCurrentWorld();
  // The fit is worked out once, at the first message, even if that message is a 0.
  if (!_isInitSizeStarted) {
    _isInitSizeStarted = true;
    StartRoutine(InitSize());
  }
  if (cibleID == 0) {
    Hide();
    return;
  }
  // The panel opens before the target is looked up, so with an unknown target it is already on
  // screen when ErrorReceived allows it to be closed.
  OpenScreen();
  if (!TakeTarget(cibleID)) {
    ErrorReceived("pas de vidéo pour la cible " + std::to_string(cibleID));
    return;
  }
  RestartCopy(CopyAndPlayVideo(true));
}

void AppVideoController::BtPauseClicked() {
  // A tap is ignored while a video is being prepared, or when none has been chosen.
  if (_isLoading || _currentVideoID <= 0) return;
  // Passing false replays the same video without the slide and without storing it again.
  RestartCopy(CopyAndPlayVideo(false));
}

void AppVideoController::BtQuitClicked() {
  if (!_canQuit) return;
  // Closing goes through the channel rather than straight to Hide, so other listeners learn of it
  // too; this controller then hides on receiving the 0.
  if (_OnToggleAppVideoOnOff) _OnToggleAppVideoOnOff->Raise(0);
}

void AppVideoController::PlayAfterEffect() {
  // If the video is not loaded yet, CopyAndPlayVideo finds this flag set when it is done and
  // starts playback itself.
  _isSlideEnded = true;
  if (_isLoaded) StartPlayback();
}

// ---- routines ------------------------------------------------------------------------------

plat::Routine AppVideoController::InitSize() {
  // The frame is measured once the canvas is enabled, so the fit does not rest on a layout that is
  // not in use yet.
  if (_canvas != nullptr && !_canvas->Enabled()) {
    plat::Canvas* canvas = _canvas;
    plat::WaitUntil enabled([canvas] { return canvas->Enabled(); });
    co_await enabled;
  }
  if (_objectif != nullptr && _ecranVideoImage != nullptr) {
    const plat::Rect frame = _objectif->Rect().GetRect();
    const ScreenFit fit = FitScreen(frame.width, frame.x);
    plat::RectTransform& screen = _ecranVideoImage->Rect();
    screen.GetTransform().SetLocalScale({fit.scale, fit.scale, 1});
    // The fit governs the x offset; the screen keeps its own y.
    screen.SetAnchoredPosition({fit.x, screen.AnchoredPosition().y});
  }
  _isInitSize = true;
}

plat::Routine AppVideoController::CopyAndPlayVideo(bool isFirstPlay) {
  SetActive(_btPause, false);
  if (_AppVideoGO != nullptr) {
    // An earlier slide may have left the panel part of the way. It is stopped and the panel put
    // home first, because the new slide starts kSlideDistance to the side and has to end at home.
    plat::Tweener::Stop(_AppVideoGO);
    _AppVideoGO->GetTransform().SetLocalPosition({_backupLocalPosition.x, _backupLocalPosition.y, 0});
  }
  // A replay has no slide to wait for, so it counts as ended from the start.
  _isSlideEnded = !isFirstPlay;
  if (isFirstPlay) {
    if (_AppVideoGO != nullptr)
      plat::Tweener::MoveFrom(_AppVideoGO, plat::TweenArgs{{"x", _backupLocalPosition.x + kSlideDistance},
                                                           {"islocal", true},
                                                           {"easetype", "easeOutQuad"},
                                                           {"time", kSlideSeconds},
                                                           {"oncomplete", "PlayAfterEffect"},
                                                           {"oncompletetarget", &GetObject()}});
    else
      _isSlideEnded = true;
    // The video is stored in the player's album as soon as it is opened, before it is known
    // whether it can be prepared.
    if (PreferencesManager* store = PreferencesManager::Instance())
      store->AddPhotoVideo(_currentTarget, _currentVideoID, _currentGameWorldID);
  }
  _isLoading = true;
  // Cleared before the wait below, so that a slide ending in the meantime does not start a video
  // that is not ready.
  _isLoaded = false;
  _fadeStart = 0;
  if (_ecranVideoImage != nullptr) _ecranVideoImage->color = _colorTransparent;
  plat::Routine prepare = CopyAndPrepare();
  // CopyAndPrepare gives its result through _prepareOutcome, which is tested once it has finished.
  co_await std::move(prepare);
  if (_prepareOutcome == PrepareOutcome::NoCopy) {
    ErrorReceived("copie impossible de " + VideoWorld::VideoAssetKey(_currentGameWorldID, _currentVideoID));
    co_return;
  }
  if (_prepareOutcome == PrepareOutcome::NoPlayer) {
    ErrorReceived("aucun lecteur");
    co_return;
  }
  if (_prepareOutcome != PrepareOutcome::Prepared) co_return;  // the error handler freed the quit button
  _isLoading = false;
  _isLoaded = true;
  // If the slide is still moving, PlayAfterEffect starts playback when it ends.
  if (_isSlideEnded) StartPlayback();
}

void AppVideoController::StartPlayback() {
  if (_videoPlayer != nullptr) _videoPlayer->Play();
  // From here on BtQuitClicked is obeyed.
  _canQuit = true;
}

// ---- player events -------------------------------------------------------------------------

void AppVideoController::EndReached() {
  // Clearing _isLoaded stops the fade in Update, and clearing _isLoading lets the replay button
  // work.
  if (_videoPlayer != nullptr) _videoPlayer->Stop();
  _isLoading = false;
  _isLoaded = false;
  SetActive(_btPause, true);
}

void AppVideoController::ErrorReceived(const std::string& why) {
  plat::Log::Error("VideoPlayer ErrorReceived " + why);
  // A copy still under way is dropped, so it cannot mark the video as loaded after the error.
  if (_copyRoutine.IsRunning()) StopRoutine(_copyRoutine);
  _isLoading = false;
  _isLoaded = false;
  // Nothing will play: the child can close the panel.
  _canQuit = true;
}

void AppVideoController::Hide() {
  // Playback ends before the panel is put home and closed. Nothing is raised on the channel here,
  // since Hide is itself the answer to a 0.
  StopPlayback();
  if (_AppVideoGO != nullptr) {
    plat::Tweener::Stop(_AppVideoGO);
    _AppVideoGO->GetTransform().SetLocalPosition({_backupLocalPosition.x, _backupLocalPosition.y, 0});
  }
  SetActive(_btPause, false);
  CloseScreen();
}

// ---- building ------------------------------------------------------------------------------

AppVideoController* AppVideoController::BuildGameVideo(plat::Object* overlay) {
  plat::Canvas* canvas = scene_layout::MakeCanvas(overlay, kPanelSortingOrder);

  // The frame the screen fits in, and the screen showing the player's picture.
  plat::Object* panel = plat::Object::Create("AppVideo", overlay);
  Place(panel, {0.5f, 0.5f}, {0, 0}, {1600, 1000});
  auto* frame = panel->AddComponent<plat::UiImage>();
  frame->color = {0.15f, 0.15f, 0.18f, 1.0f};
  plat::Object* screenObject = plat::Object::Create("EcranVideo", panel);
  Place(screenObject, {0.5f, 0.5f}, {0, 0}, {static_cast<float>(kTargetWidth), static_cast<float>(kTargetHeight)});
  auto* screen = screenObject->AddComponent<plat::RawImage>();
  // The picture takes no touches, which leaves them to the buttons.
  screen->raycastTarget = false;

  plat::Button* replay = scene_layout::MakeButton(panel, "BtPause", "bt_replay", {0.5f, 0.5f}, {0, 0}, {240, 240});
  // The panel measures 1600 by 1000. From its centre, 720 plus half the button's 160 is 800, and
  // 420 plus 80 is 500, so the button sits right in the top right corner.
  plat::Button* quit = scene_layout::MakeButton(panel, "BtQuit", "bt_close", {0.5f, 0.5f}, {720, 420}, {160, 160});

  auto* player = overlay->AddComponentWith<plat::VideoPlayer>([](plat::VideoPlayer& p) {
    p.SetAspectRatio(plat::VideoAspectRatio::FitVertically);
    p.SetAudioOutputGroup("Other");
  });
  // Comes after the canvas, panel, screen, replay button and player, because the controller is
  // given all of them here.
  AppVideoController* controller = overlay->AddComponentWith<AppVideoController>([&](AppVideoController& c) {
    c._AppVideoGO = panel;
    c._canvas = canvas;
    c._videoPlayer = player;
    c._ecranVideoImage = screen;
    c._btPause = &replay->GetObject();
  });
  // The handlers hold a Ref and test it, so a tap does nothing once the controller is gone.
  plat::Ref<AppVideoController> ref = controller->RefAs<AppVideoController>();
  replay->onClick.Add(controller, [ref] {
    if (AppVideoController* c = ref.Get()) c->BtPauseClicked();
  });
  quit->onClick.Add(controller, [ref] {
    if (AppVideoController* c = ref.Get()) c->BtQuitClicked();
  });
  return controller;
}
