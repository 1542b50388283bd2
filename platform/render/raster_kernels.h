#pragma once
// The per-row pixel kernels of the sprite renderer: one sprite row span sampled, tinted and
// blended into a target row, in a plain C++ version and SSE2 / AVX2 versions. Depends only on
// the colour types and Affine2; the renderer picks a version at run time.
//
// Every version gives the same bytes as the plain one for every input (tests compare them):
// the vector versions repeat its float steps in the same order and its integer rounding.

#include <cstdint>

#include "platform/image/color.h"
#include "platform/render/affine2.h"

namespace plat::raster {

// Which kernels draw: the plain loop, or the vector versions (Best: the widest this CPU runs).
enum class PixelPath { Plain, Sse2, Avx2, Best };

// One sprite as the kernels see it: the premultiplied texels of its rectangle, the map from
// target pixels to rectangle texel coordinates, and the tint.
struct SpriteJob {
  const Color32* texels = nullptr;  // the rectangle's bottom-left texel
  int stride = 0;                   // texels from one texture row to the next
  int width = 0, height = 0;        // the rectangle's size
  Affine2 inv;                      // target pixel -> rectangle texel coordinates
  bool bilinear = false;
  bool tinted = false;
  bool flatTint = false;  // TintMode::Flat
  std::uint32_t tint[4] = {255, 255, 255, 255};
};

// Draws pixels k in [lo, hi) of one target row, where row[k] is the pixel whose centre maps to
// texel coordinates (u0 + inv.a k, v0 + inv.c k). Pixels whose centre falls outside the
// rectangle are left alone.
using RowKernel = void (*)(const SpriteJob& job, float u0, float v0, int lo, int hi, Color32* row);

// The texel columns of a sprite whose rows are level (texel v the same all along a target
// row), per pixel step k of its box: x0 the nearest column (nearest) or the left column
// clamped to the rectangle (bilinear); for bilinear, left the unclamped left column (-1 to
// width - 1) and wx the weight of the right one (0..256). Each table holds 8 entries more than
// the box is wide.
struct ColumnTable {
  const std::int32_t* x0 = nullptr;
  const std::int32_t* left = nullptr;
  const std::uint32_t* wx = nullptr;
};

// Draws pixels k in [lo, hi) of one level row at texel height v0; every one of them must lie
// inside the sprite. The same pixels as RowKernel, found without per-pixel coordinates.
// scratch: room for (rectangle width + 10) x 4 values, the row's texels mixed down once.
using LevelRowKernel = void (*)(const SpriteJob& job, const ColumnTable& columns, float v0,
                                int lo, int hi, Color32* row, std::uint16_t* scratch);

// The kernels of one path; level is null for the plain path, which draws every row the same
// way.
struct Kernels {
  RowKernel row = nullptr;
  LevelRowKernel level = nullptr;
};

RowKernel PlainRowKernel();
RowKernel Sse2RowKernel();
LevelRowKernel Sse2LevelRowKernel();
// Null when this CPU has no AVX2.
RowKernel Avx2RowKernel();
LevelRowKernel Avx2LevelRowKernel();
// The kernels of a path; Best and a path the CPU lacks fall back to the widest available.
Kernels KernelsFor(PixelPath path);

}  // namespace plat::raster
