#include "frame/device/detect_diagonal_size_device.h"

#include <cmath>

#include "platform/runtime/device.h"
#include "profiles/preferences_manager.h"

float DetectDiagonalSizeDevice::DiagonalSize() {
  float d = plat::Device::Info().dpi;
  if (d == 0) return 0;
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (!prefs) return 0;
  float w = prefs->originalScreenSize.x / d;
  float h = prefs->originalScreenSize.y / d;
  return std::sqrt(w * w + h * h);
}

bool DetectDiagonalSizeDevice::IsDeviceSizeHigherThan(float minSizeInInch) { return minSizeInInch <= DiagonalSize(); }
