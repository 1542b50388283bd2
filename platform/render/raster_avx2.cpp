// The row kernel compiled for AVX2 (no FMA: the float steps must round as the plain kernel's);
// see raster_simd_body.h. Standard headers come before the target switch, so nothing they
// define is compiled for AVX2 and shared with callers that run on any CPU.

#include <immintrin.h>

#include <cstdint>

#include "platform/render/pixel_ops.h"
#include "platform/render/raster_kernels.h"
#include "platform/runtime/cpu_features.h"

// Vector values only pass between inlined functions of this file; no ABI is crossed.
#pragma GCC diagnostic ignored "-Wpsabi"
#pragma GCC push_options
#pragma GCC target("avx2")

namespace plat::raster {
namespace {
#define RASTER_AVX2 1
#include "platform/render/raster_simd_body.h"
#undef RASTER_AVX2
}  // namespace
}  // namespace plat::raster

#pragma GCC pop_options

namespace plat::raster {

RowKernel Avx2RowKernel() { return CpuHasAvx2() ? &SimdKernel : nullptr; }
LevelRowKernel Avx2LevelRowKernel() { return CpuHasAvx2() ? &SimdLevelKernel : nullptr; }

}  // namespace plat::raster
