#pragma once
// ScreenRenderer: one picture of the whole screen as the player sees it: opaque black, every
// enabled camera in depth order, then the interface over them. Depends on the render system and
// the interface renderer; the window presents it each frame, headless runs draw it on demand.
//
// The engine's quality settings reach it: the picture is drawn at the resolution they set
// (the screen the game sees, never larger than the display; the window scales it up), and at
// the lowest rendering-quality level every texture is sampled at its nearest texel.

#include "platform/image/image.h"
#include "platform/render/renderer.h"

namespace plat {

class RenderTarget;

struct DrawnSize {
  int width = 0;
  int height = 0;
  bool operator==(const DrawnSize&) const = default;
};

class ScreenRenderer {
 public:
  // The size the game draws its screen at on a display of that size: the quality settings'
  // resolution, each side at most the display's.
  static DrawnSize SizeFor(int displayWidth, int displayHeight);
  // The renderer's settings for the quality level in force.
  static RenderSettings QualityRenderSettings();
  // Draws the current runtime's screen into `target` (resized to the screen first). Returns the
  // number of draw items drawn; 0 without a runtime.
  static int Render(RenderTarget& target);
  // The same picture as an RGB image (row 0 = the bottom row).
  static Image Capture();
};

}  // namespace plat
