#include "platform/desktop/screen_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/interface_renderer.h"
#include "platform/ui/screen.h"

namespace plat {

int ScreenRenderer::Render(RenderTarget& target) {
  if (!Runtime::HasCurrent()) return 0;
  if (target.Width() != Screen::Width() || target.Height() != Screen::Height())
    target.Resize(Screen::Width(), Screen::Height());
  if (target.Empty()) return 0;
  // Whatever no camera covers is black, as on a device.
  target.Clear(Color32{0, 0, 0, 255});
  int drawn = 0;
  if (RenderSystem* render = RenderSystem::Current()) {
    // Cameras that draw into a texture of their own (a viewfinder) are not on the screen.
    std::vector<Ref<Component>> cameras;
    for (CameraComponent* c : render->Cameras())
      if (!c->TargetTexture()) cameras.push_back(c->GetRef());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Component>& l, const Ref<Component>& r) {
      return static_cast<CameraComponent*>(l.Get())->Depth() < static_cast<CameraComponent*>(r.Get())->Depth();
    });
    for (const Ref<Component>& ref : cameras)
      if (auto* c = static_cast<CameraComponent*>(ref.Get()); c && c->IsActiveAndEnabled()) drawn += render->Render(*c, target);
  }
  drawn += InterfaceRenderer::Render(target);
  return drawn;
}

Image ScreenRenderer::Capture() {
  RenderTarget target;
  Render(target);
  if (target.Empty()) return {};
  return target.ReadPixels(RectInt{0, 0, target.Width(), target.Height()}, PixelFormat::RGB8);
}

}  // namespace plat
