/*
 * Works out the canvas scale from the screen size, falling back to 1 for unusable sizes.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

namespace plat {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (mode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || screenWidth <= 0 ||
      screenHeight <= 0)
    return 1.0f;
  const float m = Clamp01(matchWidthOrHeight);
  const float lw = std::log2(screenWidth / referenceResolution.x);
  const float lh = std::log2(screenHeight / referenceResolution.y);
  // With m = 0.5, ratios of 2 and 0.5 have logarithms 1 and -1 and cancel to 1.
  return std::exp2((1 - m) * lw + m * lh);
}

}  // namespace plat
