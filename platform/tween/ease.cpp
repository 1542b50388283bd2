/*
 * Maps tween progress to eased progress and curve names to curves. Evaluate handles the ends
 * itself and calls the curve helpers only for t strictly between 0 and 1. Parse compares against
 * the strings Name returns, so both share one spelling.
 */
#include "platform/tween/ease.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace plat {
namespace {

// Decaying sine: amplitude halves every 0.1 of progress, period 0.3, starting at 0.
float OutElastic(float t) {
  constexpr float kPeriod = 0.3f;
  constexpr float kShift = kPeriod / 4.0f;  // puts the sine's first crossing of 1 at t = 0
  // At t = 0 the sine is -1, giving 0. At t = 0.15 it is 1 with amplitude 0.354, so the result
  // overshoots to about 1.354.
  const float w = 2.0f * std::numbers::pi_v<float> / kPeriod;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - kShift) * w) + 1.0f;
}

// Four parabolic arcs of shrinking height, touching 1 at their ends.
float OutBounce(float t) {
  constexpr float k = 7.5625f;  // steepness so that the first arc reaches 1 at t = 1 / 2.75
  constexpr float d = 2.75f;
  // Each later arc shifts t to its own lowest point and adds that point's height. For t = 0.5 the
  // second arc gives 0.0156 + 0.75 = 0.7656.
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters: tolower is undefined for negative char values other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Parse searches only this list, so a new curve must be added here as well as in Name and
// Evaluate.
constexpr EaseType kAll[] = {EaseType::Linear, EaseType::EaseInQuad, EaseType::EaseOutQuad,
                             EaseType::EaseOutElastic, EaseType::EaseOutBounce};

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  // Needed for an exact end: the elastic formula alone gives about 1.0005 at t = 1.
  if (t >= 1.0f) return 1.0f;
  switch (type) {
    case EaseType::Linear: return t;
    case EaseType::EaseInQuad: return t * t;
    case EaseType::EaseOutQuad: return t * (2.0f - t);
    case EaseType::EaseOutElastic: return OutElastic(t);
    case EaseType::EaseOutBounce: return OutBounce(t);
  }
  return t;
}

bool Ease::Parse(std::string_view name, EaseType& out) {
  for (EaseType e : kAll)
    if (SameName(name, Name(e))) {
      out = e;
      return true;
    }
  return false;
}

const char* Ease::Name(EaseType type) {
  switch (type) {
    case EaseType::Linear: return "linear";
    case EaseType::EaseInQuad: return "easeInQuad";
    case EaseType::EaseOutQuad: return "easeOutQuad";
    case EaseType::EaseOutElastic: return "easeOutElastic";
    case EaseType::EaseOutBounce: return "easeOutBounce";
  }
  return "linear";
}

}  // namespace plat
