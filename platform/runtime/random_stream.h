#pragma once
// RandomStream: one seedable random source (xoshiro256** seeded by splitmix64: fast, well
// distributed and identical on every machine). The shared source (random.h) is one of them; a
// component whose draws must not follow the shared source's, or the game's timing, keeps its
// own. Integer ranges exclude their upper bound. Depends on nothing.

#include <cstdint>

namespace plat {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed) { Seed(seed); }

  // Starts the sequence of the seed afresh.
  void Seed(uint64_t seed);
  // The next 64 random bits.
  uint64_t Next();
  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Number of draws made since the last Seed.
  uint64_t DrawCount() const { return _draws; }

 private:
  uint64_t _s[4] = {};
  uint64_t _draws = 0;
};

}  // namespace plat
