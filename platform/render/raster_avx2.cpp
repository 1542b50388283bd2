// The row kernel compiled for AVX2 (no FMA: the float steps must round as the plain kernel's);
// see raster_simd_body.h. Standard headers come before the target switch, so nothing they
// define is compiled for AVX2 and shared with callers that run on any CPU.

#include <immintrin.h>

#include <cstdint>

#include "platform/render/pixel_ops.h"
#include "platform/render/raster_kernels.h"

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

namespace {
bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
}  // namespace

RowKernel Avx2RowKernel() { return HasAvx2() ? &SimdKernel : nullptr; }
LevelRowKernel Avx2LevelRowKernel() { return HasAvx2() ? &SimdLevelKernel : nullptr; }

}  // namespace plat::raster
