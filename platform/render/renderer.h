#pragma once
// Renderer: draws sorted, tinted, blended sprites through a camera into a render target.
// Depends on Camera, DrawItem and RenderTarget; holds only scratch space between renders.
//
// Nothing is drawn unless Render is called: a headless frame that nobody reads costs nothing.
// Order: sorting layer, then order in layer, then the items' order in the list (stable).
// Blending: straight alpha "source over". Pixels are sampled at their centres.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_item.h"
#include "platform/render/render_target.h"

namespace plat {

// Scene-wide switches of a render.
struct RenderSettings {
  // The scene fog switch. Sprites are drawn without fog whatever its value; it is carried so
  // that the code that turns it off for a render and back on keeps working unchanged.
  bool fog = false;
};

class Renderer {
 public:
  // Clears as the camera says, then draws the items the camera sees. Returns the number of
  // items drawn.
  int Render(const Camera& camera, std::span<const DrawItem> items, RenderTarget& target,
             const RenderSettings& settings = {});

  // Whether the camera, on a surface of that size, draws the item: enabled, with a sprite, on
  // a layer of the camera's mask, and its bounds meet the view.
  static bool IsVisible(const DrawItem& item, const Camera& camera, int surfaceWidth,
                        int surfaceHeight);
  static bool IsVisible(const DrawItem& item, const Camera& camera) {
    return IsVisible(item, camera, camera.pixelWidth, camera.pixelHeight);
  }

  // Indexes of the enabled items with a sprite, in draw order.
  static std::vector<std::uint32_t> DrawOrder(std::span<const DrawItem> items);

 private:
  std::vector<std::uint32_t> _order;
};

}  // namespace plat
