// The row kernel compiled for the x86-64 baseline (SSE2); see raster_simd_body.h.

#include <emmintrin.h>
#include <immintrin.h>

#include <cstdint>

#include "platform/render/pixel_ops.h"
#include "platform/render/raster_kernels.h"

// Vector values only pass between inlined functions of this file; no ABI is crossed.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace plat::raster {
namespace {
#define RASTER_AVX2 0
#include "platform/render/raster_simd_body.h"
#undef RASTER_AVX2
}  // namespace

RowKernel Sse2RowKernel() { return &SimdKernel; }
LevelRowKernel Sse2LevelRowKernel() { return &SimdLevelKernel; }

}  // namespace plat::raster

