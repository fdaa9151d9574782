/*
 * Turns 64-bit generator output into bounded integers and floats; an empty or reversed range
 * returns min without advancing the generator.
 */
#include "platform/core/RandomSource.h"

#include <cstdint>

namespace fb {

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Widening first avoids int overflow: -2000000000 to 2000000000 gives a span of 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw exactly uniform for every span.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = rng_();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float RandomSource::Range(float min, float max) {
  if (max <= min) return min;
  double u = static_cast<double>(rng_() >> 11) / static_cast<double>((1ull << 53) - 1);  // [0, 1]
  float v = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  return v > max ? max : v;
}

}  // namespace fb
