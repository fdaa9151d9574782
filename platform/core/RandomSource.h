#pragma once
#include <cstdint>
#include <random>

namespace fb {

// Seedable generator; a fixed seed makes a headless run repeatable.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x5eed) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  // Uniform over [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform over [min, max].
  float Range(float min, float max);
  uint64_t Next() { return rng_(); }

 private:
  std::mt19937_64 rng_;
};

}  // namespace fb
