/*
 * Opens an SDL window with a renderer and shows frames in it through one streaming texture. The
 * constructor stops at the first step that fails, and the methods that draw or read the size test
 * for a missing renderer or window. RefreshSize turns the drawable size into the screen size
 * through ScreenSizeFor. Present fits the texture to the frame, fills it and leaves the drawing to
 * PresentAgain; ReadBack draws the same texture again to read it.
 */
#include "platform/desktop/desktop_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/render/render_target.h"
#include "platform/runtime/log.h"

namespace plat {

// An empty variable counts as unset. A named SDL_VIDEODRIVER skips the DISPLAY and WAYLAND_DISPLAY
// test, since a driver may need neither, and SDL then has the last word. `why` is written only
// when the answer is false.
bool DesktopWindow::IsDisplayAvailable(std::string& why) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool named = driver && *driver;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!named && !(x11 && *x11) && !(wayland && *wayland)) {
    why = "aucun écran : ni DISPLAY ni WAYLAND_DISPLAY n'est défini";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("l'écran ne s'ouvre pas : ") + SDL_GetError();
    return false;
  }
  const bool any = SDL_GetNumVideoDisplays() > 0;
  if (!any) why = "l'affichage n'a aucun écran";
  // SDL counts the starts of a subsystem, so this undoes only the start made above.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return any;
}

DesktopWindow::DesktopWindow(const DesktopWindowOptions& options) {
  // Frames are stretched when the screen is smaller than the window: smooth, not blocky.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Keep the desktop's compositor running under our window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = std::string("SDL video: ") + SDL_GetError();
    return;
  }
  _videoStarted = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                             std::max(1, options.height), flags);
  if (!_window) {
    _error = std::string("SDL window: ") + SDL_GetError();
    return;
  }
  // Vertical sync is not asked for here, which matches _vsync starting as false; SetVSync turns it
  // on later.
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    _error = std::string("SDL renderer: ") + SDL_GetError();
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_renderer, &info) == 0) {
    // A reported limit of 0 gives no bound, so the image limit stands in for it. The smaller of
    // the two results then serves for both sides.
    _maxTextureSide = std::min(info.max_texture_width > 0 ? info.max_texture_width : Image::kMaxDimension,
                               info.max_texture_height > 0 ? info.max_texture_height : Image::kMaxDimension);
    Log::Info(std::string("Fenêtre : rendu ") + info.name);
  }
  RefreshSize();
}

// Destroying a renderer also frees its textures, so the texture must go first, then the renderer,
// then its window. After a constructor that stopped part way, the tests skip what was never made.
DesktopWindow::~DesktopWindow() {
  if (_texture) SDL_DestroyTexture(_texture);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::ScreenSizeFor(int drawableWidth, int drawableHeight, int maxTextureSide, int& width, int& height) {
  const double w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
  const double side = maxTextureSide > 0 ? std::min(maxTextureSide, Image::kMaxDimension) : Image::kMaxDimension;
  // The strictest limit wins, and 1.0 forbids enlarging. The pixel limit takes a square root
  // because the scale applies to both sides: four times kMaxPixels gives at most 0.5. When a side
  // limit of 4000 is the strictest, 8000 x 2000 becomes 4000 x 1000.
  double scale = std::min({1.0, side / w, side / h, std::sqrt(static_cast<double>(Image::kMaxPixels) / (w * h))});
  // Rounding down stays within the limits; the minimum of 1 keeps a very thin window from losing a
  // side.
  width = std::max(1, static_cast<int>(std::floor(w * scale)));
  height = std::max(1, static_cast<int>(std::floor(h * scale)));
}

// The window size in points is stored even when the result is false, so a caller that maps
// positions needs the new sizes in either case.
bool DesktopWindow::RefreshSize() {
  if (!_window) return false;
  SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
  int drawableWidth = _windowWidth, drawableHeight = _windowHeight;
  if (_renderer && SDL_GetRendererOutputSize(_renderer, &drawableWidth, &drawableHeight) != 0) {
    drawableWidth = _windowWidth;
    drawableHeight = _windowHeight;
  }
  int width = 1, height = 1;
  ScreenSizeFor(drawableWidth, drawableHeight, _maxTextureSide, width, height);
  const bool changed = width != _screenWidth || height != _screenHeight;
  _screenWidth = width;
  _screenHeight = height;
  return changed;
}

float DesktopWindow::Dpi() const {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
  // The display index is negative when SDL cannot tell, and the first display is asked instead.
  // Written as !(ddpi > 0), the test also catches NaN.
  if (SDL_GetDisplayDPI(std::max(0, display), &ddpi, &hdpi, &vdpi) != 0 || !(ddpi > 0) || !std::isfinite(ddpi)) return 0;
  return ddpi;
}

int DesktopWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
  if (SDL_GetCurrentDisplayMode(std::max(0, display), &mode) != 0) return 0;
  return std::max(0, mode.refresh_rate);
}

void DesktopWindow::SetVSync(bool on) {
  if (!_renderer || on == _vsync) return;
  if (SDL_RenderSetVSync(_renderer, on ? 1 : 0) != 0) {
    Log::Warning(std::string("Fenêtre : la synchronisation verticale ne peut pas changer : ") + SDL_GetError());
  }
  _vsync = on;  // asked once either way: a driver that cannot is not asked every frame
}

bool DesktopWindow::EnsureTexture(int width, int height) {
  if (_texture && width == _textureWidth && height == _textureHeight) return true;
  if (_texture) SDL_DestroyTexture(_texture);
  // RGBA32 is the byte order r, g, b, a in memory whatever the machine: our Color32.
  _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!_texture) {
    Log::Error(std::string("Fenêtre : texture ") + std::to_string(width) + " x " + std::to_string(height) +
               " impossible : " + SDL_GetError());
    _textureWidth = _textureHeight = 0;
    return false;
  }
  // The frame is opaque; what shows through its alpha is not the window's business.
  SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
  _textureWidth = width;
  _textureHeight = height;
  return true;
}

void DesktopWindow::Present(const RenderTarget& frame) {
  if (!_renderer || frame.Empty() || !EnsureTexture(frame.Width(), frame.Height())) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_texture, nullptr, &pixels, &pitch) != 0) {
    Log::Error(std::string("Fenêtre : texture inaccessible : ") + SDL_GetError());
    return;
  }
  const size_t rowBytes = static_cast<size_t>(frame.Width()) * sizeof(Color32);
  // Rows are copied one by one because SDL's pitch may exceed rowBytes. With a height of 3,
  // texture row 0 gets frame row 2.
  for (int y = 0; y < frame.Height(); ++y)
    std::memcpy(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch, frame.Row(frame.Height() - 1 - y), rowBytes);
  SDL_UnlockTexture(_texture);
  _hasFrame = true;
  PresentAgain();
}

void DesktopWindow::PresentAgain() {
  if (!_renderer) return;
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  if (_hasFrame) SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
  SDL_RenderPresent(_renderer);
}

Image DesktopWindow::ReadBack() const {
  if (!_renderer) return {};
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0 || width < 1 || height < 1) return {};
  // What was presented is gone from the back buffer: draw it again there, without showing it.
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  if (_hasFrame) SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
  Image image(width, height, PixelFormat::RGB8);
  // An image that did not take the requested size is given up before its rows are written.
  if (image.Width() != width) return {};
  std::vector<Uint8> top(static_cast<size_t>(width) * 3 * height);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, top.data(), width * 3) != 0) {
    Log::Error(std::string("Fenêtre : lecture impossible : ") + SDL_GetError());
    return {};
  }
  // SDL fills the buffer from the top row down: with a height of 3, image row 0 comes from buffer
  // row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.Row(y), top.data() + static_cast<size_t>(height - 1 - y) * width * 3, static_cast<size_t>(width) * 3);
  return image;
}

}  // namespace plat
