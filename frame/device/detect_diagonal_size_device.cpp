/*
 * Divides the recorded screen size by the density and takes the hypotenuse: 1080 x 1920 at 400 dpi
 * is 2.7 x 4.8 inches, so about 5.5.
 */
#include "frame/device/detect_diagonal_size_device.h"

#include <cmath>

#include "frame/core/frame_preferences.h"
#include "platform/runtime/device.h"

float DetectDiagonalSizeDevice::DiagonalSize() {
  float d = plat::Device::Info().dpi;
  // A density of 0 must not reach the divisions below; callers get 0 inches instead, which no
  // positive threshold accepts.
  if (d == 0) return 0;
  FramePreferences* prefs = FramePreferences::Store();
  if (!prefs) return 0;
  float w = prefs->OriginalScreenSize().x / d;
  float h = prefs->OriginalScreenSize().y / d;
  return std::sqrt(w * w + h * h);
}

bool DetectDiagonalSizeDevice::IsDeviceSizeHigherThan(float minSizeInInch) { return minSizeInInch <= DiagonalSize(); }
