#pragma once
// Loudness: the gain step that brings every spoken line to the same loudness, so the guide
// sounds alike in every language and beside the game's effects. Depends on nothing.
//
// The line's RMS is raised or lowered to kTargetRms, unless that would push its peak above
// kPeakCeiling, in which case the peak decides. A silent line is left as it is.

#include <cstdint>
#include <span>

namespace voicegen {

class Loudness {
 public:
  static constexpr double kTargetRms = 0.1;     // -20 dBFS
  static constexpr double kPeakCeiling = 0.89;  // -1 dBFS

  // RMS of the samples on the -1..1 scale; 0 for none.
  static double Rms(std::span<const int16_t> samples);
  // Applies the gain in place and returns it.
  static double Normalise(std::span<int16_t> samples);
};

}  // namespace voicegen
