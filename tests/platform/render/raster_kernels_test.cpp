/*
 * Holds the vector and threaded drawing paths to the exact pixels of the plain single-threaded
 * one. The first test builds random scenes from seeds, renders each through the whole renderer
 * once per variant and compares the buffers. The second bypasses the renderer and feeds row
 * kernels a hand-made job that sweeps the bilinear weights. No tolerance is allowed in either, so
 * a change to the plain kernel's rounding has to be matched in the others.
 */
#include "platform/render/raster_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "tests/platform/render/render_fixture.h"

namespace {

using plat::Color32;
using plat::DrawItem;
using plat::raster::PixelPath;

// A texture with runs of transparent, opaque and partly covered texels, as cut-out sprites
// have: whole transparent rows, opaque middles, soft edges.
std::shared_ptr<plat::Texture> RandomTexture(std::mt19937& rng, int w, int h, plat::FilterMode filter) {
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 5);
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
  // Half the textures are cut-outs: an opaque middle inside a soft, then empty, border.
  const bool cutOut = kind(rng) < 3;
  for (int y = 0; y < h; ++y) {
    const bool emptyRow = kind(rng) == 0;
    for (int x = 0; x < w; ++x) {
      Color32& c = pixels[static_cast<std::size_t>(y) * w + x];
      // Colour is random even under zero alpha, so invisible texels still carry distinct values
      // into bilinear mixes.
      c = {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
           static_cast<std::uint8_t>(byte(rng)), 0};
      const int k = kind(rng);
      // Distance to the nearest border texel. In a 5 x 5 cut-out the outer ring is clear, the next
      // ring of 8 has random alpha and the centre texel is opaque; a texture under 3 texels wide
      // or high comes out wholly clear.
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      if (cutOut) c.a = edge == 0 ? 0 : edge == 1 ? static_cast<std::uint8_t>(byte(rng)) : 255;
      else if (emptyRow || x == 0 || k == 0) c.a = 0;
      else if (k <= 3) c.a = 255;
      else c.a = static_cast<std::uint8_t>(byte(rng));
    }
  }
  return std::make_shared<plat::Texture>(plat::Image::FromPixels32(w, h, pixels), filter);
}

struct Scene {
  plat::Camera camera;
  std::vector<DrawItem> items;
  std::vector<Color32> before;  // the target's content before the render
  int width = 0, height = 0;
};

// Everything is drawn from one generator, so adding, removing or reordering a draw changes the
// scenes of all seeds. The standard distributions are implementation-defined, so a seed names the
// same scene only with the same standard library.
Scene RandomScene(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_int_distribution<int> byte(0, 255);
  Scene scene;
  scene.width = 40 + static_cast<int>(unit(rng) * 200);
  scene.height = 30 + static_cast<int>(unit(rng) * 150);
  scene.camera.pixelWidth = scene.width;
  scene.camera.pixelHeight = scene.height;
  // Half the height in units, centred on the target, makes one world unit one pixel with the
  // origin at the bottom-left, so item positions below read as pixels.
  scene.camera.orthographicSize = scene.height / 2.0f;
  scene.camera.position = {scene.width / 2.0f, scene.height / 2.0f};
  // Opaque, transparent and half-covered backgrounds, or what was there before.
  const int background = static_cast<int>(unit(rng) * 4);
  // Value 3 keeps the earlier content, so the sprites blend over the random pixels in `before`;
  // the other values clear to alpha 1, 0 or 0.5.
  scene.camera.clearMode = background == 3 ? plat::ClearMode::Nothing : plat::ClearMode::SolidColor;
  scene.camera.backgroundColor = {unit(rng), unit(rng), unit(rng),
                                  background == 0 ? 1.0f : background == 1 ? 0.0f : 0.5f};
  scene.before.resize(static_cast<std::size_t>(scene.width) * scene.height);
  for (Color32& c : scene.before) {
    c = {static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
         static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng) < 128 ? 255 : byte(rng))};
  }
  const int count = 1 + static_cast<int>(unit(rng) * 12);
  // Repeated zeros make unrotated sprites the commonest case; the rest are quarter and half turns
  // and two oblique angles.
  const float rotations[] = {0, 0, 0, 90, 180, -90, 33.3f, 7};
  for (int i = 0; i < count; ++i) {
    const auto filter = unit(rng) < 0.5f ? plat::FilterMode::Nearest : plat::FilterMode::Bilinear;
    const int tw = 1 + static_cast<int>(unit(rng) * 40), th = 1 + static_cast<int>(unit(rng) * 40);
    DrawItem item;
    // The last argument is texels per unit, 0.5 to 2. With the scale below, a texel spans roughly
    // 0.15 to 8.6 pixels across, so sprites are both shrunk and enlarged.
    item.sprite = plat::Sprite::FromTexture(RandomTexture(rng, tw, th, filter),
                                            {unit(rng), unit(rng)}, 0.5f + unit(rng) * 1.5f);
    item.transform.position = {unit(rng) * scene.width, unit(rng) * scene.height};
    item.transform.rotation = rotations[static_cast<int>(unit(rng) * 8)];
    const float s = 0.3f + unit(rng) * 4.0f;
    item.transform.scale = {s, unit(rng) < 0.2f ? s * 0.5f : s};
    item.flipX = unit(rng) < 0.3f;
    item.flipY = unit(rng) < 0.2f;
    // Values 0 and 3 leave the item's default tint; 1 is an opaque tint and 2 a translucent one.
    const int tint = static_cast<int>(unit(rng) * 4);
    if (tint == 1) item.tint = {unit(rng), unit(rng), unit(rng), 1.0f};
    if (tint == 2) item.tint = {unit(rng), unit(rng), unit(rng), unit(rng)};
    if (unit(rng) < 0.2f) item.tintMode = plat::TintMode::Flat;
    // Only a few orders for up to a dozen items, so ties are common and must resolve the same way
    // in each render.
    item.orderInLayer = static_cast<int>(unit(rng) * 3);
    scene.items.push_back(item);
  }
  return scene;
}

// Starts each render from a fresh target filled with the scene's earlier content, so variants
// cannot influence each other. The result is copied in one go from Row(0), which relies on the
// rows lying next to each other in memory.
std::vector<Color32> Draw(const Scene& scene, PixelPath path, int threads) {
  plat::RenderTarget target(scene.width, scene.height);
  for (int y = 0; y < scene.height; ++y) {
    for (int x = 0; x < scene.width; ++x) target.Row(y)[x] = scene.before[static_cast<std::size_t>(y) * scene.width + x];
  }
  plat::Renderer renderer;
  renderer.SetPixelPath(path);
  renderer.SetThreads(threads);
  renderer.Render(scene.camera, scene.items, target);
  return std::vector<Color32>(target.Row(0), target.Row(0) + static_cast<std::size_t>(scene.width) * scene.height);
}

// The first differing pixel, for the failure message.
std::string FirstDifference(const std::vector<Color32>& want, const std::vector<Color32>& got, int width) {
  // The index runs row by row: at width 100, index 250 is pixel (50, 2).
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (!(want[i] == got[i])) {
      return "pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) + "): plain " +
             rendertest::ToString(want[i]) + ", got " + rendertest::ToString(got[i]);
    }
  }
  return "same";
}

TEST(RasterKernelsTest, EveryPathAndThreadCountGivesThePlainPixels) {
  struct Variant {
    const char* name;
    PixelPath path;
    int threads;
  };
  std::vector<Variant> variants = {{"sse2", PixelPath::Sse2, 1},
                                   {"best, every core", PixelPath::Best, 0},
                                   {"plain, three threads", PixelPath::Plain, 3}};
  // The getter yields null where the AVX2 kernel is unavailable, so that variant is added only
  // when present; SSE2 is taken for granted.
  if (plat::raster::Avx2RowKernel()) variants.push_back({"avx2", PixelPath::Avx2, 1});
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const Scene scene = RandomScene(seed);
    const std::vector<Color32> plain = Draw(scene, PixelPath::Plain, 1);
    for (const Variant& v : variants) {
      const std::vector<Color32> got = Draw(scene, v.path, v.threads);
      // Comparing inside ASSERT_TRUE keeps a failure to one readable pixel rather than a dump of
      // two whole buffers.
      ASSERT_TRUE(got == plain) << "seed " << seed << ", " << v.name << ": "
                                << FirstDifference(plain, got, scene.width);
    }
  }
}

TEST(RasterKernelsTest, BilinearWeightsAndChannelsMatchOverEveryStep) {
  // One 2 x 2 texture stretched so that pixel centres fall on every 1/256 weight step, with
  // extreme channel values, drawn through each kernel directly.
  const Color32 corners[][4] = {
      {{255, 255, 255, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, {255, 0, 255, 255}},
      {{1, 2, 3, 4}, {250, 251, 252, 253}, {128, 127, 129, 200}, {0, 255, 0, 255}},
      {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
  };
  std::vector<plat::raster::RowKernel> kernels = {plat::raster::Sse2RowKernel()};
  if (plat::raster::Avx2RowKernel()) kernels.push_back(plat::raster::Avx2RowKernel());
  for (const auto& c : corners) {
    // The job keeps a pointer to this array, so the array must live as long as the job is used.
    const Color32 texels[4] = {c[0], c[1], c[2], c[3]};
    plat::raster::SpriteJob job;
    job.texels = texels;
    job.stride = 2;
    job.width = job.height = 2;
    job.bilinear = true;
    // From 0.49, 520 pixels advance just over 2 texels, to about 2.52. The row thus passes both
    // texel columns and runs beyond the right edge, testing edge handling as well as weights.
    job.inv.a = 1.0f / 256.0f;  // one weight step per pixel along the row
    job.inv.c = 1.0f / 1024.0f;
    for (const bool tinted : {false, true}) {
      job.tinted = tinted;
      job.flatTint = false;
      job.tint[0] = 200, job.tint[1] = 10, job.tint[2] = 255, job.tint[3] = 180;
      for (float v0 : {0.5f, 0.75f, 1.1f, 1.5f}) {
        // Both buffers begin with the same opaque colour, because whatever a kernel blends over or
        // leaves untouched is part of the comparison.
        std::vector<Color32> want(520, Color32{9, 99, 199, 255});
        plat::raster::PlainRowKernel()(job, 0.49f, v0, 0, 520, want.data());
        for (plat::raster::RowKernel kernel : kernels) {
          std::vector<Color32> got(520, Color32{9, 99, 199, 255});
          kernel(job, 0.49f, v0, 0, 520, got.data());
          ASSERT_TRUE(got == want) << "v " << v0 << ": " << FirstDifference(want, got, 520);
        }
      }
    }
  }
}

}  // namespace
