// The resize kernels for the x86-64 baseline (SSE2); the arithmetic of resize_kernels.h.

#include <emmintrin.h>

#include <cstdint>

#include "platform/image/resize_kernels.h"

namespace plat::resize {
namespace {

void Sse2MixRows(const std::uint8_t* low, const std::uint8_t* high, std::uint32_t wy, int count,
                 std::int16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wl = _mm_set1_epi16(static_cast<short>(256 - wy));
  const __m128i wh = _mm_set1_epi16(static_cast<short>(wy));
  const __m128i two = _mm_set1_epi16(2);
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(high + i));
    // The sums stay below 65536, so 16-bit products and sums are exact.
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wl),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wh));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wl),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wh));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_srli_epi16(_mm_add_epi16(lo, two), 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_srli_epi16(_mm_add_epi16(hi, two), 2));
  }
  const std::uint32_t w = 256 - wy;
  for (; i < count; ++i) out[i] = static_cast<std::int16_t>((low[i] * w + high[i] * wy + 2) >> 2);
}

// One output pixel's four channels as 32-bit sums, before the rounding shift.
inline __m128i Pixel(const std::int16_t* mixed, std::int32_t left, std::uint32_t weights) {
  const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + left * 4));
  // (a0 b0 a1 b1 a2 b2 a3 b3): each channel beside its right neighbour's.
  const __m128i woven = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
  return _mm_madd_epi16(woven, _mm_set1_epi32(static_cast<int>(weights)));
}

void Sse2SampleRgba(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                    int count, std::uint8_t* out) {
  const __m128i half = _mm_set1_epi32(8192);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i p0 = _mm_srai_epi32(_mm_add_epi32(Pixel(mixed, left[x], weights[x]), half), 14);
    const __m128i p1 = _mm_srai_epi32(_mm_add_epi32(Pixel(mixed, left[x + 1], weights[x + 1]), half), 14);
    const __m128i p2 = _mm_srai_epi32(_mm_add_epi32(Pixel(mixed, left[x + 2], weights[x + 2]), half), 14);
    const __m128i p3 = _mm_srai_epi32(_mm_add_epi32(Pixel(mixed, left[x + 3], weights[x + 3]), half), 14);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), bytes);
  }
  for (; x < count; ++x) {
    const __m128i p = _mm_srai_epi32(_mm_add_epi32(Pixel(mixed, left[x], weights[x]), half), 14);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(p, p), p);
    const int value = _mm_cvtsi128_si32(packed);
    __builtin_memcpy(out + x * 4, &value, 4);
  }
}

}  // namespace

// RGB pixels do not line up with SSE2's shuffles; the plain loop samples them.
ResizeKernels Sse2ResizeKernels() { return {&Sse2MixRows, &Sse2SampleRgba, PlainResizeKernels().sampleRgb}; }

}  // namespace plat::resize
