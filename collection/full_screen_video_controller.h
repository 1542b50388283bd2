#pragma once
// FullScreenVideoController: the full-screen player, opened through
// "OnToggleFullScreenVideoOnOff" with a target id by a found video's thumbnail on the tablet or
// a video tile of the photo album. It copies the target's packaged video into the data folder,
// plays it at once into a 1920 x 1080 render target that its screen shows, and closes itself at
// the end by raising the channel with 0 (the album hears that close); the copy is deleted on
// closing. Depends on the event channels, the target manager, the copy helper
// (AlbumPhotoUtils), VideoWorld (its world, fixed at its first frame), the platform's video
// player and the UI; the copy, the screen and the player's events are VideoScreenController's.
//
// Sections: authored fields; bound to the scene; state readers; building; hooks; private.
//
// The quit button works once playback has started. A copy or a video that fails closes the
// player (raising the channel with 0), so no black screen is ever left that no tap leaves.

#include <cstdint>
#include <memory>
#include <string>

#include "collection/video_screen_controller.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/runtime/routine.h"

namespace plat {
class Object;
}  // namespace plat

class FullScreenVideoController : public VideoScreenController {
 public:
  // ---- bound to the scene ----
  void OnToggleFullScreenVideoOnOff(int32_t cibleID);
  // Raises "OnToggleFullScreenVideoOnOff" with 0 once playback has started.
  void BtQuitClicked();

  // ---- state readers ----
  GameWorldID CurrentGameWorldID() const { return _currentGameWorldID; }

  // ---- building ----
  // Lays the player out in `overlay` (an inactive overlay object of the game scene or the
  // photo album): a canvas over everything, the screen filling it, the quit button.
  static FullScreenVideoController* BuildFullScreenVideo(plat::Object* overlay);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void EndReached() override;
  void ErrorReceived(const std::string& message) override;

 private:
  plat::Routine CopyAndPlayVideo();
  void RaiseClose();
  void Close();

  std::shared_ptr<IntGameEvent> _OnToggleFullScreenVideoOnOff;
};
