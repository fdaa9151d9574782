#pragma once
#include <cstdint>

namespace fb {

// The engine's time state for one run.
struct Clock {
  static constexpr double kFixedStep = 0.02;
  static constexpr double kMaxDelta = 1.0 / 3.0;

  double time = 0;  // game time, advanced by deltaTime
  double unscaledTime = 0;
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;  // deltaTime reads as the fixed step inside physics-step hooks
};

}  // namespace fb
