#pragma once
// Renderer: draws sorted, tinted, blended sprites through a camera into a render target.
// Depends on Camera, DrawItem and RenderTarget, on the row kernels (plain, SSE2, AVX2) and on
// the shared BandPool; holds scratch space and, for RenderChanged, the last frame drawn.
//
// Nothing is drawn unless Render is called: a headless frame that nobody reads costs nothing.
// Order: sorting layer, then order in layer, then the items' order in the list (stable).
// Blending: straight alpha "source over". Pixels are sampled at their centres.
//
// Speed without changing a byte: each sprite is clipped to the target and, row by row, to the
// columns its texels cover before anything is sampled; pixels that an opaque run of a sprite
// in front hides are not drawn; upright sprites take their texel columns from a table made
// once per sprite; the kernels take eight pixels at a time with AVX2 (four with SSE2, chosen
// at run time), store opaque samples without blending and skip transparent ones; the frame
// is cut into horizontal bands drawn side by side. Every path gives the plain path's pixels,
// whatever the thread count.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_item.h"
#include "platform/render/raster_kernels.h"
#include "platform/render/render_target.h"

namespace plat {

// Scene-wide switches of a render.
struct RenderSettings {
  // The scene fog switch. Sprites are drawn without fog whatever its value; it is carried so
  // that the code that turns it off for a render and back on keeps working unchanged.
  bool fog = false;
  // Every texture sampled at its nearest texel, whatever its own filter: the cheapest
  // rendering quality.
  bool nearestOnly = false;
};

class Renderer {
 public:
  struct Prepared;

  Renderer();
  ~Renderer();
  Renderer(Renderer&&) noexcept;
  Renderer& operator=(Renderer&&) noexcept;

  // Clears as the camera says, then draws the items the camera sees. Returns the number of
  // items drawn.
  int Render(const Camera& camera, std::span<const DrawItem> items, RenderTarget& target,
             const RenderSettings& settings = {});

  // Like Render, but into a target that holds what this renderer's last RenderChanged drew
  // there: only the rectangles where the frame differs are cleared and drawn again (every
  // sprite that reaches into them, in order), so a frame where nothing moved touches no
  // pixel. Another camera, another target or size, a clear mode other than SolidColor, or
  // ForgetLastFrame redraw the whole camera rectangle. Gives the same pixels as Render.
  int RenderChanged(const Camera& camera, std::span<const DrawItem> items, RenderTarget& target,
                    const RenderSettings& settings = {});
  // The target rectangles the last RenderChanged drew, not overlapping (empty when nothing
  // changed): what a window has to present again.
  const std::vector<RectInt>& ChangedRects() const { return _changed; }
  // The next RenderChanged draws everything (call it when something else drew into the
  // target).
  void ForgetLastFrame() { _last.isValid = false; }

  // Threads a render may use: 0 (the default) every core, 1 the calling thread only.
  void SetThreads(int threads);
  int Threads() const { return _threads; }
  // The pixel kernels: the widest the CPU runs by default; Plain is the reference.
  void SetPixelPath(raster::PixelPath path) { _path = path; }
  raster::PixelPath PixelPath() const { return _path; }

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
  // What RenderChanged drew last: the camera, the target, and each sprite drawn, in order
  // (its texture kept alive, so an equal pointer always means the same pixels).
  struct DrawnSprite {
    std::shared_ptr<const Texture> texture;
    raster::SpriteJob job;
    RectInt box;
  };
  struct LastFrame {
    bool isValid = false;
    const RenderTarget* target = nullptr;
    int width = 0, height = 0;
    Camera camera;
    std::vector<DrawnSprite> sprites;
  };

  // The visible items in draw order (_order) and those with pixels to draw (_prepared, with
  // their item indexes in _preparedFrom). Returns the number of visible items.
  int Collect(const Camera& camera, const CameraView& view, const RectInt& clip,
              std::span<const DrawItem> items, const RenderSettings& settings);
  // Clears (as the camera says) and draws the prepared sprites inside the parts, which lie in
  // the clip and do not overlap, in bands over the pool.
  void DrawParts(const Camera& camera, const RectInt& clip, std::span<const RectInt> parts,
                 RenderTarget& target);

  int _threads = 0;
  raster::PixelPath _path = raster::PixelPath::Best;
  std::vector<std::uint32_t> _order;
  std::vector<Prepared> _prepared;
  std::vector<std::uint32_t> _preparedFrom;
  LastFrame _last;
  std::vector<RectInt> _changed;
};

}  // namespace plat
