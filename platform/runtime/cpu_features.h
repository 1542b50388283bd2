#pragma once
// What the processor can run, for the kernels chosen at run time (the renderer's rows, the
// resize's rows). Depends on nothing.

namespace plat {

// Whether the processor runs AVX2 instructions; asked once.
bool CpuHasAvx2();

}  // namespace plat
