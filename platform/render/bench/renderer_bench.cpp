// Renders a 1280 x 720 frame of 60 overlapping, half-transparent-edged sprites.
// Variants: nearest or bilinear sampling, upright or rotated sprites, plain or tinted.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/renderer.h"

namespace {

std::shared_ptr<plat::Sprite> MakeSprite(plat::FilterMode filter) {
  constexpr int kSize = 256;
  std::vector<plat::Color32> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x - 128) / 128.0f, dy = (y - 128) / 128.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const auto a = static_cast<std::uint8_t>(d < 0.9f ? 255 : d < 1.0f ? (1.0f - d) * 2550 : 0);
      pixels[y * kSize + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, a};
    }
  }
  auto texture = std::make_shared<plat::Texture>(plat::Image::FromPixels32(kSize, kSize, pixels), filter);
  return plat::Sprite::FromTexture(texture, {0.5f, 0.5f}, 100.0f);
}

void BM_Frame60Sprites(benchmark::State& state) {
  const auto filter = state.range(0) ? plat::FilterMode::Bilinear : plat::FilterMode::Nearest;
  const bool rotated = state.range(1) != 0;
  const bool tinted = state.range(2) != 0;
  const auto sprite = MakeSprite(filter);
  plat::Camera camera;
  camera.orthographicSize = 3.6f;  // 720 px = 7.2 units: a 256 px sprite at scale 1.2 is ~300 px
  camera.pixelWidth = 1280;
  camera.pixelHeight = 720;
  std::vector<plat::DrawItem> items;
  for (int i = 0; i < 60; ++i) {
    plat::DrawItem item;
    item.sprite = sprite;
    item.transform.position = {-5.0f + (i % 10) * 1.1f, -2.5f + (i / 10) * 1.0f};
    item.transform.scale = {1.2f, 1.2f};
    item.transform.rotation = rotated ? i * 7.0f : 0.0f;
    item.orderInLayer = (i * 37) % 11;
    item.flipX = i % 3 == 0;
    if (tinted) item.tint = {1.0f, 0.8f, 0.6f, 0.9f};
    items.push_back(item);
  }
  plat::RenderTarget target(1280, 720);
  plat::Renderer renderer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.Render(camera, items, target));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 60);
}

BENCHMARK(BM_Frame60Sprites)
    ->ArgNames({"bilinear", "rotated", "tinted"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
