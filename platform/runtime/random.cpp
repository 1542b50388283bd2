#include "platform/runtime/random.h"

namespace plat {
namespace {

// xoshiro256** seeded by splitmix64: fast, well distributed and identical on every machine.
struct Generator {
  uint64_t s[4];
  uint64_t draws = 0;

  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  void Seed(uint64_t seed) {
    for (auto& v : s) v = SplitMix(seed);
    draws = 0;
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    ++draws;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Generator& Gen() {
  static Generator g = [] {
    Generator x{};
    x.Seed(20261226);
    return x;
  }();
  return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = Gen().Next();
  while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

float Random::Value() {
  // 24 random bits over [0, 2^24], so both ends can come out.
  uint64_t v = Gen().Next() >> 40;
  return static_cast<float>(static_cast<double>(v % ((1u << 24) + 1)) / static_cast<double>(1u << 24));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

uint64_t Random::DrawCount() { return Gen().draws; }

}  // namespace plat
