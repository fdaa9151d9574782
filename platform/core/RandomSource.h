#pragma once
#include <cstdint>
#include <random>

namespace fb {

// Seedable generator; a fixed seed makes a headless run repeatable.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x5eed) : rng_(seed), seed_(seed) {}
  void Seed(uint64_t seed) {
    rng_.seed(seed);
    seed_ = seed;
  }
  // The seed the stream started from, for systems that keep a stream of their own.
  uint64_t seed() const { return seed_; }
  // Uniform over [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform over [min, max].
  float Range(float min, float max);
  uint64_t Next() { return rng_(); }

 private:
  std::mt19937_64 rng_;
  uint64_t seed_;
};

}  // namespace fb
