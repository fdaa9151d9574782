#pragma once

namespace fb {

// Game-facing random draws from the running engine's generator.
struct Random {
  static int Range(int min, int max);
  static float Range(float min, float max);
};

}  // namespace fb
