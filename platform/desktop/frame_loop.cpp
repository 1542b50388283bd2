#include "platform/desktop/frame_loop.h"

#include "platform/audio/audio.h"
#include "platform/desktop/desktop_audio.h"
#include "platform/desktop/screen_renderer.h"
#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/screen.h"

namespace plat {

FrameLoop::FrameLoop(FrameLoopOptions options) : _options(std::move(options)) {
  DisplayMode mode = _options.display;
  if (mode != DisplayMode::Headless) {
    std::string why;
    if (!DesktopWindow::IsDisplayAvailable(why)) {
      if (mode == DisplayMode::Window) {
        _error = "aucune fenêtre ne peut s'ouvrir (" + why + ")";
        return;
      }
      Log::Info("Pas de fenêtre (" + why + ") : partie sans écran");
      mode = DisplayMode::Headless;
    }
  }
  if (mode == DisplayMode::Headless) return;

  _window = std::make_unique<DesktopWindow>(_options.window);
  if (!_window->IsOpen()) {
    const std::string why = _window->Error();
    _window.reset();
    if (_options.display == DisplayMode::Window) {
      _error = "aucune fenêtre ne peut s'ouvrir (" + why + ")";
      return;
    }
    Log::Warning("Attention: pas de fenêtre (" + why + ") : partie sans écran");
    return;
  }
  _audio = std::make_unique<DesktopAudio>();
  ApplyScreenSize();
  Log::Info("Fenêtre " + std::to_string(_window->ScreenWidth()) + " x " + std::to_string(_window->ScreenHeight()) +
            " (Échap : retour, F2 : secouer l'appareil)");
}

FrameLoop::~FrameLoop() {
  _audio.reset();
  _window.reset();
  if (_options.display != DisplayMode::Headless) QuitSdl();  // a headless loop never started SDL
}

void FrameLoop::QuitSdl() {
  // All of SDL ends with the loop, its connections to the desktop included.
  SDL_Quit();
}

void FrameLoop::ApplyScreenSize() {
  if (!_window) return;
  const int width = _window->ScreenWidth(), height = _window->ScreenHeight();
  // What the platform reports about the screen follows the window: the device facts (which the
  // preference store records at start-up), the screen with its safe area (all of a window), and
  // the orientation a device held that way would report.
  DeviceInfo info = Device::Info();
  info.screenWidth = width;
  info.screenHeight = height;
  if (const float dpi = _window->Dpi(); dpi > 0) info.dpi = dpi;
  Device::Set(info);
  // The game draws at the resolution the quality settings ask for; the window scales it up.
  _drawn = ScreenRenderer::SizeFor(width, height);
  Screen::Set(_drawn.width, _drawn.height, info.dpi * static_cast<float>(_drawn.width) / static_cast<float>(width));
  QualitySettings::SetOrientation(width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
  _input.SetSizes(_window->WindowWidth(), _window->WindowHeight(), _drawn.width, _drawn.height);
}

void FrameLoop::FollowResolution() {
  if (_window) {
    if (ScreenRenderer::SizeFor(_window->ScreenWidth(), _window->ScreenHeight()) != _drawn) ApplyScreenSize();
    return;
  }
  // Headless the screen follows the device until a resolution below it is asked for.
  const DeviceInfo& info = Device::Info();
  const DrawnSize drawn = ScreenRenderer::SizeFor(info.screenWidth, info.screenHeight);
  const bool isSmaller = drawn.width < info.screenWidth || drawn.height < info.screenHeight;
  if (drawn == _drawn || (!isSmaller && !_isDrawnSmaller)) return;
  _drawn = drawn;
  _isDrawnSmaller = isSmaller;
  const float dpi = info.screenWidth > 0 ? info.dpi * static_cast<float>(drawn.width) / static_cast<float>(info.screenWidth)
                                         : info.dpi;
  Screen::Set(drawn.width, drawn.height, dpi);
}

void FrameLoop::Attach(Runtime& runtime) {
  (void)runtime;
  std::shared_ptr<AudioSystem> system = Audio::SharedSystem();
  if (!system || system == _attached.lock()) return;
  _attached = system;
  if (_audio) _audio->Attach(*system);
  ApplyScreenSize();  // a render system made since takes the window's size
  _pacer.Restart();
}

void FrameLoop::ReleaseInputs() {
  TouchInput* touch = TouchInput::Current();
  DeviceInput* device = DeviceInput::Current();
  if (touch && device) _input.ReleaseAll(*touch, *device);
}

void FrameLoop::UpdatePause() {
  const bool paused = !_hasFocus || _isMinimized;
  if (paused == _isPaused) return;
  _isPaused = paused;
  if (paused) {
    Log::Info("Fenêtre en arrière-plan : jeu en pause");
    ReleaseInputs();
    if (_audio) _audio->SetPaused(true);
    if (onPause) onPause();
  } else {
    Log::Info("Fenêtre au premier plan : le jeu reprend");
    if (_audio) _audio->SetPaused(false);
    _pacer.Restart();  // the time spent away is not a frame
    if (onResume) onResume();
  }
}

void FrameLoop::Close() {
  if (_isClosed) return;
  _isClosed = true;
  if (_isStepping) {
    _isQuitPending = true;  // the frame finishes first
    return;
  }
  if (Runtime::HasCurrent()) ReleaseInputs();
  if (onQuit) onQuit();
}

void FrameLoop::Step(Runtime& runtime, double dt) {
  _isStepping = true;
  runtime.Step(dt);
  _isStepping = false;
  if (_isQuitPending) {
    _isQuitPending = false;
    _isClosed = false;
    Close();
  }
}

void FrameLoop::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    Close();
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.windowID != _window->Id()) return;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        if (_window->RefreshSize()) {
          ApplyScreenSize();
          Log::Info("Écran : " + std::to_string(_window->ScreenWidth()) + " x " + std::to_string(_window->ScreenHeight()));
        }
        _input.SetSizes(_window->WindowWidth(), _window->WindowHeight(), _drawn.width, _drawn.height);
        break;
      // Taken into account once the events of the frame are read: a window being mapped loses
      // and regains the focus at once, which is no trip to the background.
      case SDL_WINDOWEVENT_FOCUS_LOST: _hasFocus = false; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: _hasFocus = true; break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: _isMinimized = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN: _isMinimized = false; break;
      case SDL_WINDOWEVENT_EXPOSED:
        if (_isPaused) _window->PresentAgain();
        break;
      case SDL_WINDOWEVENT_CLOSE: Close(); break;
      default: break;
    }
    return;
  }
  // The low-memory warning stays unused: desktop systems do not send one.
  if (_isPaused || !_hasFocus || _isMinimized) return;  // nothing reaches a game in the background
  TouchInput* touch = TouchInput::Current();
  DeviceInput* device = DeviceInput::Current();
  if (touch && device) _input.Handle(event, *touch, *device);
}

bool FrameLoop::RunFrame(Runtime& runtime) {
  if (_isClosed || !IsOpen()) return false;
  if (!_window) {
    Step(runtime, _options.fixedDeltaTime > 0 ? _options.fixedDeltaTime : kHeadlessDeltaTime);
    FollowResolution();
    return !_isClosed;
  }
  Attach(runtime);
  SDL_Event event;
  // In the background the loop sleeps until something happens to the window.
  if (_isPaused && SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
  while (!_isClosed && SDL_PollEvent(&event)) HandleEvent(event);
  if (_isClosed) return false;
  UpdatePause();
  if (_isPaused) return true;

  const double measured = _pacer.BeginFrame(kMaxFrameSeconds);
  const double dt = _options.fixedDeltaTime > 0 ? _options.fixedDeltaTime : measured;
  if (DeviceInput* device = DeviceInput::Current()) _input.ApplyShake(*device);
  Step(runtime, dt);
  if (_isClosed) return false;
  if (DeviceInput* device = DeviceInput::Current(); device && device->IsTextEntryActive() != _isTextInputOn) {
    _isTextInputOn = device->IsTextEntryActive();
    if (_isTextInputOn)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }

  _window->SetVSync(QualitySettings::VSyncCount() > 0);
  FollowResolution();  // a quality level applied during the step
  ScreenRenderer::Render(_frame);
  _window->Present(_frame);
  if (std::shared_ptr<AudioSystem> system = _attached.lock(); system && _audio) _audio->Feed(*system);
  double period = FramePacer::FramePeriod(QualitySettings::VSyncCount(), QualitySettings::TargetFrameRate(),
                                          _window->RefreshRate());
  if (_options.fixedDeltaTime > period) period = _options.fixedDeltaTime;
  _pacer.WaitForFrameEnd(period);
  return !_isClosed;
}

long FrameLoop::Run(Runtime& runtime, const std::function<bool()>& stop, long maxFrames) {
  const uint64_t first = runtime.Clock().frameCount;
  auto stepped = [&] { return static_cast<long>(runtime.Clock().frameCount - first); };
  while (!(stop && stop()) && (maxFrames < 0 || stepped() < maxFrames))
    if (!RunFrame(runtime)) break;
  return stepped();
}

Image FrameLoop::Capture() const {
  if (_window) return _window->ReadBack();
  return ScreenRenderer::Capture();
}

}  // namespace plat
