/*
 * Plays one target's video over the whole scene, driven by a channel on which a non-zero id opens
 * the player and 0 closes it. Opening shows the screen, takes the target and starts a routine that
 * copies, prepares and then plays the video. The quit button, the end of the video and each
 * failure handled here go through RaiseClose, so the channel's other listeners learn of the close
 * as well. Close then stops playback, locks the quit button again and hides the screen.
 */
#include "collection/full_screen_video_controller.h"

#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/video/video_player.h"

namespace {

// Over every other canvas of its scene.
constexpr int kFullScreenSortingOrder = 40;

using scene_layout::Stretch;

}  // namespace

// ---- hooks ---------------------------------------------------------------------------------

void FullScreenVideoController::Awake() {
  _OnToggleFullScreenVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
}

void FullScreenVideoController::OnEnable() {
  if (_OnToggleFullScreenVideoOnOff)
    _OnToggleFullScreenVideoOnOff->AddListener(this, &FullScreenVideoController::OnToggleFullScreenVideoOnOff);
  ListenToPlayer();
}

void FullScreenVideoController::OnDisable() {
  if (_OnToggleFullScreenVideoOnOff)
    _OnToggleFullScreenVideoOnOff->RemoveListener(this, &FullScreenVideoController::OnToggleFullScreenVideoOnOff);
  StopListeningToPlayer();
}

void FullScreenVideoController::Start() {
  _currentGameWorldID = VideoWorld::CurrentOrFirst();
  Close();
}

// ---- channel and button --------------------------------------------------------------------

void FullScreenVideoController::OnToggleFullScreenVideoOnOff(int32_t cibleID) {
  if (cibleID == 0) {
    Close();
    return;
  }
  // The screen opens before the target is known to be usable. A refused target therefore leaves
  // through RaiseClose, whose 0 comes back to this method and runs Close.
  OpenScreen();
  if (!TakeTarget(cibleID)) {
    plat::Log::Error("Erreur: pas de vidéo pour la cible " + std::to_string(cibleID));
    RaiseClose();
    return;
  }
  RestartCopy(CopyAndPlayVideo());
}

// A tap during the copy is ignored because _canQuit is still false. EndReached passes through the
// same test, which playback has already unlocked.
void FullScreenVideoController::BtQuitClicked() {
  if (_canQuit) RaiseClose();
}

void FullScreenVideoController::RaiseClose() {
  // With the channel present, Close runs as the listener's answer to 0; calling it here too would
  // close twice. The direct call serves only when there is no channel.
  if (_OnToggleFullScreenVideoOnOff) _OnToggleFullScreenVideoOnOff->Raise(0);
  else Close();
}

// ---- routine and player events -------------------------------------------------------------

plat::Routine FullScreenVideoController::CopyAndPlayVideo() {
  _isLoading = true;
  _isLoaded = false;
  plat::Routine prepare = CopyAndPrepare();
  co_await std::move(prepare);
  // These two outcomes are closed from here. For the remaining failures ErrorReceived has already
  // raised 0, and a second raise would repeat the close for every listener.
  if (_prepareOutcome == PrepareOutcome::NoCopy || _prepareOutcome == PrepareOutcome::NoPlayer) {
    plat::Log::Error("Erreur: vidéo non copiée, le lecteur se ferme : " +
                     VideoWorld::VideoAssetKey(_currentGameWorldID, _currentVideoID));
    _isLoading = false;
    RaiseClose();
    co_return;
  }
  if (_prepareOutcome != PrepareOutcome::Prepared) co_return;  // the error closed the player
  _isLoading = false;
  _isLoaded = true;
  _videoPlayer->Play();
  _canQuit = true;
}

void FullScreenVideoController::EndReached() {
  if (_videoPlayer != nullptr) _videoPlayer->Stop();
  _isLoaded = false;
  BtQuitClicked();
}

void FullScreenVideoController::ErrorReceived(const std::string& message) {
  plat::Log::Error("VideoPlayer ErrorReceived " + message);
  _isLoading = false;
  _isLoaded = false;
  RaiseClose();
}

// Start uses this too, so the player begins hidden and with its quit button locked.
void FullScreenVideoController::Close() {
  StopPlayback();
  _canQuit = false;
  CloseScreen();
}

// ---- building ------------------------------------------------------------------------------

FullScreenVideoController* FullScreenVideoController::BuildFullScreenVideo(plat::Object* overlay) {
  // Order 40 lies above the tablet's canvas at 24, so a video opened from a tablet thumbnail
  // covers the tablet.
  plat::Canvas* canvas = scene_layout::MakeCanvas(overlay, kFullScreenSortingOrder);
  plat::Object* background = plat::Object::Create("Fond", overlay);
  Stretch(background);
  background->AddComponent<plat::UiImage>()->color = {0, 0, 0, 1};
  plat::Object* screenObject = plat::Object::Create("EcranVideo", overlay);
  Stretch(screenObject);
  auto* screen = screenObject->AddComponent<plat::RawImage>();
  screen->raycastTarget = false;
  plat::Button* quit = scene_layout::MakeButton(overlay, "BtQuit", "bt_close", {1, 1}, {-120, -120}, {160, 160});

  auto* player = overlay->AddComponentWith<plat::VideoPlayer>([](plat::VideoPlayer& p) {
    p.SetAspectRatio(plat::VideoAspectRatio::FitVertically);
    p.SetAudioOutputGroup("Other");
  });
  FullScreenVideoController* controller =
      overlay->AddComponentWith<FullScreenVideoController>([&](FullScreenVideoController& c) {
        c._canvas = canvas;
        c._videoPlayer = player;
        c._ecranVideoImage = screen;
      });
  plat::Ref<FullScreenVideoController> ref = controller->RefAs<FullScreenVideoController>();
  // The handler holds a Ref and tests it, so a click that comes after the controller is gone does
  // nothing.
  quit->onClick.Add(controller, [ref] {
    if (FullScreenVideoController* c = ref.Get()) c->BtQuitClicked();
  });
  return controller;
}
