#pragma once
// AnimationCurve: a smooth curve through authored keys, for effects that bend or time things.
// Depends on nothing but the standard library.
//
// Between two keys the curve is a cubic Hermite segment whose slopes at each key are the slope
// between its neighbours (one-sided at the ends), so it passes through every key. Outside the
// key range it holds the first or last value (play once, no repetition). No keys: 0.

#include <cstddef>
#include <vector>

struct CurveKey {
  float time = 0;
  float value = 0;
};

enum class CurveWrapMode { Once, Loop };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys);

  const std::vector<CurveKey>& Keys() const { return _keys; }
  float Evaluate(float time) const;

  CurveWrapMode preWrapMode = CurveWrapMode::Once;
  CurveWrapMode postWrapMode = CurveWrapMode::Once;

 private:
  float Slope(std::size_t index) const;
  float Wrapped(float time) const;

  std::vector<CurveKey> _keys;  // sorted by time
};
