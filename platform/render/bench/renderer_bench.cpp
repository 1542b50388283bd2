// Renders a 1280 x 720 frame of 60 overlapping, scaled, half-transparent-edged sprites.
// Side by side: our renderer (one thread, then every core) and pixman drawing the same frame
// (each sprite composited OVER with its scale transform, nearest or bilinear), with the ratio
// of the times printed at the end of the run. Then variants of ours: rotated, tinted, the
// plain reference kernels, and the frame redrawn where something moved.
//
// --background-load=N starts N busy-loop processes before the runs (stopped at the end) and
// then prints the banded all-cores frame beside the one-core frame (medians and the slowest
// repetition, bilinear): the banded frame when other programs keep the cores busy.

#include <benchmark/benchmark.h>
#include <pixman.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/renderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteSize = 256;

std::vector<plat::Color32> SpritePixels() {
  std::vector<plat::Color32> pixels(kSpriteSize * kSpriteSize);
  for (int y = 0; y < kSpriteSize; ++y) {
    for (int x = 0; x < kSpriteSize; ++x) {
      const float dx = (x - 128) / 128.0f, dy = (y - 128) / 128.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const auto a = static_cast<std::uint8_t>(d < 0.9f ? 255 : d < 1.0f ? (1.0f - d) * 2550 : 0);
      pixels[y * kSpriteSize + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, a};
    }
  }
  return pixels;
}

std::shared_ptr<plat::Sprite> MakeSprite(plat::FilterMode filter) {
  auto texture = std::make_shared<plat::Texture>(
      plat::Image::FromPixels32(kSpriteSize, kSpriteSize, SpritePixels()), filter);
  return plat::Sprite::FromTexture(texture, {0.5f, 0.5f}, 100.0f);
}

plat::Camera FrameCamera() {
  plat::Camera camera;
  camera.orthographicSize = 3.6f;  // 720 px = 7.2 units: a 256 px sprite at scale 1.2 is ~300 px
  camera.pixelWidth = kWidth;
  camera.pixelHeight = kHeight;
  return camera;
}

std::vector<plat::DrawItem> FrameItems(const std::shared_ptr<plat::Sprite>& sprite, bool rotated,
                                       bool tinted) {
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
  return items;
}

plat::FilterMode FilterOf(const benchmark::State& state) {
  return state.range(0) ? plat::FilterMode::Bilinear : plat::FilterMode::Nearest;
}

// ---- side by side ---------------------------------------------------------------------------

void BM_Ours(benchmark::State& state) {
  const auto sprite = MakeSprite(FilterOf(state));
  const plat::Camera camera = FrameCamera();
  const std::vector<plat::DrawItem> items = FrameItems(sprite, false, false);
  plat::RenderTarget target(kWidth, kHeight);
  plat::Renderer renderer;
  renderer.SetThreads(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.Render(camera, items, target));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 60);
}

// The same frame through pixman: the sprite premultiplied (pixman's own format for alpha;
// a8r8g8b8, the format its SIMD fast paths serve), edges padded as our sampling clamps them,
// the background filled, then each sprite in draw order composited OVER its bounding box
// through the inverse of its texel-to-pixel map. Rows are in the same order on both sides,
// so the map needs no flip.
void BM_Pixman(benchmark::State& state) {
  const bool bilinear = state.range(0) != 0;
  const auto sprite = MakeSprite(bilinear ? plat::FilterMode::Bilinear : plat::FilterMode::Nearest);
  const plat::Camera camera = FrameCamera();
  std::vector<plat::DrawItem> items = FrameItems(sprite, false, false);
  const std::vector<std::uint32_t> order = plat::Renderer::DrawOrder(items);

  // pixman's fast paths take only positive scales: mirrored sprites get a mirrored copy of
  // the texture, as a pixman user would make once.
  std::vector<std::uint32_t> texels(kSpriteSize * kSpriteSize), mirrored(kSpriteSize * kSpriteSize);
  const plat::Texture& tex = *sprite->GetTexture();
  for (int y = 0; y < kSpriteSize; ++y) {
    const plat::Color32* row = tex.PremultipliedRow(y);
    for (int x = 0; x < kSpriteSize; ++x) {
      const plat::Color32 c = row[x];
      texels[y * kSpriteSize + x] = c.r | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24;
      mirrored[y * kSpriteSize + (kSpriteSize - 1 - x)] = texels[y * kSpriteSize + x];
    }
  }
  pixman_image_t* sources[2] = {
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kSpriteSize, kSpriteSize, texels.data(), kSpriteSize * 4),
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kSpriteSize, kSpriteSize, mirrored.data(), kSpriteSize * 4)};
  std::vector<std::uint32_t> frame(kWidth * kHeight);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, frame.data(), kWidth * 4);
  for (pixman_image_t* src : sources) {
    pixman_image_set_filter(src, bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  }

  struct Placed {
    pixman_transform_t transform;
    pixman_image_t* source;
    int x, y, w, h;
  };
  std::vector<Placed> placed;
  const plat::CameraView view = camera.View(kWidth, kHeight);
  const float ppu = sprite->PixelsPerUnit();
  const plat::Affine2 texelToUnits = plat::Affine2::Scale({1.0f / ppu, 1.0f / ppu}) *
                                     plat::Affine2::Translation({-sprite->Pivot().x, -sprite->Pivot().y});
  for (std::uint32_t i : order) {
    const plat::Affine2 toPixels = view.WorldToScreenMatrix() * items[i].LocalToWorld() * texelToUnits;
    plat::Affine2 inv;
    toPixels.Inverse(inv);
    const bool mirror = inv.a < 0;
    if (mirror) {  // texel u of the sprite is texel (size - u) of the mirrored copy
      inv.a = -inv.a, inv.b = -inv.b, inv.tx = kSpriteSize - inv.tx;
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (plat::Vector2 c : {plat::Vector2{0, 0}, plat::Vector2{kSpriteSize, 0},
                            plat::Vector2{0, kSpriteSize}, plat::Vector2{kSpriteSize, kSpriteSize}}) {
      const plat::Vector2 p = toPixels.Apply(c);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Placed p;
    p.source = sources[mirror ? 1 : 0];
    p.x = std::max(0, static_cast<int>(std::floor(x0)));
    p.y = std::max(0, static_cast<int>(std::floor(y0)));
    p.w = std::min(kWidth, static_cast<int>(std::ceil(x1))) - p.x;
    p.h = std::min(kHeight, static_cast<int>(std::ceil(y1))) - p.y;
    pixman_transform_init_identity(&p.transform);
    p.transform.matrix[0][0] = pixman_double_to_fixed(inv.a);
    p.transform.matrix[0][1] = pixman_double_to_fixed(inv.b);
    p.transform.matrix[0][2] = pixman_double_to_fixed(inv.tx);
    p.transform.matrix[1][0] = pixman_double_to_fixed(inv.c);
    p.transform.matrix[1][1] = pixman_double_to_fixed(inv.d);
    p.transform.matrix[1][2] = pixman_double_to_fixed(inv.ty);
    if (p.w > 0 && p.h > 0) placed.push_back(p);
  }
  const plat::Color32 bg = plat::ToColor32(camera.backgroundColor);
  const std::uint32_t background = bg.r | bg.g << 8 | bg.b << 16 | static_cast<std::uint32_t>(bg.a) << 24;
  for (auto _ : state) {
    pixman_fill(frame.data(), kWidth, 32, 0, 0, kWidth, kHeight, background);
    for (Placed& p : placed) {
      pixman_image_set_transform(p.source, &p.transform);
      // Source and destination coordinates agree, so the transform sees target pixels.
      pixman_image_composite32(PIXMAN_OP_OVER, p.source, nullptr, dst, p.x, p.y, 0, 0, p.x, p.y, p.w, p.h);
    }
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  for (pixman_image_t* src : sources) pixman_image_unref(src);
  pixman_image_unref(dst);
  state.SetItemsProcessed(state.iterations() * 60);
}

BENCHMARK(BM_Ours)
    ->ArgNames({"bilinear", "threads"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Args({1, 4})
    ->Args({1, 8})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pixman)->ArgNames({"bilinear"})->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- variants of ours -----------------------------------------------------------------------

// path: 0 the widest vector kernels, 1 the plain reference kernels.
void BM_Frame60Sprites(benchmark::State& state) {
  const auto sprite = MakeSprite(FilterOf(state));
  const plat::Camera camera = FrameCamera();
  const std::vector<plat::DrawItem> items = FrameItems(sprite, state.range(1) != 0, state.range(2) != 0);
  plat::RenderTarget target(kWidth, kHeight);
  plat::Renderer renderer;
  renderer.SetThreads(1);
  if (state.range(3)) renderer.SetPixelPath(plat::raster::PixelPath::Plain);
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.Render(camera, items, target));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 60);
}

BENCHMARK(BM_Frame60Sprites)
    ->ArgNames({"bilinear", "rotated", "tinted", "plain"})
    ->Args({0, 1, 0, 0})
    ->Args({1, 1, 1, 0})
    ->Args({0, 0, 0, 1})
    ->Args({1, 0, 0, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// ---- the ratio ------------------------------------------------------------------------------

// Prints as usual and keeps each run's wall time per iteration, for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // One run per benchmark, or the median of its repetitions.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      if (run.iterations > 0 || run.run_type == Run::RT_Aggregate)
        _ms[run.run_name.str()] = run.GetAdjustedRealTime();  // in the run's unit (ms)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        _each[run.run_name.str()].push_back(run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\n1280 x 720, 60 sprites, %u cores on this machine\n",
                std::thread::hardware_concurrency());
    const char* filters[2] = {"nearest", "bilinear"};
    for (int f = 0; f < 2; ++f) {
      const std::string bf = std::to_string(f);
      const double pixman = Find("BM_Pixman/bilinear:" + bf + "/real_time");
      const double one = Find("BM_Ours/bilinear:" + bf + "/threads:1/real_time");
      const double all = Find("BM_Ours/bilinear:" + bf + "/threads:0/real_time");
      if (pixman <= 0 || one <= 0) continue;
      std::printf("%-8s pixman %.2f ms | ours one core %.2f ms (%.2fx pixman's speed)", filters[f],
                  pixman, one, pixman / one);
      if (all > 0) std::printf(" | ours all cores %.2f ms (%.2fx)", all, pixman / all);
      std::printf("\n");
    }
  }

  // The banded frame beside the one-core frame, bilinear: median and slowest repetition.
  void PrintUnderLoad(int processes, double loadBefore, double loadAfter) const {
    const auto banded = _each.find("BM_Ours/bilinear:1/threads:0/real_time");
    const auto one = _each.find("BM_Ours/bilinear:1/threads:1/real_time");
    if (banded == _each.end() || one == _each.end()) return;
    std::printf("\nunder load: %d busy-loop processes beside whatever else runs (load average %.1f before, %.1f after,"
                " %u cores)\n",
                processes, loadBefore, loadAfter, std::thread::hardware_concurrency());
    const double bm = Median(banded->second), om = Median(one->second);
    const double bx = *std::max_element(banded->second.begin(), banded->second.end());
    const double ox = *std::max_element(one->second.begin(), one->second.end());
    std::printf("banded all cores: median %.2f ms, slowest %.2f ms (%zu runs) | one core: median %.2f ms, slowest %.2f ms"
                " | banded / one core: %.2fx median, %.2fx slowest\n",
                bm, bx, banded->second.size(), om, ox, bm / om, bx / ox);
  }

 private:
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  std::map<std::string, std::vector<double>> _each;
  double Find(const std::string& name) const {
    const auto it = _ms.find(name);
    return it == _ms.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> _ms;
};

}  // namespace

namespace {

// N processes that spin until killed (and die with this one).
std::vector<pid_t> StartBusyLoops(int count) {
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      volatile unsigned long spin = 0;
      for (;;) spin = spin + 1;
    }
    if (pid > 0) children.push_back(pid);
  }
  return children;
}

void StopBusyLoops(const std::vector<pid_t>& children) {
  for (const pid_t pid : children) kill(pid, SIGKILL);
  for (const pid_t pid : children) waitpid(pid, nullptr, 0);
}

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int busy = -1;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--background-load=", 0) == 0) {
      busy = std::max(0, std::atoi(argv[i] + std::string("--background-load=").size()));
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  const double loadBefore = LoadAverage();
  const std::vector<pid_t> children = busy > 0 ? StartBusyLoops(busy) : std::vector<pid_t>{};
  if (busy > 0) sleep(2);  // the busy loops spread over the cores first
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double loadAfter = LoadAverage();
  StopBusyLoops(children);
  reporter.PrintRatios();
  if (busy >= 0) reporter.PrintUnderLoad(busy, loadBefore, loadAfter);
  benchmark::Shutdown();
  return 0;
}
