#pragma once
// The sound-design building blocks of audio_gen: seeded noise of three colours, RBJ biquad
// filters with a swept centre, pitch-swept oscillators with harmonics, envelopes, and the
// loop seam. Mono float buffers in -1..1 at one sample rate. Depends on nothing.

#include <cstdint>
#include <vector>

namespace audiogen {

using Buffer = std::vector<float>;

// xorshift64*: the same seed gives the same sound on every build.
class Noise {
 public:
  explicit Noise(uint64_t seed) : _state(seed * 2685821657736338717ull + 1) {}
  float White();   // uniform in -1..1
  float Pink();    // Paul Kellet's economy filter over White
  float Brown();   // leaky integral of White, kept near -1..1
  double Uniform(double lo, double hi);

 private:
  uint64_t _state;
  float _pink[3] = {0, 0, 0};
  float _brown = 0;
};

enum class FilterType { None, LowPass, HighPass, BandPass };

// One RBJ biquad; SetCoefficients may be called every sample for a sweep.
class Biquad {
 public:
  void Set(FilterType type, double hz, double q, int rate);
  float Process(float x);

 private:
  FilterType _type = FilterType::None;
  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Attack (linear), hold, then an exponential decay with time constant `decay` that reaches
// silence at `length`; a short linear release ends every sound at exactly 0.
struct Envelope {
  double attack = 0.005;
  double hold = 0.0;
  double decay = 0.2;      // seconds to fall by 1/e; 0 = sustain at full level
  double release = 0.02;   // linear fade to 0 over the last `release` seconds of `length`
  double At(double t, double length) const;
};

// Interpolates a curve given as points [t0, v0, t1, v1, ...] over normalised time 0..1,
// exponentially between positive values (pitch and filter sweeps sound even that way).
double Curve(const std::vector<double>& points, double u);

void AddInto(Buffer& into, const Buffer& from, int64_t offset, float gain);
double Rms(const Buffer& samples);
double Peak(const Buffer& samples);
void Scale(Buffer& samples, double gain);

// Makes a loop whose end runs into its start without a click: the last `crossfade` seconds
// are faded into the first ones (equal power) and removed from the end.
Buffer CloseLoop(const Buffer& samples, int rate, double crossfade);

// A fade in and out of `seconds` at both ends (one-shot sounds that must start and end at 0).
void FadeEnds(Buffer& samples, int rate, double seconds);

}  // namespace audiogen
