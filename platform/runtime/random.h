#pragma once
// Random: the shared, seedable random source. Integer ranges exclude their upper bound, float
// ranges include both bounds. Depends on nothing; deterministic for a given seed.

#include <cstdint>

namespace plat {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1].
  static float Value();
  // Number of draws made since the last InitState (tests use it to check what was drawn).
  static uint64_t DrawCount();
};

}  // namespace plat
