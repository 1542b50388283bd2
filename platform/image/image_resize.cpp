/*
 * Scales an image in two steps per output row: two source rows are mixed into one line of 16-bit
 * values, which is then sampled at the output columns. BilinearInto builds the lookup tables for
 * both axes once in a ResizeJob, cuts the output rows into bands and runs ResizeRows on each. The
 * bands only read the job and write separate target rows, so they need no lock.
 */
#include "platform/image/image_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/runtime/log.h"

namespace plat {
namespace {

// Where the output coordinates sample the source along one axis: the lower source index and
// the upper one's weight in 1/256 (0 at a clamped edge, where both are the edge pixel).
struct Taps {
  std::vector<std::int32_t> low;
  std::vector<std::uint32_t> weight;
};

Taps BuildTaps(int sourceSize, int targetSize) {
  Taps taps;
  taps.low.resize(static_cast<std::size_t>(targetSize));
  taps.weight.resize(static_cast<std::size_t>(targetSize));
  const double scale = static_cast<double>(sourceSize) / targetSize;
  for (int i = 0; i < targetSize; ++i) {
    // From 2 to 4 pixels, scale is 0.5 and the positions are -0.25, 0.25, 0.75 and 1.25; the clamp
    // makes the outer two 0 and 1, so low is 0, 0, 0, 1 and weight 0, 64, 192, 0.
    double at = (i + 0.5) * scale - 0.5;
    at = std::clamp(at, 0.0, static_cast<double>(sourceSize - 1));
    auto low = static_cast<std::int32_t>(at);
    auto weight = static_cast<std::uint32_t>(std::lround((at - low) * 256.0));
    // Keeps weight in 0..255. The step up stays inside the source, since the clamped last pixel
    // has a fraction of 0.
    if (weight == 256) {  // rounds up onto the next pixel
      ++low;
      weight = 0;
    }
    taps.low[static_cast<std::size_t>(i)] = low;
    taps.weight[static_cast<std::size_t>(i)] = weight;
  }
  return taps;
}

struct ResizeJob {
  const Image* source = nullptr;
  Image* target = nullptr;
  resize::ResizeKernels kernels;
  Taps rows;
  std::vector<std::int32_t> columnLeft;
  std::vector<std::uint32_t> columnWeights;  // (256 - wx) | wx << 16
};

void ResizeRows(const ResizeJob& job, int firstRow, int endRow) {
  const Image& source = *job.source;
  Image& target = *job.target;
  const int channels = source.Channels();
  const int rowBytes = source.Width() * channels;
  const int width = target.Width();
  const int sourceHeight = source.Height();
  // The two source rows mixed, with the last pixel repeated once so that a column's right
  // neighbour is always the next pixel.
  std::vector<std::int16_t> mixed(static_cast<std::size_t>(rowBytes + channels) + 8);
  for (int y = firstRow; y < endRow; ++y) {
    const std::int32_t low = job.rows.low[static_cast<std::size_t>(y)];
    const std::uint32_t wy = job.rows.weight[static_cast<std::size_t>(y)];
    // On the last source row the weight is 0, so the row is mixed with itself instead of reading
    // past the image.
    const std::int32_t high = std::min(low + 1, sourceHeight - 1);
    // The AVX2 kernel leaves the mix at 64 times the pixel value: 255 becomes 16320, which still
    // fits a signed 16-bit value. The sampler's shift by 14 removes this 64 and the column
    // weights' 256.
    job.kernels.mix(source.Row(low), source.Row(high), wy, rowBytes, mixed.data());
    std::copy_n(mixed.data() + rowBytes - channels, channels, mixed.data() + rowBytes);
    const resize::SampleRowKernel sample = channels == 4 ? job.kernels.sample : job.kernels.sampleRgb;
    sample(mixed.data(), job.columnLeft.data(), job.columnWeights.data(), width, target.Row(y));
  }
}

}  // namespace

Image ImageResize::Bilinear(const Image& source, int width, int height, unsigned threadCount,
                            resize::ResizePath path) {
  if (source.Empty()) {
    Log::Error("ImageResize: nothing to resize (empty image)");
    return {};
  }
  if (!Image::IsValidSize(width, height)) {
    Log::Error("ImageResize: refused target size " + std::to_string(width) + " x " +
               std::to_string(height));
    return {};
  }
  Image target(width, height, source.Format());
  BilinearInto(source, target, threadCount, path);
  return target;
}

bool ImageResize::BilinearInto(const Image& source, Image& target, unsigned threadCount,
                               resize::ResizePath path) {
  if (source.Empty()) {
    Log::Error("ImageResize: nothing to resize (empty image)");
    return false;
  }
  if (target.Empty() || target.Format() != source.Format()) {
    Log::Error("ImageResize: refused target (empty or of another pixel format)");
    return false;
  }
  const int width = target.Width();
  const int height = target.Height();
  ResizeJob job{&source, &target, resize::ResizeKernelsFor(path), BuildTaps(source.Height(), height), {}, {}};
  Taps columns = BuildTaps(source.Width(), width);
  job.columnLeft = std::move(columns.low);
  job.columnWeights.resize(columns.weight.size());
  for (std::size_t i = 0; i < columns.weight.size(); ++i) {
    // The left neighbour's weight takes the low half and the right one's the high half, ready for
    // a 16-bit multiply-add: weight 64 gives 192 | 64 << 16.
    job.columnWeights[i] = (256 - columns.weight[i]) | columns.weight[i] << 16;
  }

  unsigned threads = threadCount != 0 ? threadCount : std::thread::hardware_concurrency();
  // hardware_concurrency may return 0, which the lower bound turns into 1.
  threads = std::clamp(threads, 1u, static_cast<unsigned>(height));
  auto bandStart = [&](unsigned band) {
    // Height 10 in 4 bands gives the bounds 0, 2, 5, 7, 10: each band ends where the next begins,
    // so no row is missed or done twice.
    return static_cast<int>(static_cast<std::uint64_t>(height) * band / threads);
  };
  if (threads == 1) {
    ResizeRows(job, 0, height);
    return true;
  }

  std::vector<std::thread> workers;
  std::vector<unsigned> leftOver;  // bands whose thread could not start
  workers.reserve(threads);
  for (unsigned band = 0; band < threads; ++band) {
    const int first = bandStart(band);
    const int end = bandStart(band + 1);
    try {
      workers.emplace_back([&job, first, end] { ResizeRows(job, first, end); });
    } catch (const std::system_error& error) {
      // Not flow control: the platform refused a thread; the caller does this band itself.
      Log::Warning(std::string("ImageResize: worker thread not started: ") + error.what());
      leftOver.push_back(band);
    }
  }
  // Done before the joins, so the calling thread works while the others run; the joins then keep
  // job alive until the last thread has finished with it.
  for (unsigned band : leftOver) ResizeRows(job, bandStart(band), bandStart(band + 1));
  for (std::thread& worker : workers) worker.join();
  return true;
}

}  // namespace plat
