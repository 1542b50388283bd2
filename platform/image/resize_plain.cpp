// The plain C++ resize kernels (the reference every vector kernel is tested against) and the
// run-time choice of kernels.

#include "platform/image/resize_kernels.h"

namespace plat::resize {

namespace {

// Keeps six fraction bits: with low 100, high 200 and wy 64 the sum 100 * 192 + 200 * 64 is 32000,
// and (32000 + 2) >> 2 stores 8000, which is 125 * 64. The largest result, 16320, fits the signed
// 16 bits.
void PlainMixRows(const std::uint8_t* low, const std::uint8_t* high, std::uint32_t wy, int count,
                  std::int16_t* out) {
  const std::uint32_t wl = 256 - wy;
  for (int i = 0; i < count; ++i) {
    out[i] = static_cast<std::int16_t>((low[i] * wl + high[i] * wy + 2) >> 2);
  }
}

void PlainSampleRgba(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                     int count, std::uint8_t* out) {
  PlainSampleRow(mixed, left, weights, count, 4, out);
}

void PlainSampleRgb(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                    int count, std::uint8_t* out) {
  PlainSampleRow(mixed, left, weights, count, 3, out);
}

}  // namespace

void PlainSampleRow(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                    int count, int channels, std::uint8_t* out) {
  for (int x = 0; x < count; ++x) {
    // left counts pixels, so it is scaled by channels, after widening to pointer size. For the
    // last source pixel, b lands on the repeated pixel of the mixed row.
    const std::int16_t* a = mixed + static_cast<std::ptrdiff_t>(left[x]) * channels;
    const std::int16_t* b = a + channels;
    const std::int32_t wl = static_cast<std::int32_t>(weights[x] & 0xFFFF);
    const std::int32_t wr = static_cast<std::int32_t>(weights[x] >> 16);
    // With a 8000, b 16000 and both weights 128, (3072000 + 8192) >> 14 gives 188: the exact 187.5
    // rounds up.
    for (int c = 0; c < channels; ++c) {
      *out++ = static_cast<std::uint8_t>((a[c] * wl + b[c] * wr + 8192) >> 14);
    }
  }
}

ResizeKernels PlainResizeKernels() { return {&PlainMixRows, &PlainSampleRgba, &PlainSampleRgb}; }

ResizeKernels ResizeKernelsFor(ResizePath path) {
  switch (path) {
    case ResizePath::Plain:
      return PlainResizeKernels();
    case ResizePath::Sse2:
      return Sse2ResizeKernels();
    case ResizePath::Avx2:
    case ResizePath::Best:
      break;
  }
  // Avx2 and Best share this path; a null mix means the CPU has no AVX2.
  const ResizeKernels avx2 = Avx2ResizeKernels();
  if (avx2.mix != nullptr) return avx2;
  return Sse2ResizeKernels();
}

}  // namespace plat::resize
