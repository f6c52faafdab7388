#include "engine/core/Random.h"

namespace engine {
namespace {
Random* g_current = nullptr;
Random& DefaultInstance() {
  static Random r(std::random_device{}());
  return r;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely, and the result identical on every platform.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over [0, 2^24] inclusive gives both ends.
  uint64_t x = engine_() % ((1u << 24) + 1);
  float t = static_cast<float>(x) / static_cast<float>(1u << 24);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

Random& Random::Current() { return g_current ? *g_current : DefaultInstance(); }
void Random::SetCurrent(Random* random) { g_current = random; }

}  // namespace engine
