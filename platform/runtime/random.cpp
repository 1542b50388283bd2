/*
 * Forwards to one process-wide RandomStream, so integer and float draws advance the same sequence
 * and the same count, which start from a fixed seed until InitState is called.
 */
#include "platform/runtime/random.h"

#include "platform/runtime/random_stream.h"

namespace plat {
namespace {

RandomStream& Gen() {
  static RandomStream g(20261226);
  return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }

// An empty range costs no draw, and a rejected value costs a further one, so DrawCount need not
// rise by exactly one per call.
int Random::Range(int minInclusive, int maxExclusive) { return Gen().Range(minInclusive, maxExclusive); }

float Random::Value() {
  // 24 random bits over [0, 2^24], so both ends can come out.
  uint64_t v = Gen().Next() >> 40;
  return static_cast<float>(static_cast<double>(v % ((1u << 24) + 1)) / static_cast<double>(1u << 24));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

uint64_t Random::DrawCount() { return Gen().DrawCount(); }

}  // namespace plat
