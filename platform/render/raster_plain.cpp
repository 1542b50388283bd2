// The plain C++ row kernel (the reference every vector kernel is tested against) and the
// run-time choice of kernel.

#include <algorithm>

#include "platform/render/pixel_ops.h"
#include "platform/render/raster_kernels.h"

namespace plat::raster {
namespace {

using pixel::Mul255;
using pixel::Premul;

// floor for the small values of texel coordinates, without a library call.
inline int FloorToInt(float f) {
  const int i = static_cast<int>(f);
  return f < static_cast<float>(i) ? i - 1 : i;
}

inline Premul SampleNearest(const SpriteJob& job, float u, float v) {
  const int ix = std::min(static_cast<int>(u), job.width - 1);
  const int iy = std::min(static_cast<int>(v), job.height - 1);
  return pixel::FromPremultiplied(job.texels[iy * job.stride + ix]);
}

// Bilinear between texel centres, clamped to the sprite's own rectangle so that neighbours on
// the sheet never bleed in. Interpolates premultiplied colour so transparent texels add no hue.
inline Premul SampleBilinear(const SpriteJob& job, float u, float v) {
  const float fu = u - 0.5f, fv = v - 0.5f;
  const int iu = FloorToInt(fu), iv = FloorToInt(fv);
  const std::uint32_t wx = static_cast<std::uint32_t>((fu - iu) * 256.0f + 0.5f);
  const std::uint32_t wy = static_cast<std::uint32_t>((fv - iv) * 256.0f + 0.5f);
  const int x0 = std::clamp(iu, 0, job.width - 1);
  const int x1 = std::clamp(iu + 1, 0, job.width - 1);
  const int y0 = std::clamp(iv, 0, job.height - 1);
  const int y1 = std::clamp(iv + 1, 0, job.height - 1);
  const Color32* r0 = job.texels + y0 * job.stride;
  const Color32* r1 = job.texels + y1 * job.stride;
  const Color32 p00 = r0[x0], p10 = r0[x1], p01 = r1[x0], p11 = r1[x1];
  const std::uint32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy);
  const std::uint32_t w01 = (256 - wx) * wy, w11 = wx * wy;
  auto mix = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (a * w00 + b * w10 + c * w01 + d * w11 + 32768u) >> 16;
  };
  return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
          mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
}

inline Premul ApplyTint(Premul s, const SpriteJob& job) {
  const std::uint32_t* t = job.tint;
  if (job.flatTint) {
    const std::uint32_t a = Mul255(s.a, t[3]);
    return {Mul255(t[0], a), Mul255(t[1], a), Mul255(t[2], a), a};
  }
  return {Mul255(Mul255(s.r, t[0]), t[3]), Mul255(Mul255(s.g, t[1]), t[3]),
          Mul255(Mul255(s.b, t[2]), t[3]), Mul255(s.a, t[3])};
}

template <bool kBilinear>
void PlainRow(const SpriteJob& job, float u0, float v0, int lo, int hi, Color32* row) {
  const float rw = static_cast<float>(job.width), rh = static_cast<float>(job.height);
  const float du = job.inv.a, dv = job.inv.c;
  for (int k = lo; k < hi; ++k) {
    const float u = u0 + du * k, v = v0 + dv * k;
    if (!(u >= 0 && u < rw && v >= 0 && v < rh)) continue;
    Premul s = kBilinear ? SampleBilinear(job, u, v) : SampleNearest(job, u, v);
    if (job.tinted) s = ApplyTint(s, job);
    row[k] = pixel::BlendOver(row[k], s);
  }
}

void PlainKernel(const SpriteJob& job, float u0, float v0, int lo, int hi, Color32* row) {
  if (job.bilinear) PlainRow<true>(job, u0, v0, lo, hi, row);
  else PlainRow<false>(job, u0, v0, lo, hi, row);
}

}  // namespace

RowKernel PlainRowKernel() { return &PlainKernel; }

Kernels KernelsFor(PixelPath path) {
  switch (path) {
    case PixelPath::Plain:
      return {PlainRowKernel(), nullptr};
    case PixelPath::Sse2:
      return {Sse2RowKernel(), Sse2LevelRowKernel()};
    case PixelPath::Avx2:
    case PixelPath::Best:
      break;
  }
  if (RowKernel avx2 = Avx2RowKernel()) return {avx2, Avx2LevelRowKernel()};
  return {Sse2RowKernel(), Sse2LevelRowKernel()};
}

}  // namespace plat::raster
