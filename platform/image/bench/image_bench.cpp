// Speed of the photo path: the bilinear scaling of a screen-sized capture and the JPEG
// encoding of the finished photo.

#include <benchmark/benchmark.h>

#include <random>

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
// 0 = one thread per core, as the game runs it; 1 = a single worker for comparison.
BENCHMARK(BM_BilinearResize1280x720To680x430)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
