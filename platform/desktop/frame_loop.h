#pragma once
// FrameLoop: drives a runtime frame by frame, in a window or headless, the game unaware of
// which: the one loop of the executable and of the tools. Depends on DesktopWindow,
// DesktopInput, DesktopAudio, FramePacer and ScreenRenderer for the window; headless it needs
// nothing but the runtime and never touches SDL.
//
// One window frame: the window's events (input handed to the runtime's touch and device input,
// resizes to the screen, focus, close), the clock step (the time since the last frame, or a
// fixed step), the screen drawn and presented, the mixed sound queued, then the wait that keeps
// the pace the engine's vertical sync and target frame rate ask for. Headless: only the step, a
// fixed 1/60 s unless told otherwise, as fast as the machine goes.
//
// The screen the game sees is drawn at the resolution the engine's quality settings ask for
// (ScreenRenderer::SizeFor): in a window at most the window's size, scaled up to it when
// smaller (touches mapped to the smaller screen); headless the screen follows the device until
// a smaller resolution is asked for. A change made during a frame's step holds from that
// frame's picture on.
//
// The window losing the focus or being minimised is the app going to the background: onPause,
// the fingers and keys lifted, the sound stopped, and no frame until it comes back (onResume,
// with no jump of the clock). Closing the window (or the process being asked to end) calls
// onQuit once; every later frame is refused.

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/desktop_input.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/screen_renderer.h"
#include "platform/image/image.h"
#include "platform/render/render_target.h"

namespace plat {

class Runtime;
class DesktopAudio;
class AudioSystem;

enum class DisplayMode {
  Auto,      // a window when a display is there, else headless
  Headless,  // never a window
  Window,    // a window, or an error when there is no display
};

struct FrameLoopOptions {
  DisplayMode display = DisplayMode::Auto;
  DesktopWindowOptions window;
  // Seconds every frame advances the clock; 0: 1/60 s headless, the time measured between
  // frames in a window. In a window a fixed step is also paced to last that long.
  double fixedDeltaTime = 0;
};

class FrameLoop {
 public:
  static constexpr double kHeadlessDeltaTime = 1.0 / 60.0;
  // A window frame never advances the clock by more (a drag of the window holds the loop).
  static constexpr double kMaxFrameSeconds = 0.25;

  explicit FrameLoop(FrameLoopOptions options = {});
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // False when a window was required and none could be opened; Error() says why.
  bool IsOpen() const { return _error.empty(); }
  const std::string& Error() const { return _error; }
  bool IsWindowed() const { return _window != nullptr; }
  bool IsPaused() const { return _isPaused; }
  bool IsClosed() const { return _isClosed; }

  // The application's background and quit paths (set by the composition root).
  std::function<void()> onPause;
  std::function<void()> onResume;
  std::function<void()> onQuit;

  // One frame of `runtime` (paused: only the events, waiting a little for them). False once
  // the loop is closed.
  bool RunFrame(Runtime& runtime);
  // Frames until `stop` holds (checked before each), the loop closes, or `maxFrames` clock
  // steps ran (below 0: no limit). Returns the steps run.
  long Run(Runtime& runtime, const std::function<bool()>& stop, long maxFrames = -1);
  // Closes as the window's close button does (onQuit once; asked during a frame's step, after
  // that step).
  void Close();

  // The screen as the player sees it: read back from the window, or drawn headless.
  Image Capture() const;
  DesktopWindow* Window() const { return _window.get(); }
  DesktopAudio* Audio() const { return _audio.get(); }

 private:
  void Attach(Runtime& runtime);
  static void QuitSdl();
  void Step(Runtime& runtime, double dt);
  void ApplyScreenSize();
  // The screen at the size the quality settings ask for, when that changed.
  void FollowResolution();
  void HandleEvent(const SDL_Event& event);
  void UpdatePause();
  void ReleaseInputs();

  FrameLoopOptions _options;
  std::string _error;
  std::unique_ptr<DesktopWindow> _window;
  std::unique_ptr<DesktopAudio> _audio;
  DesktopInput _input;
  FramePacer _pacer;
  RenderTarget _frame;
  DrawnSize _drawn;              // the size the screen is drawn at
  bool _isDrawnSmaller = false;  // headless: below the device's screen
  std::weak_ptr<AudioSystem> _attached;  // the audio system of the runtime last driven
  bool _hasFocus = true;
  bool _isMinimized = false;
  bool _isPaused = false;
  bool _isClosed = false;
  bool _isStepping = false;
  bool _isQuitPending = false;
  // The system's text input (key presses composed into text) is on only while a text entry
  // of the game has the keyboard.
  bool _isTextInputOn = true;
};

}  // namespace plat
