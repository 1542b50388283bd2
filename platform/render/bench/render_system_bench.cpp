// The per-frame cost of the scene side of rendering when nobody asks for a picture: a headless
// frame of N sprites under two cameras (the visibility pass and the touch camera), against the
// same frame with no sprite renderer at all; and one on-demand render of the same scene.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

std::shared_ptr<plat::Sprite> MakeSprite() {
  std::vector<plat::Color32> pixels(64 * 64, plat::Color32{200, 120, 40, 255});
  auto texture = std::make_shared<plat::Texture>(plat::Image::FromPixels32(64, 64, pixels));
  return plat::Sprite::FromTexture(texture, {0.5f, 0.5f}, 100.0f);
}

// Sprites spread over twice the view, so half of them move in and out as the camera pans.
void BuildScene(int sprites) {
  plat::Object* main = plat::Object::Create("Main Camera");
  main->SetTag(plat::CameraComponent::kMainCameraTag);
  main->AddComponent<plat::CameraComponent>()->SetPixelSize(1280, 720);
  plat::Object* second = plat::Object::Create("second");
  second->AddComponent<plat::CameraComponent>()->SetPixelSize(1280, 720);
  second->GetTransform().SetPosition({40, 0, -10});
  const auto sprite = MakeSprite();
  for (int i = 0; i < sprites; ++i) {
    plat::Object* o = plat::Object::Create("s");
    o->GetTransform().SetPosition({-18.0f + (i % 40) * 0.9f, -5.0f + (i / 40 % 12) * 0.9f, 0});
    o->AddComponent<plat::SpriteRenderer>()->SetSprite(sprite);
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  plat::Runtime rt;
  BuildScene(static_cast<int>(state.range(0)));
  plat::Object* main = plat::Object::Find("Main Camera");
  float x = 0;
  for (auto _ : state) {
    x = x > 8 ? -8 : x + 0.25f;
    main->GetTransform().SetPosition({x, 0, -10});
    rt.Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrame)->ArgName("sprites")->Arg(0)->Arg(100)->Arg(1000);

void BM_RenderOnDemand(benchmark::State& state) {
  plat::Runtime rt;
  BuildScene(static_cast<int>(state.range(0)));
  plat::CameraComponent* main = plat::CameraComponent::Main();
  plat::RenderTarget target(1280, 720);
  for (auto _ : state) benchmark::DoNotOptimize(plat::RenderSystem::Current()->Render(*main, target));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenderOnDemand)->ArgName("sprites")->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
