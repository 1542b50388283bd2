/*
 * Gathers the draw items of all enabled root canvases into one list and draws them in a single
 * pass over the target's existing picture. Root canvases are sorted first, then each one's
 * graphics are synced and asked for their items. With no runtime, an empty target or no items, it
 * returns 0 and leaves the target alone.
 */
#include "platform/ui/interface_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace plat {

int InterfaceRenderer::Render(RenderTarget& target) { return Render(target, RenderSettings{}); }

int InterfaceRenderer::Render(RenderTarget& target, const RenderSettings& settings) {
  if (!Runtime::HasCurrent() || target.Empty()) return 0;
  Runtime& rt = Runtime::Current();
  std::vector<Canvas*> canvases;
  for (Canvas* c : rt.FindObjectsOfType<Canvas>())
    if (Object* parent = c->GetObject().Parent(); c->Enabled() && (!parent || !Canvas::Of(*parent)))
      canvases.push_back(c);  // root canvases; a nested one draws with its root
  // Stable, so canvases with equal orders keep the order they were found in. Nested canvases are
  // not in this list, so their own sortingOrder plays no part here.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  std::vector<DrawItem> items;
  for (Canvas* canvas : canvases) {
    for (Graphic* g : canvas->GetObject().GetComponentsInChildren<Graphic>()) {
      if (!g->Enabled()) continue;
      // A nested canvas switched off hides what it holds, as the root's own switch does.
      if (const Canvas* own = Canvas::Of(g->GetObject()); own != canvas && own != nullptr && !own->Enabled()) continue;
      // Must come before AppendDrawItems, which reads the transform this brings up to date.
      g->Rect().Sync();
      g->AppendDrawItems(items);
    }
  }
  if (items.empty()) return 0;
  Camera overlay;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  overlay.position = {w * 0.5f, h * 0.5f};
  // Half the height: a 1280 x 720 screen gives a centre of (640, 360) and a view from y = 0 to
  // 720.
  overlay.orthographicSize = h * 0.5f;
  overlay.clearMode = ClearMode::Nothing;
  overlay.pixelWidth = target.Width();
  overlay.pixelHeight = target.Height();
  Renderer renderer;
  return renderer.Render(overlay, items, target, settings);
}

}  // namespace plat
