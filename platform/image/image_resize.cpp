#include "platform/image/image_resize.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/runtime/log.h"

namespace plat {
namespace {

// Where one output coordinate samples the source along one axis.
struct Tap {
  int low = 0;
  int high = 0;
  float weight = 0.0f;  // share of `high`
};

std::vector<Tap> BuildTaps(int sourceSize, int targetSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(targetSize));
  const double scale = static_cast<double>(sourceSize) / targetSize;
  for (int i = 0; i < targetSize; ++i) {
    double at = (i + 0.5) * scale - 0.5;
    at = std::clamp(at, 0.0, static_cast<double>(sourceSize - 1));
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.low = static_cast<int>(at);
    tap.high = std::min(tap.low + 1, sourceSize - 1);
    tap.weight = static_cast<float>(at - tap.low);
  }
  return taps;
}

struct ResizeJob {
  const Image* source = nullptr;
  Image* target = nullptr;
  std::vector<Tap> columns;
  std::vector<Tap> rows;
};

template <int Channels>
void ResizeRowsOf(const ResizeJob& job, int firstRow, int endRow) {
  const Image& source = *job.source;
  Image& target = *job.target;
  for (int y = firstRow; y < endRow; ++y) {
    const Tap& row = job.rows[static_cast<std::size_t>(y)];
    const std::uint8_t* low = source.Row(row.low);
    const std::uint8_t* high = source.Row(row.high);
    std::uint8_t* out = target.Row(y);
    for (const Tap& column : job.columns) {
      const std::size_t left = static_cast<std::size_t>(column.low) * Channels;
      const std::size_t right = static_cast<std::size_t>(column.high) * Channels;
      for (int c = 0; c < Channels; ++c) {
        const float bottom = low[left + c] + (low[right + c] - low[left + c]) * column.weight;
        const float top = high[left + c] + (high[right + c] - high[left + c]) * column.weight;
        const float value = bottom + (top - bottom) * row.weight;
        // A blend of bytes stays within 0..255 (give or take rounding), so adding a half and
        // truncating rounds to the nearest byte.
        *out++ = static_cast<std::uint8_t>(std::min(static_cast<int>(value + 0.5f), 255));
      }
    }
  }
}

void ResizeRows(const ResizeJob& job, int firstRow, int endRow) {
  if (job.source->Channels() == 4) {
    ResizeRowsOf<4>(job, firstRow, endRow);
  } else {
    ResizeRowsOf<3>(job, firstRow, endRow);
  }
}

}  // namespace

Image ImageResize::Bilinear(const Image& source, int width, int height, unsigned threadCount) {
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
  ResizeJob job{&source, &target, BuildTaps(source.Width(), width),
                BuildTaps(source.Height(), height)};

  unsigned threads = threadCount != 0 ? threadCount : std::thread::hardware_concurrency();
  threads = std::clamp(threads, 1u, static_cast<unsigned>(height));
  auto bandStart = [&](unsigned band) {
    return static_cast<int>(static_cast<std::uint64_t>(height) * band / threads);
  };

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
  for (unsigned band : leftOver) ResizeRows(job, bandStart(band), bandStart(band + 1));
  for (std::thread& worker : workers) worker.join();
  return target;
}

}  // namespace plat
