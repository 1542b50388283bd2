/*
 * Measures 16-bit samples on a -1..1 scale and rescales them in place by one gain.
 */
#include "tools/voice_gen/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace voicegen {

double Loudness::Rms(std::span<const int16_t> samples) {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (int16_t s : samples) {
    const double v = s / 32768.0;
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double Loudness::Normalise(std::span<int16_t> samples) {
  const double rms = Rms(samples);
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  if (rms <= 0.0 || peak == 0) return 1.0;
  // The smaller gain wins: an RMS of 0.05 asks for 2, but a peak of 16384 (0.5) allows 1.78, so
  // 1.78 is used.
  const double gain = std::min(kTargetRms / rms, kPeakCeiling / (peak / 32768.0));
  for (int16_t& s : samples) {
    const double v = std::round(s * gain);
    s = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
  return gain;
}

}  // namespace voicegen
