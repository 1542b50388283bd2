#pragma once
// Integrated loudness of a clip in LUFS, after ITU-R BS.1770: K-weighting (a high shelf of +4 dB
// above about 1.5 kHz and a high-pass at 38 Hz), mean square over 400 ms blocks overlapping by
// 75 %, the blocks below -70 LUFS and then those 10 LU below the mean left out. A clip shorter
// than one block is measured as one block. Channels are summed with weight 1. Depends on
// AudioClip only.

#include <vector>

#include "platform/audio/audio_clip.h"

namespace plat {

class LoudnessMeter {
 public:
  static constexpr double kSilence = -70.0;  // what silence (or no samples) measures

  static double IntegratedLufs(const AudioClip& clip);
  // Mono samples in -1..1 at `rate`.
  static double IntegratedLufs(const std::vector<float>& samples, int rate);
  // The loudness of each 400 ms block (hop 100 ms), for level-over-time checks.
  static std::vector<double> BlockLoudness(const std::vector<float>& samples, int rate, double blockSeconds = 0.4);
};

}  // namespace plat
