/*
 * Takes a target's video from the packaged content to the player and clears up afterwards. A
 * derived class opens the screen, takes a target and runs CopyAndPrepare through RestartCopy, then
 * reads _prepareOutcome once the routine has ended. _fullPath ties the steps together: it names
 * the copy that the next video or CloseScreen deletes. CloseScreen stops neither the copy nor the
 * player, so StopPlayback belongs before it.
 */
#include "collection/video_screen_controller.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "game/video_world.h"
#include "platform/assets/assets.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/video/video_player.h"
#include "profiles/album_photo_utils.h"
#include "profiles/target_manager.h"

namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  // The error_code form does not throw: a missing or unreadable path simply counts as no file.
  return std::filesystem::is_regular_file(path, ec);
}

// Removes the copy and whatever an interrupted copy left beside it.
void DeleteCopy(const std::string& path) {
  for (const std::string& name : {path, path + ".tmp"}) {
    std::error_code ec;
    // A name that does not exist is skipped, so deleting twice is harmless and logs nothing.
    if (!std::filesystem::exists(name, ec)) continue;
    std::filesystem::remove(name, ec);
    if (ec) plat::Log::Error("Erreur: suppression impossible de " + name + " : " + ec.message());
  }
}

}  // namespace

bool VideoScreenController::IsOpen() const { return _canvas != nullptr && _canvas->Enabled(); }

void VideoScreenController::ListenToPlayer() {
  if (_videoPlayer == nullptr) return;
  // The handlers capture a weak reference, so an event that arrives after this component is gone
  // is dropped.
  plat::Ref<VideoScreenController> self = RefAs<VideoScreenController>();
  _endHandler = _videoPlayer->EndReached.Add([self](plat::VideoPlayer&) {
    if (VideoScreenController* c = self.Get()) c->EndReached();
  });
  _errorHandler = _videoPlayer->ErrorReceived.Add([self](plat::VideoPlayer&, const std::string& message) {
    if (VideoScreenController* c = self.Get()) c->ErrorReceived(message);
  });
}

void VideoScreenController::StopListeningToPlayer() {
  if (_videoPlayer == nullptr) return;
  // The ids are those of the last ListenToPlayer; listening twice without a stop between would
  // lose the first pair and leave those handlers bound.
  _videoPlayer->EndReached.Remove(_endHandler);
  _videoPlayer->ErrorReceived.Remove(_errorHandler);
}

void VideoScreenController::OpenScreen() {
  _canQuit = false;
  if (_canvas != nullptr) _canvas->SetEnabled(true);
  if (!_renderTexture) {
    _renderTexture = std::make_shared<plat::RenderTarget>(kTargetWidth, kTargetHeight);
    if (_videoPlayer != nullptr) _videoPlayer->SetTargetTexture(_renderTexture);
    if (_ecranVideoImage != nullptr) _ecranVideoImage->texture = _renderTexture;
  }
  // A target kept from an earlier opening still holds its last frame, so it is cleared each time.
  _renderTexture->Clear({0, 0, 0, 255});
}

bool VideoScreenController::TakeTarget(int32_t cibleID) {
  CibleDefinitionRef definition;
  if (TargetManager* targets = TargetManager::Instance()) definition = targets->GetByID(static_cast<CibleDefinitionID>(cibleID));
  // Both checks come before any write, so a refused target leaves the current id and video
  // untouched.
  if (!definition || definition->videoID <= 0) return false;
  _currentTarget = definition->id;
  _currentVideoID = definition->videoID;
  return true;
}

void VideoScreenController::RestartCopy(plat::Routine copy) {
  // Copies share _fullPath and _prepareOutcome, so two must not run at once.
  if (_copyRoutine.IsRunning()) StopRoutine(_copyRoutine);
  _copyRoutine = StartRoutine(std::move(copy));
}

plat::Routine VideoScreenController::CopyAndPrepare() {
  // Kept before _fullPath is overwritten. Going from video 12 to 15 deletes the copy of 12; asking
  // for 12 again finds equal paths and deletes nothing here.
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
  std::string playedPath = _fullPath;
  if (!IsFile(_fullPath)) {
    const std::optional<std::string> packaged = plat::Assets::PackagedFilePath(source);
    if (!packaged) {
      _prepareOutcome = PrepareOutcome::NoCopy;
      co_return;
    }
    plat::Log::Warning("Remarque: vidéo non copiée, lue sur place : " + *packaged);
    playedPath = *packaged;
  }
  if (_videoPlayer == nullptr) {
    _prepareOutcome = PrepareOutcome::NoPlayer;
    co_return;
  }
  // The player is stopped before it is given another file, whichever path was chosen above.
  _videoPlayer->Stop();
  _videoPlayer->SetUrl(playedPath);
  _videoPlayer->Prepare();
  plat::VideoPlayer* player = _videoPlayer;
  // Waiting on the error as well as on readiness matters: a file the player cannot open would
  // otherwise keep this routine waiting for ever.
  plat::WaitUntil settled([player] { return player->IsPrepared() || !player->LastError().empty(); });
  co_await settled;
  _prepareOutcome = _videoPlayer->IsPrepared() ? PrepareOutcome::Prepared : PrepareOutcome::PlayerError;
}

void VideoScreenController::StopPlayback() {
  if (_copyRoutine.IsRunning()) StopRoutine(_copyRoutine);
  // The flags are tested before they are cleared below; with neither set the player is left alone.
  if ((_isLoading || _isLoaded) && _videoPlayer != nullptr) _videoPlayer->Stop();
  _isLoading = false;
  _isLoaded = false;
}

void VideoScreenController::CloseScreen() {
  if (_canvas != nullptr) _canvas->SetEnabled(false);
  // _fullPath keeps its value after the delete; a later video then finds no file left under it,
  // which DeleteCopy accepts.
  if (!_fullPath.empty()) DeleteCopy(_fullPath);
  // The 1920 x 1080 picture is made again when the panel opens next; closed, it holds nothing.
  if (_videoPlayer != nullptr) _videoPlayer->SetTargetTexture(nullptr);
  if (_ecranVideoImage != nullptr) _ecranVideoImage->texture = nullptr;
  _renderTexture.reset();
}
