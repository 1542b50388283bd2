#pragma once
// DetectDiagonalSizeDevice: the screen's diagonal in inches, from the screen size the preference
// store recorded at start-up and the platform's density. Depends on FramePreferences.

class DetectDiagonalSizeDevice {
 public:
  static float DiagonalSize();
  static bool IsDeviceSizeHigherThan(float minSizeInInch);
};
