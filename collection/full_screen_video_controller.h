#pragma once
// FullScreenVideoController: the full-screen player, opened through
// "OnToggleFullScreenVideoOnOff" with a target id by a found video's thumbnail on the tablet or
// a video tile of the photo album. It copies the target's packaged video into the data folder,
// plays it at once into a 1920 x 1080 render target that its screen shows, and closes itself at
// the end by raising the channel with 0 (the album hears that close); the copy is deleted on
// closing. Depends on the event channels, the target manager, the copy helper
// (AlbumPhotoUtils), VideoWorld (its world, fixed at its first frame), the platform's video
// player and the UI.
//
// Sections: authored fields; bound to the scene; state readers; building; hooks; private.
//
// The quit button works once playback has started. A copy or a video that fails closes the
// player (raising the channel with 0), so no black screen is ever left that no tap leaves.

#include <cstdint>
#include <memory>
#include <string>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/render/render_target.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace plat {
class Canvas;
class Object;
class RawImage;
class VideoPlayer;
}  // namespace plat

class FullScreenVideoController : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Canvas* _canvas = nullptr;
  plat::VideoPlayer* _videoPlayer = nullptr;
  // The screen that shows the player's render target.
  plat::RawImage* _ecranVideoImage = nullptr;

  static constexpr int kTargetWidth = 1920;
  static constexpr int kTargetHeight = 1080;

  // ---- bound to the scene ----
  void OnToggleFullScreenVideoOnOff(int32_t cibleID);
  // Raises "OnToggleFullScreenVideoOnOff" with 0 once playback has started.
  void BtQuitClicked();

  // ---- state readers ----
  bool IsOpen() const;
  bool CanQuit() const { return _canQuit; }
  bool IsLoading() const { return _isLoading; }
  bool IsLoaded() const { return _isLoaded; }
  CibleDefinitionID CurrentTarget() const { return _currentTarget; }
  int32_t CurrentVideoID() const { return _currentVideoID; }
  GameWorldID CurrentGameWorldID() const { return _currentGameWorldID; }
  const std::string& FullPath() const { return _fullPath; }

  // ---- building ----
  // Lays the player out in `overlay` (an inactive overlay object of the game scene or the
  // photo album): a canvas over everything, the screen filling it, the quit button.
  static FullScreenVideoController* BuildFullScreenVideo(plat::Object* overlay);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  plat::Routine CopyAndPlayVideo();
  void EndReached();
  void ErrorReceived(const std::string& message);
  void RaiseClose();
  void Close();

  CibleDefinitionID _currentTarget = CibleDefinitionID::None;
  int32_t _currentVideoID = 0;
  GameWorldID _currentGameWorldID = GameWorldID::None;
  bool _isLoading = false;
  bool _isLoaded = false;
  std::string _fullPath;
  bool _canQuit = false;
  std::shared_ptr<plat::RenderTarget> _renderTexture;
  plat::RoutineHandle _copyRoutine;
  int _endHandler = 0;
  int _errorHandler = 0;
  std::shared_ptr<IntGameEvent> _OnToggleFullScreenVideoOnOff;
};
