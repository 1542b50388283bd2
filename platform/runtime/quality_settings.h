#pragma once
// QualitySettings: the engine's rendering settings the game changes at run time (quality level,
// vertical-sync count, target frame rate, screen resolution, screen orientation, the low-memory
// warning). Depends on device.h for the screen.

#include <functional>

namespace plat {

// ---- screen orientation and low-memory warning ----
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
// ---- end of screen orientation and low-memory warning ----

class QualitySettings {
 public:
  // Rendering-quality levels: 0 the cheapest (every texture sampled at its nearest texel), 1
  // and above every texture as its own filter says.
  static constexpr int kLowestQualityLevel = 0;
  static constexpr int kHighestQualityLevel = 2;
  // Index of the rendering-quality level in use (the highest until set).
  static int GetQualityLevel();
  static void SetQualityLevel(int level);

  // Frames between buffer swaps: 0 (no sync) to 4; 1 until set.
  static int VSyncCount();
  static void SetVSyncCount(int count);

  // Frames per second the loop aims at; -1 (the platform's default) until set.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The resolution the game draws at: the device's screen until SetResolution. The frame loop
  // draws the screen at that size (never larger than the window) and the window scales it up.
  static int ScreenWidth();
  static int ScreenHeight();
  static bool FullScreen();
  static void SetResolution(int width, int height, bool fullScreen);

  // ---- screen orientation and low-memory warning ----
  // LandscapeLeft until set (the game is played lying).
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
  }
  // The system's low-memory warning, delivered on the main thread. A listener returns an id for
  // its removal (ids start at 1); a listener removed or added while a warning is delivered is
  // not called by that warning.
  static int AddLowMemoryListener(std::function<void()> listener);
  static void RemoveLowMemoryListener(int id);
  // The platform (or a test) reports the warning: every listener is called once, in the order
  // they were added.
  static void RaiseLowMemory();
  // ---- end of screen orientation and low-memory warning ----

  // Back to the values above (tests); listeners are kept.
  static void Reset();
};

}  // namespace plat
