/*
 * Expands a 64-bit seed into four state words, steps them to produce random bits and maps those
 * bits onto integer ranges.
 */
#include "platform/runtime/random_stream.h"

namespace plat {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must lie between 1 and 63, as shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomStream::Seed(uint64_t seed) {
  // SplitMix advances seed through its reference, so the four words come from successive steps and
  // cannot all be zero, a state Next could not leave.
  for (auto& v : _s) v = SplitMix(seed);
  _draws = 0;
}

uint64_t RandomStream::Next() {
  ++_draws;
  uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span can exceed an int: from INT_MIN to INT_MAX it is 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = Next();
  while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(v % span));
}

}  // namespace plat
