// Speed of the photo path: the bilinear scaling of a screen-sized capture and the JPEG
// encoding of the finished photo. Side by side with the scaling, pixman (the compositor under
// cairo) doing the same 2 x 2 bilinear sampling of the same picture into a kept buffer.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <random>
#include <vector>

#include "platform/image/image.h"
#include "platform/image/image_resize.h"
#include "platform/image/jpeg_codec.h"

namespace {

// A smooth picture with some noise, closer to a photo than either alone.
plat::Image PhotoLike(int width, int height, plat::PixelFormat format) {
  plat::Image image(width, height, format);
  std::mt19937 random(3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int noise = static_cast<int>(random() % 24);
      image.SetPixel(x, y, {static_cast<std::uint8_t>((x * 200 / width + noise) & 0xFF),
                            static_cast<std::uint8_t>((y * 200 / height + noise) & 0xFF),
                            static_cast<std::uint8_t>(((x + y) % 256 + noise) & 0xFF), 255});
    }
  }
  return image;
}

void BM_BilinearResize1280x720To680x430(benchmark::State& state) {
  const plat::Image capture = PhotoLike(1280, 720, plat::PixelFormat::RGBA8);
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    plat::Image out = plat::ImageResize::Bilinear(capture, 680, 430, threads);
    benchmark::DoNotOptimize(out.Bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * 680 * 430);
}
// 0 = one thread per core, as the game runs it; 1 = the calling thread alone.
BENCHMARK(BM_BilinearResize1280x720To680x430)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Into a kept target, as pixman below; range(0): the kernel path (0 plain, 1 SSE2, 2 AVX2).
void BM_BilinearResizeInto1280x720To680x430(benchmark::State& state) {
  const plat::Image capture = PhotoLike(1280, 720, plat::PixelFormat::RGBA8);
  const auto path = static_cast<plat::resize::ResizePath>(state.range(0));
  plat::Image out(680, 430, plat::PixelFormat::RGBA8);
  for (auto _ : state) {
    plat::ImageResize::BilinearInto(capture, out, 1, path);
    benchmark::DoNotOptimize(out.Bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * 680 * 430);
}
BENCHMARK(BM_BilinearResizeInto1280x720To680x430)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// pixman: the source as 32-bit pixels, a scale transform (pixel centres line up, as ours),
// bilinear filter, the edges padded (clamped), SRC into a kept 680 x 430 buffer.
void BM_PixmanBilinear1280x720To680x430(benchmark::State& state) {
  plat::Image capture = PhotoLike(1280, 720, plat::PixelFormat::RGBA8);
  std::vector<std::uint32_t> frame(680 * 430);
  pixman_image_t* src = pixman_image_create_bits(
      PIXMAN_a8b8g8r8, 1280, 720, reinterpret_cast<std::uint32_t*>(capture.Row(0)), 1280 * 4);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, 680, 430, frame.data(), 680 * 4);
  pixman_transform_t scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(1280.0 / 680), pixman_double_to_fixed(720.0 / 430));
  pixman_image_set_transform(src, &scale);
  pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, 680, 430);
    benchmark::DoNotOptimize(frame.data());
  }
  pixman_image_unref(dst);
  pixman_image_unref(src);
  state.SetItemsProcessed(state.iterations() * 680 * 430);
}
BENCHMARK(BM_PixmanBilinear1280x720To680x430)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegEncode700x450Quality90(benchmark::State& state) {
  const plat::Image photo = PhotoLike(700, 450, plat::PixelFormat::RGB8);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> jpeg = plat::JpegCodec::Encode(photo, plat::JpegCodec::kPhotoQuality);
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * 700 * 450);
}
BENCHMARK(BM_JpegEncode700x450Quality90)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
