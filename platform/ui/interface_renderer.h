#pragma once
// InterfaceRenderer: draws every active canvas over what the cameras drew into a render
// target, so screenshots show the interface. Depends on Canvas, Graphic, the renderer and
// Screen (the canvases are laid out for the screen; the target is assumed to be its size).
//
// Order: canvases by sorting order (ties in scene order); inside a canvas, graphics in scene
// order (a later sibling over an earlier one). Nothing is cleared first.

namespace plat {

class RenderTarget;
struct RenderSettings;

class InterfaceRenderer {
 public:
  // Returns the number of draw items drawn.
  static int Render(RenderTarget& target);
  static int Render(RenderTarget& target, const RenderSettings& settings);
};

}  // namespace plat
