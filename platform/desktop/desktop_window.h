#pragma once
// DesktopWindow: the game's window on an SDL2 desktop: a resizable window, a renderer with a
// streaming texture that shows each frame drawn by our renderer, vertical sync, the size the
// game's screen takes from it, and read-back of what the window shows. Depends on SDL2's video
// part, RenderTarget and Image.
//
// The screen size is the window's drawable size in pixels, scaled down evenly when a side or the
// pixel count passes what a texture or an image can hold; the texture is stretched over the
// window. Rows: our frames keep row 0 at the bottom, SDL's at the top; Present flips them.

#include <SDL.h>

#include <string>

#include "platform/image/image.h"

namespace plat {

class RenderTarget;

struct DesktopWindowOptions {
  std::string title = "Photo safari";
  int width = 1280;  // in window points
  int height = 720;
  bool hidden = false;  // tests
};

class DesktopWindow {
 public:
  // Whether SDL can open a window here; `why` says what is missing when not.
  static bool IsDisplayAvailable(std::string& why);

  // Opens the window; IsOpen() is false (and Error() says why) when it could not be.
  explicit DesktopWindow(const DesktopWindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool IsOpen() const { return _renderer != nullptr; }
  const std::string& Error() const { return _error; }
  Uint32 Id() const { return _window ? SDL_GetWindowID(_window) : 0; }
  SDL_Window* Handle() const { return _window; }

  // Sizes, updated by RefreshSize (after a resize event).
  int WindowWidth() const { return _windowWidth; }    // points
  int WindowHeight() const { return _windowHeight; }
  int ScreenWidth() const { return _screenWidth; }    // the game's screen, pixels
  int ScreenHeight() const { return _screenHeight; }
  // Re-reads the window's size; true when the screen size changed.
  bool RefreshSize();
  // The screen size for a drawable size and the largest texture side (0: no limit of its own).
  static void ScreenSizeFor(int drawableWidth, int drawableHeight, int maxTextureSide, int& width, int& height);

  // Dots per inch of the window's display (0 when SDL cannot tell); its refresh rate in Hz (0: unknown).
  float Dpi() const;
  int RefreshRate() const;
  // Turns waiting for the display's vertical blank on or off (kept when the driver cannot).
  void SetVSync(bool on);

  // Shows the frame: copied into the texture (rows flipped), stretched over the window.
  void Present(const RenderTarget& frame);
  // Shows the last frame again (after an expose while paused).
  void PresentAgain();
  // What the window shows now, at its drawable size, as RGB (row 0 = the bottom row).
  Image ReadBack() const;

 private:
  bool EnsureTexture(int width, int height);

  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_Texture* _texture = nullptr;
  int _textureWidth = 0, _textureHeight = 0;
  int _maxTextureSide = 0;
  int _windowWidth = 0, _windowHeight = 0;
  int _screenWidth = 1, _screenHeight = 1;
  bool _videoStarted = false;
  bool _vsync = false;
  bool _hasFrame = false;
  std::string _error;
};

}  // namespace plat
