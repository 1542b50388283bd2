// The resize kernels compiled for AVX2; the arithmetic of resize_kernels.h. Standard headers
// come before the target switch, so nothing they define is compiled for AVX2 and shared with
// callers that run on any CPU.

#include <immintrin.h>

#include <cstdint>

#include "platform/image/resize_kernels.h"
#include "platform/runtime/cpu_features.h"

// Vector values only pass between inlined functions of this file; no ABI is crossed.
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC push_options
#pragma GCC target("avx2")

namespace plat::resize {
namespace {

void Avx2MixRows(const std::uint8_t* low, const std::uint8_t* high, std::uint32_t wy, int count,
                 std::int16_t* out) {
  const __m256i wl = _mm256_set1_epi16(static_cast<short>(256 - wy));
  const __m256i wh = _mm256_set1_epi16(static_cast<short>(wy));
  const __m256i two = _mm256_set1_epi16(2);
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low + i)));
    const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(high + i)));
    // The sums stay below 65536, so 16-bit products and sums are exact.
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, wl), _mm256_mullo_epi16(b, wh));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_srli_epi16(_mm256_add_epi16(sum, two), 2));
  }
  const std::uint32_t w = 256 - wy;
  for (; i < count; ++i) out[i] = static_cast<std::int16_t>((low[i] * w + high[i] * wy + 2) >> 2);
}

inline __m128i Load(const std::int16_t* mixed, std::int32_t left) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + left * 4));
}

// Two output pixels (one per lane) as 32-bit channel sums, rounded and shifted.
inline __m256i Pixels(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                      __m256i spread, __m256i half) {
  const __m256i pair = _mm256_inserti128_si256(_mm256_castsi128_si256(Load(mixed, left[0])),
                                               Load(mixed, left[1]), 1);
  const __m256i woven = _mm256_unpacklo_epi16(pair, _mm256_srli_si256(pair, 8));
  const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights));
  const __m256i ww = _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(w), spread);
  return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(woven, ww), half), 14);
}

void Avx2SampleRgba(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                    int count, std::uint8_t* out) {
  const __m256i half = _mm256_set1_epi32(8192);
  const __m256i spread = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
  // After the packs the lanes hold pixels (0 2 4 6) and (1 3 5 7).
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i p01 = Pixels(mixed, left + x, weights + x, spread, half);
    const __m256i p23 = Pixels(mixed, left + x + 2, weights + x + 2, spread, half);
    const __m256i p45 = Pixels(mixed, left + x + 4, weights + x + 4, spread, half);
    const __m256i p67 = Pixels(mixed, left + x + 6, weights + x + 6, spread, half);
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(p01, p23), _mm256_packs_epi32(p45, p67));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * 4), _mm256_permutevar8x32_epi32(bytes, order));
  }
  for (; x < count; ++x) {
    const __m128i woven = _mm_unpacklo_epi16(Load(mixed, left[x]), _mm_srli_si128(Load(mixed, left[x]), 8));
    const __m128i sum = _mm_madd_epi16(woven, _mm_set1_epi32(static_cast<int>(weights[x])));
    const __m128i p = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(8192)), 14);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(p, p), p);
    const int value = _mm_cvtsi128_si32(packed);
    __builtin_memcpy(out + x * 4, &value, 4);
  }
}

// One RGB output pixel as four 32-bit sums (the fourth of no use), rounded and shifted.
inline __m128i RgbPixel(const std::int16_t* mixed, std::int32_t left, std::uint32_t weights, __m128i weave,
                        __m128i half) {
  const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + left * 3));
  const __m128i woven = _mm_shuffle_epi8(pair, weave);
  const __m128i sum = _mm_madd_epi16(woven, _mm_set1_epi32(static_cast<int>(weights)));
  return _mm_srai_epi32(_mm_add_epi32(sum, half), 14);
}

void Avx2SampleRgb(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                   int count, std::uint8_t* out) {
  const __m128i half = _mm_set1_epi32(8192);
  // 16-bit values (a0 b0 a1 b1 a2 b2 a0 b0) of (a0 a1 a2 b0 b1 b2 ..).
  const __m128i weave = _mm_setr_epi8(0, 1, 6, 7, 2, 3, 8, 9, 4, 5, 10, 11, 0, 1, 6, 7);
  // Four pixels' (r g b x) bytes to twelve bytes of r g b.
  const __m128i squeeze = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  // Each store writes 16 bytes for 12: the loop stops where those 4 would pass the row's end.
  for (; x + 6 <= count; x += 4) {
    const __m128i p0 = RgbPixel(mixed, left[x], weights[x], weave, half);
    const __m128i p1 = RgbPixel(mixed, left[x + 1], weights[x + 1], weave, half);
    const __m128i p2 = RgbPixel(mixed, left[x + 2], weights[x + 2], weave, half);
    const __m128i p3 = RgbPixel(mixed, left[x + 3], weights[x + 3], weave, half);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 3), _mm_shuffle_epi8(bytes, squeeze));
  }
  for (; x < count; ++x) {
    const __m128i p = RgbPixel(mixed, left[x], weights[x], weave, half);
    const int value = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(p, p), p));
    __builtin_memcpy(out + x * 3, &value, 3);
  }
}

}  // namespace
}  // namespace plat::resize

#pragma GCC pop_options

namespace plat::resize {

ResizeKernels Avx2ResizeKernels() {
  if (!CpuHasAvx2()) return {};
  return {&Avx2MixRows, &Avx2SampleRgba, &Avx2SampleRgb};
}

}  // namespace plat::resize
