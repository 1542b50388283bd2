/*
 * Evaluate first brings the time into the key range with Wrapped, then finds the segment around it
 * and blends its two keys with slopes from Slope.
 */
#include "frame/screen/animation_curve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
  // The stable sort keeps keys of equal time in the order given, which decides the value on each
  // side of a jump.
  std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float AnimationCurve::Slope(std::size_t index) const {
  const std::size_t before = index == 0 ? 0 : index - 1;
  const std::size_t after = std::min(index + 1, _keys.size() - 1);
  const float dt = _keys[after].time - _keys[before].time;
  return dt > 0 ? (_keys[after].value - _keys[before].value) / dt : 0.0f;
}

float AnimationCurve::Wrapped(float time) const {
  const float first = _keys.front().time;
  const float last = _keys.back().time;
  const float span = last - first;
  const bool loopBefore = time < first && preWrapMode == CurveWrapMode::Loop;
  const bool loopAfter = time > last && postWrapMode == CurveWrapMode::Loop;
  if ((loopBefore || loopAfter) && span > 0) {
    // With keys from 0 to 1, a looped 1.25 becomes 0.25; -0.25 stays negative after fmod and is
    // raised to 0.75.
    float t = std::fmod(time - first, span);
    if (t < 0) t += span;
    return first + t;
  }
  return std::clamp(time, first, last);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  if (_keys.size() == 1 || !std::isfinite(time)) return _keys.front().value;
  const float t = Wrapped(time);
  std::size_t i = 1;
  while (i < _keys.size() - 1 && _keys[i].time < t) ++i;
  const CurveKey& a = _keys[i - 1];
  const CurveKey& b = _keys[i];
  const float dt = b.time - a.time;
  // Reached when the first two keys share a time and t is that time; it also avoids dividing by
  // zero.
  if (dt <= 0) return b.value;
  const float u = (t - a.time) / dt;
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1;
  const float h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2;
  const float h11 = u3 - u2;
  // Keys (0,0), (0.25,2), (0.5,0) at 0.125: u = 0.5, slopes 8 and 0, so 0.125 * 0.25 * 8 + 0.5 * 2
  // = 1.25.
  return h00 * a.value + h10 * dt * Slope(i - 1) + h01 * b.value + h11 * dt * Slope(i);
}
