#pragma once
// ScreenRenderer: one picture of the whole screen as the player sees it: opaque black, every
// enabled camera in depth order, then the interface over them. Depends on the render system and
// the interface renderer; the window presents it each frame, headless runs draw it on demand.

#include "platform/image/image.h"

namespace plat {

class RenderTarget;

class ScreenRenderer {
 public:
  // Draws the current runtime's screen into `target` (resized to the screen first). Returns the
  // number of draw items drawn; 0 without a runtime.
  static int Render(RenderTarget& target);
  // The same picture as an RGB image (row 0 = the bottom row).
  static Image Capture();
};

}  // namespace plat
