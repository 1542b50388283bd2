/*
 * Measures loudness by filtering samples through two second-order stages, squaring them, averaging
 * the squares over overlapping blocks and gating the block means twice. The gated figure and the
 * per-block series share the filter and block steps. Values stay mean squares until a comparison
 * or a result needs LUFS, because energies can be averaged and logarithms cannot.
 */
#include "platform/audio/loudness_meter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {
namespace {

struct Stage {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two K-weighting stages designed for `rate` (the published 48 kHz coefficients are these
// designs at 48 kHz).
std::vector<double> KWeightedSquares(const std::vector<float>& samples, int rate) {
  const double pi = std::numbers::pi;
  // High shelf: +4 dB, Q 1/sqrt(2), 1500 Hz.
  double a = std::pow(10.0, 4.0 / 40.0);
  double w = 2 * pi * 1500.0 / rate;
  double alpha = std::sin(w) / (2 * (1 / std::sqrt(2.0)));
  double c = std::cos(w);
  double a0 = (a + 1) - (a - 1) * c + 2 * std::sqrt(a) * alpha;
  Stage shelf{a * ((a + 1) + (a - 1) * c + 2 * std::sqrt(a) * alpha) / a0,
              -2 * a * ((a - 1) + (a + 1) * c) / a0,
              a * ((a + 1) + (a - 1) * c - 2 * std::sqrt(a) * alpha) / a0,
              2 * ((a - 1) - (a + 1) * c) / a0,
              ((a + 1) - (a - 1) * c - 2 * std::sqrt(a) * alpha) / a0};
  // High-pass: Q 0.5, 38 Hz.
  w = 2 * pi * 38.0 / rate;
  alpha = std::sin(w) / (2 * 0.5);
  c = std::cos(w);
  a0 = 1 + alpha;
  Stage pass{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  std::vector<double> squares(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const double y = pass.Process(shelf.Process(samples[i]));
    squares[i] = y * y;
  }
  return squares;
}

// Zero energy has no logarithm, so it maps to a value far below both gates. A mean square of 0.5,
// that of a full-scale sine, gives -0.691 - 3.01, about -3.7.
double ToLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -1e9; }

std::vector<double> BlockMeans(const std::vector<double>& squares, int rate, double blockSeconds) {
  const auto block = std::max<size_t>(1, static_cast<size_t>(blockSeconds * rate));
  // At 48000 Hz and 0.4 s the block is 19200 samples and the hop 4800. The minimum of 1 keeps the
  // loop below moving at tiny rates.
  const auto hop = std::max<size_t>(1, block / 4);
  std::vector<double> means;
  if (squares.empty()) return means;
  if (squares.size() <= block) {
    double sum = 0;
    for (double s : squares) sum += s;
    means.push_back(sum / static_cast<double>(squares.size()));
    return means;
  }
  // Running sums turn each block total into one subtraction, however much the blocks overlap.
  std::vector<double> prefix(squares.size() + 1, 0.0);
  for (size_t i = 0; i < squares.size(); ++i) prefix[i + 1] = prefix[i] + squares[i];
  // Only whole blocks count. With 30000 samples, a block of 19200 and a hop of 4800, blocks start
  // at 0, 4800 and 9600, and the last 1200 samples fall in none.
  for (size_t at = 0; at + block <= squares.size(); at += hop)
    means.push_back((prefix[at + block] - prefix[at]) / static_cast<double>(block));
  return means;
}

}  // namespace

double LoudnessMeter::IntegratedLufs(const std::vector<float>& samples, int rate) {
  if (samples.empty() || rate <= 0) return kSilence;
  const std::vector<double> means = BlockMeans(KWeightedSquares(samples, rate), rate, 0.4);
  auto gatedMean = [&](double threshold) {
    double sum = 0;
    size_t n = 0;
    for (double m : means)
      if (ToLufs(m) > threshold) {
        sum += m;
        ++n;
      }
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gatedMean(kSilence);
  // gatedMean gives 0 only when no block passed, since a block above the gate has positive energy.
  if (absolute <= 0) return kSilence;
  const double relative = gatedMean(ToLufs(absolute) - 10.0);
  return std::max(kSilence, relative > 0 ? ToLufs(relative) : ToLufs(absolute));
}

double LoudnessMeter::IntegratedLufs(const AudioClip& clip) {
  std::vector<float> mono(static_cast<size_t>(clip.FrameCount()), 0.0f);
  for (int64_t i = 0; i < clip.FrameCount(); ++i)
    for (int ch = 0; ch < clip.Channels(); ++ch) mono[static_cast<size_t>(i)] += clip.Sample(i, ch);
  return IntegratedLufs(mono, clip.SampleRate());
}

// No gate applies here, so entry i is the block that starts i hops in, and quiet blocks keep their
// place with kSilence as the floor.
std::vector<double> LoudnessMeter::BlockLoudness(const std::vector<float>& samples, int rate, double blockSeconds) {
  std::vector<double> out;
  if (rate <= 0) return out;
  for (double m : BlockMeans(KWeightedSquares(samples, rate), rate, blockSeconds))
    out.push_back(std::max(kSilence, ToLufs(m)));
  return out;
}

}  // namespace plat
