// The vector row kernel, written once with GCC vector types and compiled twice: by
// raster_sse2.cpp for the x86-64 baseline and by raster_avx2.cpp under an AVX2 target. Each
// includes it inside its own anonymous namespace, after every standard header, with
// RASTER_AVX2 set to 0 or 1. Depends on raster_kernels.h and pixel_ops.h (included first).
//
// Eight target pixels at a time with AVX2, four with SSE2. Float steps are the plain kernel's, in its order (no fused
// multiply-add), so the same texels are picked; integer steps repeat its exact rounding:
// Mul255 as (t + (t >> 8)) >> 8 with t = a b + 128, bilinear weights in 1/256 steps mixed
// with one final rounding. Blocks over an opaque destination take the vector blend; a block
// with any destination pixel not opaque blends those pixels one by one with BlendOver.

#if RASTER_AVX2
#define RASTER_BYTES 32
#else
#define RASTER_BYTES 16
#endif

// Pixels per block: one native vector of 32-bit lanes.
constexpr int kLanes = RASTER_BYTES / 4;

typedef float F8 __attribute__((vector_size(RASTER_BYTES)));
typedef std::int32_t I8 __attribute__((vector_size(RASTER_BYTES)));
typedef std::uint32_t U8 __attribute__((vector_size(RASTER_BYTES)));
typedef std::uint8_t B8 __attribute__((vector_size(RASTER_BYTES)));
typedef std::uint8_t H8 __attribute__((vector_size(RASTER_BYTES / 2)));
// The channels of half a block's pixels, one 16-bit lane each (r, g, b, a per pixel).
typedef std::uint16_t C8 __attribute__((vector_size(RASTER_BYTES)));

// A block's pixels as channels: [0] the first half of the pixels, [1] the second.
struct Channels {
  C8 half[2];
};

[[gnu::always_inline]] inline unsigned LaneBits(I8 m) {
#if RASTER_AVX2
  return static_cast<unsigned>(_mm256_movemask_ps(reinterpret_cast<__m256>(m)));
#else
  return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#endif
}

[[gnu::always_inline]] inline U8 Gather(const std::uint32_t* base, I8 index) {
#if RASTER_AVX2
  return reinterpret_cast<U8>(_mm256_i32gather_epi32(reinterpret_cast<const int*>(base),
                                                     reinterpret_cast<__m256i>(index), 4));
#else
  return U8{base[index[0]], base[index[1]], base[index[2]], base[index[3]]};
#endif
}

[[gnu::always_inline]] inline C8 Mul255(C8 a, C8 b) {
  const C8 t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}
[[gnu::always_inline]] inline Channels Mul255(const Channels& a, const Channels& b) {
  return {{Mul255(a.half[0], b.half[0]), Mul255(a.half[1], b.half[1])}};
}

[[gnu::always_inline]] inline Channels Unpack(U8 px) {
  const B8 b = reinterpret_cast<B8>(px);
#if RASTER_AVX2
  const H8 lo = __builtin_shufflevector(b, b, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const H8 hi = __builtin_shufflevector(b, b, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                        29, 30, 31);
#else
  const H8 lo = __builtin_shufflevector(b, b, 0, 1, 2, 3, 4, 5, 6, 7);
  const H8 hi = __builtin_shufflevector(b, b, 8, 9, 10, 11, 12, 13, 14, 15);
#endif
  return {{__builtin_convertvector(lo, C8), __builtin_convertvector(hi, C8)}};
}

[[gnu::always_inline]] inline U8 Pack(const Channels& c) {
  const H8 lo = __builtin_convertvector(c.half[0], H8);
  const H8 hi = __builtin_convertvector(c.half[1], H8);
#if RASTER_AVX2
  return reinterpret_cast<U8>(__builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                                      12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                      23, 24, 25, 26, 27, 28, 29, 30, 31));
#else
  return reinterpret_cast<U8>(
      __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
#endif
}

// Each pixel's alpha on its four lanes.
[[gnu::always_inline]] inline C8 Alphas(C8 c) {
#if RASTER_AVX2
  return __builtin_shufflevector(c, c, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
#else
  return __builtin_shufflevector(c, c, 3, 3, 3, 3, 7, 7, 7, 7);
#endif
}
[[gnu::always_inline]] inline Channels Alphas(const Channels& c) {
  return {{Alphas(c.half[0]), Alphas(c.half[1])}};
}

// A per-pixel value below 65536 on the pixel's four lanes.
[[gnu::always_inline]] inline Channels Spread(U8 w) {
  const C8 h = reinterpret_cast<C8>(w);
#if RASTER_AVX2
  return {{__builtin_shufflevector(h, h, 0, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 6, 6, 6, 6),
           __builtin_shufflevector(h, h, 8, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12, 14, 14, 14,
                                   14)}};
#else
  return {{__builtin_shufflevector(h, h, 0, 0, 0, 0, 2, 2, 2, 2),
           __builtin_shufflevector(h, h, 4, 4, 4, 4, 6, 6, 6, 6)}};
#endif
}

[[gnu::always_inline]] inline I8 Clamp(I8 v, int hi) {
  const I8 zero = {};
  const I8 top = zero + hi;
  v = v < zero ? zero : v;
  return v > top ? top : v;
}

// The plain kernel's FloorToInt per lane (lanes hold small finite values).
[[gnu::always_inline]] inline I8 Floor(F8 f) {
  const I8 i = __builtin_convertvector(f, I8);
  return i + (f < __builtin_convertvector(i, F8));
}

// Bilinear mix of four texels with weights wx, wy in 0..256: across first (each sum at most
// 255 * 256), then down. The plain kernel's (sum of a w + 32768) >> 16 over 32 bits equals,
// with each across sum h split as 256 hh + hl, (X + (Y >> 8) + 128) >> 8 for X = hh0 w0 +
// hh1 w1 and Y = hl0 w0 + hl1 w1: every step fits 16 bits.
[[gnu::always_inline]] inline C8 Mix(C8 p00, C8 p10, C8 p01, C8 p11, C8 wx1, C8 wy1) {
  const C8 wx0 = 256 - wx1, wy0 = 256 - wy1;
  const C8 h0 = p00 * wx0 + p10 * wx1;
  const C8 h1 = p01 * wx0 + p11 * wx1;
  const C8 x = (h0 >> 8) * wy0 + (h1 >> 8) * wy1;
  const C8 y = (h0 & 255) * wy0 + (h1 & 255) * wy1;
  return (x + (y >> 8) + 128) >> 8;
}

[[gnu::always_inline]] inline Channels SampleBilinear(const SpriteJob& job, F8 u, F8 v) {
  const F8 fu = u - 0.5f, fv = v - 0.5f;
  const I8 iu = Floor(fu), iv = Floor(fv);
  const U8 wx = reinterpret_cast<U8>(
      __builtin_convertvector((fu - __builtin_convertvector(iu, F8)) * 256.0f + 0.5f, I8));
  const U8 wy = reinterpret_cast<U8>(
      __builtin_convertvector((fv - __builtin_convertvector(iv, F8)) * 256.0f + 0.5f, I8));
  const I8 x0 = Clamp(iu, job.width - 1), x1 = Clamp(iu + 1, job.width - 1);
  const I8 y0 = Clamp(iv, job.height - 1) * job.stride;
  const I8 y1 = Clamp(iv + 1, job.height - 1) * job.stride;
  const auto* tex = reinterpret_cast<const std::uint32_t*>(job.texels);
  const Channels p00 = Unpack(Gather(tex, y0 + x0)), p10 = Unpack(Gather(tex, y0 + x1));
  const Channels p01 = Unpack(Gather(tex, y1 + x0)), p11 = Unpack(Gather(tex, y1 + x1));
  const Channels wxs = Spread(wx), wys = Spread(wy);
  Channels out;
  for (int h = 0; h < 2; ++h) {
    out.half[h] = Mix(p00.half[h], p10.half[h], p01.half[h], p11.half[h], wxs.half[h], wys.half[h]);
  }
  return out;
}

#if RASTER_AVX2
const I8 kLane = {0, 1, 2, 3, 4, 5, 6, 7};
#else
const I8 kLane = {0, 1, 2, 3};
#endif

// The tint as two channel vectors: Multiply is s * tint1 * tint2 (rgb times the tint's rgb,
// then everything by its alpha); Flat is alpha(s * tint1) * tint2 (the tint's rgb over the
// coverage).
struct Tint {
  Channels t1, t2;
};

Tint MakeTint(const SpriteJob& job) {
  Tint t;
  for (int i = 0; i < 2 * kLanes; ++i) {
    const int c = i & 3;
    t.t1.half[0][i] = t.t1.half[1][i] = static_cast<std::uint16_t>(job.tint[c]);
    t.t2.half[0][i] = t.t2.half[1][i] =
        static_cast<std::uint16_t>(c == 3 ? 255 : job.flatTint ? job.tint[c] : job.tint[3]);
  }
  return t;
}

// Tints the samples of one block and blends the lanes in `inside` (lane bits `bits`) into the
// count pixels at dst.
[[gnu::always_inline]] inline void Finish(const SpriteJob& job, const Tint& tint, Channels s,
                                          I8 inside, unsigned bits, int count, std::uint32_t* dst) {
  if (job.tinted) {
    s = job.flatTint ? Mul255(Alphas(Mul255(s, tint.t1)), tint.t2)
                     : Mul255(Mul255(s, tint.t1), tint.t2);
  }
  const U8 src = Pack(s);
  const U8 srcA = src >> 24;
  const unsigned seen = LaneBits(reinterpret_cast<I8>(srcA != 0)) & bits;
  if (seen == 0) return;  // every sample transparent: nothing changes

  U8 d = {};
  if (count == kLanes) __builtin_memcpy(&d, dst, RASTER_BYTES);
  else __builtin_memcpy(&d, dst, static_cast<unsigned>(count) * 4);
  U8 out;
  if ((LaneBits(reinterpret_cast<I8>(srcA == 255)) & bits) == bits) {
    out = inside ? src : d;  // opaque samples replace the destination
  } else if ((LaneBits(reinterpret_cast<I8>((d >> 24) == 255)) & bits) == bits) {
    // Over an opaque destination: c = s + d (255 - sa) / 255; alpha stays 255.
    const Channels dc = Unpack(d);
    Channels o;
    for (int h = 0; h < 2; ++h) o.half[h] = s.half[h] + Mul255(dc.half[h], 255 - Alphas(s.half[h]));
    out = inside ? Pack(o) : d;
  } else {
    out = d;
    for (int l = 0; l < count; ++l) {
      if (!(seen >> l & 1u)) continue;
      const std::uint32_t dl = d[l];
      const Color32 dp{static_cast<std::uint8_t>(dl), static_cast<std::uint8_t>(dl >> 8),
                       static_cast<std::uint8_t>(dl >> 16), static_cast<std::uint8_t>(dl >> 24)};
      const C8& sh = s.half[l / (kLanes / 2)];
      const int at = 4 * (l % (kLanes / 2));
      const pixel::Premul sp{sh[at], sh[at + 1], sh[at + 2], sh[at + 3]};
      const Color32 res = pixel::BlendOver(dp, sp);
      out[l] = res.r | res.g << 8 | res.b << 16 | static_cast<std::uint32_t>(res.a) << 24;
    }
  }
  if (count == kLanes) __builtin_memcpy(dst, &out, RASTER_BYTES);
  else __builtin_memcpy(dst, &out, static_cast<unsigned>(count) * 4);
}

template <bool kBilinear>
void SimdRow(const SpriteJob& job, float u0, float v0, int lo, int hi, Color32* row) {
  const float rw = static_cast<float>(job.width), rh = static_cast<float>(job.height);
  const float du = job.inv.a, dv = job.inv.c;
  const auto* tex = reinterpret_cast<const std::uint32_t*>(job.texels);
  const Tint tint = MakeTint(job);
  auto* dst = reinterpret_cast<std::uint32_t*>(row);
  for (int k = lo; k < hi; k += kLanes) {
    const I8 kv = k + kLane;
    const F8 kf = __builtin_convertvector(kv, F8);
    const F8 u = u0 + du * kf;
    const F8 v = v0 + dv * kf;
    const I8 inside = (u >= 0.0f) & (u < rw) & (v >= 0.0f) & (v < rh) & (kv < hi);
    const unsigned bits = LaneBits(inside);
    if (bits == 0) continue;
    // Lanes outside sample texel coordinate (0, 0) and are not written.
    const F8 zero = {};
    const F8 us = inside ? u : zero, vs = inside ? v : zero;
    Channels s;
    if constexpr (kBilinear) {
      s = SampleBilinear(job, us, vs);
    } else {
      const I8 ix = Clamp(__builtin_convertvector(us, I8), job.width - 1);
      const I8 iy = Clamp(__builtin_convertvector(vs, I8), job.height - 1);
      s = Unpack(Gather(tex, iy * job.stride + ix));
    }
    Finish(job, tint, s, inside, bits, hi - k < kLanes ? hi - k : kLanes, dst + k);
  }
}

void SimdKernel(const SpriteJob& job, float u0, float v0, int lo, int hi, Color32* row) {
  if (job.bilinear) SimdRow<true>(job, u0, v0, lo, hi, row);
  else SimdRow<false>(job, u0, v0, lo, hi, row);
}

// The texels of a level bilinear row mixed down once: v[(c - c0) * 4 + channel] = p(r0, c)
// (256 - wy) + p(r1, c) wy for the columns c in [c0, c1], each clamped to the rectangle (at
// most 255 * 256, so 16 bits).
[[gnu::always_inline]] inline void MixDown(const std::uint32_t* r0, const std::uint32_t* r1,
                                           std::uint32_t wy, int c0, int c1, int width,
                                           std::uint16_t* v) {
  constexpr int kTexels = RASTER_BYTES / 8;  // texels per half vector
  const C8 w1 = C8{} + static_cast<std::uint16_t>(wy), w0 = 256 - w1;
  int c = c0;
  const auto one = [&](int col) {
    const int at = col < 0 ? 0 : col > width - 1 ? width - 1 : col;
    const std::uint32_t a = r0[at], b = r1[at];
    for (int ch = 0; ch < 4; ++ch) {
      v[(col - c0) * 4 + ch] = static_cast<std::uint16_t>(((a >> (8 * ch)) & 255) * (256 - wy) +
                                                          ((b >> (8 * ch)) & 255) * wy);
    }
  };
  for (; c <= c1 && c < 0; ++c) one(c);
  for (; c + kTexels - 1 <= c1 && c + kTexels - 1 <= width - 1; c += kTexels) {
    H8 a, b;
    __builtin_memcpy(&a, r0 + c, sizeof(H8));
    __builtin_memcpy(&b, r1 + c, sizeof(H8));
    const C8 m = __builtin_convertvector(a, C8) * w0 + __builtin_convertvector(b, C8) * w1;
    __builtin_memcpy(v + (c - c0) * 4, &m, sizeof(C8));
  }
  for (; c <= c1; ++c) one(c);
}

// Across one pixel's pair of mixed-down columns (the 8 values at pair): weights 256 - w and w,
// then the plain kernel's rounding, split as in Mix: per channel (X + (Y >> 8) + 128) >> 8.
[[gnu::always_inline]] inline std::uint32_t PairWeights(std::uint32_t w) { return (256 - w) | w << 16; }

#if RASTER_AVX2
[[gnu::always_inline]] inline __m256i Across2(const std::uint16_t* p0, const std::uint16_t* p1,
                                              std::uint32_t w0, std::uint32_t w1) {
  __m256i pr = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p1)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(p0)));
  pr = _mm256_unpacklo_epi16(pr, _mm256_srli_si256(pr, 8));  // r r g g b b a a per pixel
  const __m256i wv = _mm256_set_m128i(_mm_set1_epi32(static_cast<int>(PairWeights(w1))),
                                      _mm_set1_epi32(static_cast<int>(PairWeights(w0))));
  const __m256i x = _mm256_madd_epi16(_mm256_srli_epi16(pr, 8), wv);
  const __m256i y = _mm256_madd_epi16(_mm256_and_si256(pr, _mm256_set1_epi16(255)), wv);
  return _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, _mm256_srli_epi32(y, 8)),
                                            _mm256_set1_epi32(128)), 8);
}
#else
[[gnu::always_inline]] inline __m128i Across1(const std::uint16_t* p, std::uint32_t w) {
  __m128i pr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  pr = _mm_unpacklo_epi16(pr, _mm_srli_si128(pr, 8));
  const __m128i wv = _mm_set1_epi32(static_cast<int>(PairWeights(w)));
  const __m128i x = _mm_madd_epi16(_mm_srli_epi16(pr, 8), wv);
  const __m128i y = _mm_madd_epi16(_mm_and_si128(pr, _mm_set1_epi16(255)), wv);
  return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_srli_epi32(y, 8)), _mm_set1_epi32(128)), 8);
}
#endif

// A level row: every pixel of [lo, hi) is inside the sprite, its texel columns come from the
// table and its texel rows (and bilinear weight) are the row's own.
template <bool kBilinear>
void SimdLevelRow(const SpriteJob& job, const ColumnTable& cols, float v0, int lo, int hi,
                  Color32* row, std::uint16_t* scratch) {
  const auto* tex = reinterpret_cast<const std::uint32_t*>(job.texels);
  const Tint tint = MakeTint(job);
  auto* dst = reinterpret_cast<std::uint32_t*>(row);
  if constexpr (kBilinear) {
    const float fv = v0 - 0.5f;
    int iv = static_cast<int>(fv);
    if (fv < static_cast<float>(iv)) --iv;
    const std::uint32_t wy = static_cast<std::uint32_t>((fv - iv) * 256.0f + 0.5f);
    const int y0 = iv < 0 ? 0 : iv > job.height - 1 ? job.height - 1 : iv;
    const int y1 = iv + 1 < 0 ? 0 : iv + 1 > job.height - 1 ? job.height - 1 : iv + 1;
    // The pairs (left, left + 1) of the row's pixels lie between the table's two ends.
    const int la = cols.left[lo], lb = cols.left[hi - 1];
    const int c0 = la < lb ? la : lb, c1 = (la < lb ? lb : la) + 1;
    MixDown(tex + y0 * job.stride, tex + y1 * job.stride, wy, c0, c1, job.width, scratch);
    for (int k = lo; k < hi; k += kLanes) {
      const int count = hi - k < kLanes ? hi - k : kLanes;
      const I8 inside = k + kLane < hi;
      const std::int32_t* left = cols.left + k;
      const std::uint32_t* wx = cols.wx + k;
      // Lanes past the end repeat the first pixel and are not written.
      const auto pair = [&](int l) { return scratch + ((l < count ? left[l] : left[0]) - c0) * 4; };
      const auto weight = [&](int l) { return l < count ? wx[l] : wx[0]; };
      Channels s;
#if RASTER_AVX2
      __m256i r[4];
      for (int q = 0; q < 4; ++q) r[q] = Across2(pair(2 * q), pair(2 * q + 1), weight(2 * q), weight(2 * q + 1));
      s.half[0] = reinterpret_cast<C8>(_mm256_permute4x64_epi64(_mm256_packs_epi32(r[0], r[1]), 0xD8));
      s.half[1] = reinterpret_cast<C8>(_mm256_permute4x64_epi64(_mm256_packs_epi32(r[2], r[3]), 0xD8));
#else
      __m128i r[4];
      for (int q = 0; q < 4; ++q) r[q] = Across1(pair(q), weight(q));
      s.half[0] = reinterpret_cast<C8>(_mm_packs_epi32(r[0], r[1]));
      s.half[1] = reinterpret_cast<C8>(_mm_packs_epi32(r[2], r[3]));
#endif
      Finish(job, tint, s, inside, LaneBits(inside), count, dst + k);
    }
  } else {
    const int iy = static_cast<int>(v0);
    const std::uint32_t* r0 = tex + (iy < job.height - 1 ? iy : job.height - 1) * job.stride;
    for (int k = lo; k < hi; k += kLanes) {
      const int count = hi - k < kLanes ? hi - k : kLanes;
      const I8 inside = k + kLane < hi;
      I8 x0;
      __builtin_memcpy(&x0, cols.x0 + k, RASTER_BYTES);  // the tables have kLanes spare entries
      x0 = inside ? x0 : I8{};
      Finish(job, tint, Unpack(Gather(r0, x0)), inside, LaneBits(inside), count, dst + k);
    }
  }
}

void SimdLevelKernel(const SpriteJob& job, const ColumnTable& cols, float v0, int lo, int hi,
                     Color32* row, std::uint16_t* scratch) {
  if (job.bilinear) SimdLevelRow<true>(job, cols, v0, lo, hi, row, scratch);
  else SimdLevelRow<false>(job, cols, v0, lo, hi, row, scratch);
}

#undef RASTER_BYTES
