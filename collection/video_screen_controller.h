#pragma once
// VideoScreenController: what the game's video panel and the full-screen player share: the
// target's packaged video copied into the data folder (the packaged file played where it is
// when no copy can be written) and prepared in the platform's player, the 1920 x 1080 render
// target the screen shows while open, the player's end and error events, and the close that
// stops the player and deletes the copy. Depends on the target manager, the copy helper
// (AlbumPhotoUtils), VideoWorld, the platform's video player and the UI.
//
// Sections: authored fields; state readers; for the players.

#include <cstdint>
#include <memory>
#include <string>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "platform/render/render_target.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace plat {
class Canvas;
class RawImage;
class VideoPlayer;
}  // namespace plat

class VideoScreenController : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Canvas* _canvas = nullptr;
  plat::VideoPlayer* _videoPlayer = nullptr;
  // The screen that shows the player's render target.
  plat::RawImage* _ecranVideoImage = nullptr;

  static constexpr int kTargetWidth = 1920;
  static constexpr int kTargetHeight = 1080;

  // ---- state readers ----
  bool IsOpen() const;
  bool CanQuit() const { return _canQuit; }
  bool IsLoading() const { return _isLoading; }
  bool IsLoaded() const { return _isLoaded; }
  CibleDefinitionID CurrentTarget() const { return _currentTarget; }
  int32_t CurrentVideoID() const { return _currentVideoID; }
  const std::string& FullPath() const { return _fullPath; }

 protected:
  // How the last CopyAndPrepare ended.
  enum class PrepareOutcome : uint8_t { Prepared, NoCopy, NoPlayer, PlayerError };

  // The player's events, bound in OnEnable and unbound in OnDisable.
  virtual void EndReached() = 0;
  virtual void ErrorReceived(const std::string& message) = 0;
  void ListenToPlayer();
  void StopListeningToPlayer();

  // Quitting refused, the canvas on, the render target made (once) and cleared to black.
  void OpenScreen();
  // The target of that id and its video; false (nothing changed) when it has none.
  bool TakeTarget(int32_t cibleID);
  // Stops the running copy and starts this one in its place.
  void RestartCopy(plat::Routine copy);
  // Copies the current video (the copy of another one deleted first) and prepares it in the
  // player; the outcome is in _prepareOutcome.
  plat::Routine CopyAndPrepare();
  // The copy stopped, the player stopped when it was loading or playing.
  void StopPlayback();
  // The canvas off, the copy deleted, the render target released.
  void CloseScreen();

  CibleDefinitionID _currentTarget = CibleDefinitionID::None;
  int32_t _currentVideoID = 0;
  GameWorldID _currentGameWorldID = GameWorldID::None;
  bool _isLoading = false;
  bool _isLoaded = false;
  std::string _fullPath;
  bool _canQuit = false;
  PrepareOutcome _prepareOutcome = PrepareOutcome::Prepared;
  std::shared_ptr<plat::RenderTarget> _renderTexture;
  plat::RoutineHandle _copyRoutine;

 private:
  int _endHandler = 0;
  int _errorHandler = 0;
};
