#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// A seedable random source with the two ranges the game uses.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  uint64_t NextU64() { return engine_(); }

  /// The process-wide source (seeded by --seed).
  static Random& Current();
  static void SetCurrent(Random* random);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
