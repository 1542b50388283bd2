/*
 * Composes the screen picture into a render target: a black clear, the cameras, then the interface
 * on top. Render takes its size from Screen and its sampling from the quality level, and Capture
 * runs the same path into a target of its own before reading it back.
 */
#include "platform/desktop/screen_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/interface_renderer.h"
#include "platform/ui/screen.h"

namespace plat {

DrawnSize ScreenRenderer::SizeFor(int displayWidth, int displayHeight) {
  // The outer max keeps each side at 1 or more, even for a display reported as 0 x 0.
  return {std::max(1, std::min(QualitySettings::ScreenWidth(), displayWidth)),
          std::max(1, std::min(QualitySettings::ScreenHeight(), displayHeight))};
}

RenderSettings ScreenRenderer::QualityRenderSettings() {
  RenderSettings settings;
  settings.nearestOnly = QualitySettings::GetQualityLevel() <= QualitySettings::kLowestQualityLevel;
  return settings;
}

int ScreenRenderer::Render(RenderTarget& target) {
  if (!Runtime::HasCurrent()) return 0;
  if (target.Width() != Screen::Width() || target.Height() != Screen::Height())
    target.Resize(Screen::Width(), Screen::Height());
  if (target.Empty()) return 0;
  // Whatever no camera covers is black, as on a device.
  target.Clear(Color32{0, 0, 0, 255});
  int drawn = 0;
  const RenderSettings quality = QualityRenderSettings();
  if (RenderSystem* render = RenderSystem::Current()) {
    // The screen's cameras draw at the quality in force; other renders (a photo) keep theirs.
    const bool nearestOnly = render->Settings().nearestOnly;
    // These settings belong to the shared render system, so the old value goes back after the
    // loop.
    render->Settings().nearestOnly = quality.nearestOnly;
    // Cameras that draw into a texture of their own (a viewfinder) are not on the screen.
    std::vector<Ref<Component>> cameras;
    for (CameraComponent* c : render->Cameras())
      if (!c->TargetTexture()) cameras.push_back(c->GetRef());
    // Lower depths draw first and end up underneath; the stable sort leaves cameras of equal depth
    // in the order Cameras() gave.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Component>& l, const Ref<Component>& r) {
      return static_cast<CameraComponent*>(l.Get())->Depth() < static_cast<CameraComponent*>(r.Get())->Depth();
    });
    // Each camera is tested again just before its turn, so one disabled by an earlier render is
    // skipped.
    for (const Ref<Component>& ref : cameras)
      if (auto* c = static_cast<CameraComponent*>(ref.Get()); c && c->IsActiveAndEnabled()) drawn += render->Render(*c, target);
    render->Settings().nearestOnly = nearestOnly;
  }
  drawn += InterfaceRenderer::Render(target, quality);
  return drawn;
}

Image ScreenRenderer::Capture() {
  RenderTarget target;
  Render(target);
  // Without a runtime Render returns before sizing the target, which leaves nothing to read.
  if (target.Empty()) return {};
  return target.ReadPixels(RectInt{0, 0, target.Width(), target.Height()}, PixelFormat::RGB8);
}

}  // namespace plat
