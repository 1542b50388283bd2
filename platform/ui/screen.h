#pragma once
// Screen: the size of the screen in pixels, its density and its safe area (the part not
// covered by a notch or rounded corners). Depends on the renderer's Rect and render system (kept
// at the same size) and the device facts, whose screen it follows (1280 x 720 at 160 dpi on the
// desktop, the whole screen safe) until the window or a test sets one.

#include "platform/render/render_math.h"

namespace plat {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // Pixels, (0, 0) at the bottom-left corner. Clipped to the screen.
  static Rect SafeArea();

  // Sizes below 1 become 1 (logged). Resets the safe area to the whole screen.
  static void Set(int width, int height, float dpi = 160.0f);
  static void SetSafeArea(const Rect& area);
  // Back to following the device, the whole screen safe.
  static void Reset();
};

}  // namespace plat
