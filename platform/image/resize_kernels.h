#pragma once
// The row kernels of the bilinear resize, in a plain C++ version and SSE2 / AVX2 versions;
// ImageResize picks a version at run time. Depends on nothing but the standard integer types.
//
// The arithmetic is fixed point and the same in every version, so every version gives the
// same bytes as the plain one for every input (tests compare them):
//   1. two source rows mixed with the row weight wy (0..256, the share of the upper row):
//      mixed = (low * (256 - wy) + high * wy + 2) >> 2, 0..16320 per channel;
//   2. each output pixel from two neighbouring mixed pixels with its column weight wx:
//      out = (mixed[left] * (256 - wx) + mixed[left + 1] * wx + 8192) >> 14.
// The weights are the source positions' fractions rounded to 1/256, so a result is within
// one level of the exact blend's rounding.

#include <cstdint>

namespace plat::resize {

// Which kernels resize: the plain loop, or the vector versions (Best: the widest this CPU runs).
enum class ResizePath { Plain, Sse2, Avx2, Best };

// Step 1 over count bytes (any channel layout): out[i] from low[i] and high[i].
using MixRowsKernel = void (*)(const std::uint8_t* low, const std::uint8_t* high, std::uint32_t wy,
                               int count, std::int16_t* out);

// Step 2 for count RGBA (or, for sampleRgb, RGB) output pixels. mixed: a mixed row with one
// pixel more than the source row (its last pixel repeated) and 8 values of room after it;
// left[x]: the left source pixel of output pixel x; weights[x]: (256 - wx) in its low 16 bits
// and wx in its high 16 bits.
using SampleRowKernel = void (*)(const std::int16_t* mixed, const std::int32_t* left,
                                 const std::uint32_t* weights, int count, std::uint8_t* out);

// The kernels of one path.
struct ResizeKernels {
  MixRowsKernel mix = nullptr;
  SampleRowKernel sample = nullptr;     // RGBA
  SampleRowKernel sampleRgb = nullptr;  // RGB
};

// Step 2 for any channel count, the reference of the vector kernels.
void PlainSampleRow(const std::int16_t* mixed, const std::int32_t* left, const std::uint32_t* weights,
                    int count, int channels, std::uint8_t* out);

ResizeKernels PlainResizeKernels();
ResizeKernels Sse2ResizeKernels();
// Empty (null kernels) when this CPU has no AVX2.
ResizeKernels Avx2ResizeKernels();
// The kernels of a path; Best and a path the CPU lacks fall back to the widest available.
ResizeKernels ResizeKernelsFor(ResizePath path);

}  // namespace plat::resize
