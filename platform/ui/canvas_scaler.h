#pragma once
// CanvasScaler: how many screen pixels one canvas unit covers. Depends on the runtime's
// Component; the Canvas on the same object reads it.
//
// ScaleWithScreenSize: s = the width ratio W / rx and the height ratio H / ry blended by
// matchWidthOrHeight m (0 = width, 1 = height) in the logarithmic domain:
// s = 2 ^ ((1 - m) log2(W / rx) + m log2(H / ry)). ConstantPixelSize: s = scaleFactor.

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace plat {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  ScaleMode mode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // clamped to 0..1 when used
  float scaleFactor = 1;

  float ScaleFactorFor(int screenWidth, int screenHeight) const;
};

}  // namespace plat
