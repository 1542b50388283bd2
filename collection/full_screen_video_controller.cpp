#include "collection/full_screen_video_controller.h"

#include <filesystem>
#include <system_error>

#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/assets/assets.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/video/video_player.h"
#include "profiles/album_photo_utils.h"
#include "profiles/target_manager.h"

namespace {

// Over every other canvas of its scene.
constexpr int kFullScreenSortingOrder = 40;

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void DeleteCopy(const std::string& path) {
  for (const std::string& name : {path, path + ".tmp"}) {
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) continue;
    std::filesystem::remove(name, ec);
    if (ec) plat::Log::Error("Erreur: suppression impossible de " + name + " : " + ec.message());
  }
}

using scene_layout::Stretch;

}  // namespace

// ---- hooks ---------------------------------------------------------------------------------

void FullScreenVideoController::Awake() {
  _OnToggleFullScreenVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
}

void FullScreenVideoController::OnEnable() {
  if (_OnToggleFullScreenVideoOnOff)
    _OnToggleFullScreenVideoOnOff->AddListener(this, &FullScreenVideoController::OnToggleFullScreenVideoOnOff);
  if (_videoPlayer != nullptr) {
    plat::Ref<FullScreenVideoController> self = RefAs<FullScreenVideoController>();
    _endHandler = _videoPlayer->EndReached.Add([self](plat::VideoPlayer&) {
      if (FullScreenVideoController* c = self.Get()) c->EndReached();
    });
    _errorHandler = _videoPlayer->ErrorReceived.Add([self](plat::VideoPlayer&, const std::string& message) {
      if (FullScreenVideoController* c = self.Get()) c->ErrorReceived(message);
    });
  }
}

void FullScreenVideoController::OnDisable() {
  if (_OnToggleFullScreenVideoOnOff)
    _OnToggleFullScreenVideoOnOff->RemoveListener(this, &FullScreenVideoController::OnToggleFullScreenVideoOnOff);
  if (_videoPlayer != nullptr) {
    _videoPlayer->EndReached.Remove(_endHandler);
    _videoPlayer->ErrorReceived.Remove(_errorHandler);
  }
}

void FullScreenVideoController::Start() {
  _currentGameWorldID = VideoWorld::CurrentOrFirst();
  Close();
}

bool FullScreenVideoController::IsOpen() const { return _canvas != nullptr && _canvas->Enabled(); }

// ---- channel and button --------------------------------------------------------------------

void FullScreenVideoController::OnToggleFullScreenVideoOnOff(int32_t cibleID) {
  if (cibleID == 0) {
    Close();
    return;
  }
  _canQuit = false;
  if (_canvas != nullptr) _canvas->SetEnabled(true);
  if (!_renderTexture) {
    _renderTexture = std::make_shared<plat::RenderTarget>(kTargetWidth, kTargetHeight);
    if (_videoPlayer != nullptr) _videoPlayer->SetTargetTexture(_renderTexture);
    if (_ecranVideoImage != nullptr) _ecranVideoImage->texture = _renderTexture;
  }
  _renderTexture->Clear({0, 0, 0, 255});
  CibleDefinitionRef definition;
  if (TargetManager* targets = TargetManager::Instance()) definition = targets->GetByID(static_cast<CibleDefinitionID>(cibleID));
  if (!definition || definition->videoID <= 0) {
    plat::Log::Error("Erreur: pas de vidéo pour la cible " + std::to_string(cibleID));
    RaiseClose();
    return;
  }
  _currentTarget = definition->id;
  _currentVideoID = definition->videoID;
  if (_copyRoutine.IsRunning()) StopRoutine(_copyRoutine);
  _copyRoutine = StartRoutine(CopyAndPlayVideo());
}

void FullScreenVideoController::BtQuitClicked() {
  if (_canQuit) RaiseClose();
}

void FullScreenVideoController::RaiseClose() {
  if (_OnToggleFullScreenVideoOnOff) _OnToggleFullScreenVideoOnOff->Raise(0);
  else Close();
}

// ---- routine and player events -------------------------------------------------------------

plat::Routine FullScreenVideoController::CopyAndPlayVideo() {
  _isLoading = true;
  _isLoaded = false;
  const std::string previous = _fullPath;
  _fullPath = VideoWorld::VideoFilePath(_currentGameWorldID, _currentVideoID);
  if (!previous.empty() && previous != _fullPath) {
    // Another video was open: its copy goes now, as it would have at a close.
    if (_videoPlayer != nullptr) _videoPlayer->Stop();
    DeleteCopy(previous);
  }
  const std::string source = VideoWorld::VideoAssetKey(_currentGameWorldID, _currentVideoID);
  plat::Routine copy = AlbumPhotoUtils::CopyBytesToVideo(_fullPath, source);
  co_await std::move(copy);
  // A copy that could not be written (a full or read-only disk) leaves the packaged file to be
  // played where it is.
  std::optional<std::string> playedPath = _fullPath;
  if (!IsFile(_fullPath)) {
    playedPath = plat::Assets::PackagedFilePath(source);
    if (playedPath) plat::Log::Warning("Remarque: vidéo non copiée, lue sur place : " + *playedPath);
  }
  if (!playedPath || _videoPlayer == nullptr) {
    plat::Log::Error("Erreur: vidéo non copiée, le lecteur se ferme : " + source);
    _isLoading = false;
    RaiseClose();
    co_return;
  }
  _videoPlayer->Stop();
  _videoPlayer->SetUrl(*playedPath);
  _videoPlayer->Prepare();
  plat::VideoPlayer* player = _videoPlayer;
  plat::WaitUntil settled([player] { return player->IsPrepared() || !player->LastError().empty(); });
  co_await settled;
  if (!_videoPlayer->IsPrepared()) co_return;  // the error closed the player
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

void FullScreenVideoController::Close() {
  if (_copyRoutine.IsRunning()) StopRoutine(_copyRoutine);
  if ((_isLoading || _isLoaded) && _videoPlayer != nullptr) _videoPlayer->Stop();
  _isLoading = false;
  _isLoaded = false;
  _canQuit = false;
  if (_canvas != nullptr) _canvas->SetEnabled(false);
  if (!_fullPath.empty()) DeleteCopy(_fullPath);
  // The 1920 x 1080 picture is made again when the panel opens next; closed, it holds nothing.
  if (_videoPlayer != nullptr) _videoPlayer->SetTargetTexture(nullptr);
  if (_ecranVideoImage != nullptr) _ecranVideoImage->texture = nullptr;
  _renderTexture.reset();
}

// ---- building ------------------------------------------------------------------------------

FullScreenVideoController* FullScreenVideoController::BuildFullScreenVideo(plat::Object* overlay) {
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
  quit->onClick.Add(controller, [ref] {
    if (FullScreenVideoController* c = ref.Get()) c->BtQuitClicked();
  });
  return controller;
}
