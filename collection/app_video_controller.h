#pragma once
// AppVideoController: the cameraman's video panel of the game scene. A tapped cameraman opens
// it through "OnToggleAppVideoOnOff" with the filmed target's id: the panel slides in from the
// right, the target's video is copied from its packaged asset into the data folder and played
// into a 1920 x 1080 render target that the panel's screen shows, fading in; the first play of
// a video adds it to the photo album. At the end a replay button shows; the quit button raises
// the channel with 0, which closes the panel and deletes the copy. Depends on the event
// channels, the run state, the target manager, the preference store (album entry), the copy
// helper (AlbumPhotoUtils), the platform's video player, tweens and the UI; the copy, the
// screen and the player's events are VideoScreenController's.
//
// Sections: authored fields; bound to the scene; state readers; building; hooks; private.
//
// Quitting is refused until playback has started, so a close never races the copy; but a copy
// or a video that fails (missing asset, unreadable file) frees the quit button at once, so the
// panel can always be closed. Only the complete copy (written through ".tmp" and renamed) is
// ever played.

#include <cstdint>
#include <memory>
#include <string>

#include "collection/video_screen_controller.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/image/color.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

namespace plat {
class Object;
class UiImage;
}  // namespace plat

class AppVideoController : public VideoScreenController {
 public:
  // ---- authored fields ----
  // The panel that slides in; its image is the frame the screen fits in.
  plat::Object* _AppVideoGO = nullptr;
  // The replay button, shown when the video has ended.
  plat::Object* _btPause = nullptr;
  plat::Color _colorTransparent{1, 1, 1, 0};
  plat::Color _colorOpaque{1, 1, 1, 1};
  // Fade-in rate and limit (1: one second).
  float _fadeTime = 1.0f;

  // The screen's fit: below this frame width it is scaled down.
  static constexpr float kFitWidth = 2272.0f;
  static constexpr float kFitOffset = 150.0f;
  static constexpr float kFitFrameEdge = 909.0f;
  static constexpr float kSlideDistance = 800.0f;
  static constexpr float kSlideSeconds = 0.5f;

  // ---- bound to the scene ----
  void OnToggleAppVideoOnOff(int32_t cibleID);
  // The replay button: plays again, without the slide and the album entry.
  void BtPauseClicked();
  // Raises "OnToggleAppVideoOnOff" with 0 once playback has started.
  void BtQuitClicked();
  // The end of the slide-in (the tween's completion callback "PlayAfterEffect").
  void PlayAfterEffect();

  // The screen's fit in a frame of width w whose rectangle starts at xMin: its uniform scale
  // and its anchored x position.
  struct ScreenFit {
    float scale = 1.0f;
    float x = 0.0f;
  };
  static ScreenFit FitScreen(float w, float xMin);

  // ---- state readers ----
  bool IsInitSize() const { return _isInitSize; }
  float FadeStart() const { return _fadeStart; }
  const std::shared_ptr<plat::RenderTarget>& RenderTexture() const { return _renderTexture; }

  // ---- building ----
  // Lays the game scene's panel out in `overlay` (an inactive overlay object): its canvas
  // above the game's interface, the frame, the screen, the replay and quit buttons, the player.
  static AppVideoController* BuildGameVideo(plat::Object* overlay);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void EndReached() override;
  // A video that cannot play: the quit button is freed.
  void ErrorReceived(const std::string& why) override;

 private:
  plat::Routine InitSize();
  plat::Routine CopyAndPlayVideo(bool isFirstPlay);
  void StartPlayback();
  void Hide();
  GameWorldID ReadCurrentWorld() const;

  plat::UiImage* _objectif = nullptr;
  plat::Vector3 _backupLocalPosition;
  float _fadeStart = 0.0f;
  bool _isInitSize = false;
  bool _isInitSizeStarted = false;
  bool _isSlideEnded = false;
  std::shared_ptr<IntGameEvent> _OnToggleAppVideoOnOff;
};
