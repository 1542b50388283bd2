#pragma once
// QualitySettings: the engine's rendering settings the game changes at run time (quality level,
// vertical-sync count, target frame rate, screen resolution). Depends on device.h for the screen.

namespace plat {

class QualitySettings {
 public:
  // Index of the rendering-quality level in use (0 until set).
  static int GetQualityLevel();
  static void SetQualityLevel(int level);

  // Frames between buffer swaps: 0 (no sync) to 4; 1 until set.
  static int VSyncCount();
  static void SetVSyncCount(int count);

  // Frames per second the loop aims at; -1 (the platform's default) until set.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The resolution the game draws at: the device's screen until SetResolution.
  static int ScreenWidth();
  static int ScreenHeight();
  static bool FullScreen();
  static void SetResolution(int width, int height, bool fullScreen);

  // Back to the values above (tests).
  static void Reset();
};

}  // namespace plat
