/*
 * Makes and shapes sound as plain float sample buffers. Noise and Biquad carry state from one
 * sample to the next, so their calls must run in sample order, while Envelope and Curve depend
 * only on their fields and arguments. The buffer functions mix, measure, scale and fade finished
 * sounds.
 */
#include "tools/audio_gen/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

float Noise::White() {
  _state ^= _state >> 12;
  _state ^= _state << 25;
  _state ^= _state >> 27;
  const uint64_t r = _state * 2685821657736338717ull;
  // The top 53 bits divided by 2^52 give 0 to 2, shifted down to -1 to 1.
  return static_cast<float>(static_cast<double>(r >> 11) / 4503599627370496.0 - 1.0);
}

float Noise::Pink() {
  const float w = White();
  _pink[0] = 0.99765f * _pink[0] + w * 0.0990460f;
  _pink[1] = 0.96300f * _pink[1] + w * 0.2965164f;
  _pink[2] = 0.57000f * _pink[2] + w * 1.0526913f;
  return (_pink[0] + _pink[1] + _pink[2] + w * 0.1848f) * 0.25f;
}

float Noise::Brown() {
  _brown = 0.996f * _brown + 0.06f * White();
  // Only the returned value is clamped; _brown itself runs on unclamped.
  return std::clamp(_brown * 3.0f, -1.0f, 1.0f);
}

double Noise::Uniform(double lo, double hi) { return lo + (hi - lo) * (White() * 0.5 + 0.5); }

void Biquad::Set(FilterType type, double hz, double q, int rate) {
  // The sample history is left as it is, so a sweep can call this between samples without
  // restarting the filter.
  _type = type;
  if (type == FilterType::None) return;
  // Keeps the centre under half the sample rate: at 32000 Hz the top is 14400.
  hz = std::clamp(hz, 10.0, rate * 0.45);
  q = std::max(q, 0.05);
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case FilterType::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
    case FilterType::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
    case FilterType::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    case FilterType::None: break;
  }
  const double a0 = 1 + alpha;
  _b0 = b0 / a0;
  _b1 = b1 / a0;
  _b2 = b2 / a0;
  _a1 = -2 * c / a0;
  _a2 = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
  if (_type == FilterType::None) return x;
  const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
  _x2 = _x1;
  _x1 = x;
  _y2 = _y1;
  _y1 = y;
  return static_cast<float>(y);
}

// With the default fields and length 1, t = 0.205 is one decay time past the attack and gives 1/e,
// about 0.37; at t = 0.99 the release halves whatever the decay left.
double Envelope::At(double t, double length) const {
  if (t < 0 || t >= length) return 0.0;
  double level = 1.0;
  if (attack > 0 && t < attack) {
    level = t / attack;
  } else if (decay > 0 && t > attack + hold) {
    level = std::exp(-(t - attack - hold) / decay);
  }
  if (release > 0 && t > length - release) level *= (length - t) / release;
  return level;
}

double Curve(const std::vector<double>& points, double u) {
  if (points.size() < 2) return 0.0;
  if (points.size() < 4 || u <= points[0]) return points[1];
  for (size_t i = 2; i + 1 < points.size(); i += 2) {
    if (u <= points[i]) {
      const double t0 = points[i - 2], v0 = points[i - 1], t1 = points[i], v1 = points[i + 1];
      const double f = t1 > t0 ? (u - t0) / (t1 - t0) : 1.0;
      // Equal steps in u become equal ratios: from 100 to 400 the middle is 200, where the linear
      // branch would give 250.
      if (v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, f);
      return v0 + (v1 - v0) * f;
    }
  }
  return points[points.size() - 1];
}

void AddInto(Buffer& into, const Buffer& from, int64_t offset, float gain) {
  if (offset < 0) return;
  const auto start = static_cast<size_t>(offset);
  // Grows the target with silence when the sound runs past its end, and never shortens it.
  if (into.size() < start + from.size()) into.resize(start + from.size(), 0.0f);
  for (size_t i = 0; i < from.size(); ++i) into[start + i] += from[i] * gain;
}

double Rms(const Buffer& samples) {
  if (samples.empty()) return 0.0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

double Peak(const Buffer& samples) {
  double peak = 0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

void Scale(Buffer& samples, double gain) {
  for (float& s : samples) s = static_cast<float>(s * gain);
}

// At rate 32000 with a 1 s crossfade, 96000 samples become 64000. The loop's last sample is number
// 63999 and its first is nearly all number 64000, the one that followed it, which hides the seam.
Buffer CloseLoop(const Buffer& samples, int rate, double crossfade) {
  const auto fade = static_cast<size_t>(crossfade * rate);
  if (fade == 0 || samples.size() <= 2 * fade) return samples;
  Buffer loop(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(fade));
  const size_t tail = samples.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    const double f = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
    const double in = std::sin(f * std::numbers::pi / 2);
    const double out = std::cos(f * std::numbers::pi / 2);
    loop[i] = static_cast<float>(samples[i] * in + samples[tail + i] * out);
  }
  return loop;
}

void FadeEnds(Buffer& samples, int rate, double seconds) {
  // At most half the samples, so the two fades cannot overlap in a short sound.
  const size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < n; ++i) {
    const auto g = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
}

}  // namespace audiogen
