#pragma once
#include <cstdint>

namespace fb {

// Game-facing time, as components read it.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();  // real time of the run, paused or not
  static float fixedDeltaTime() { return 0.02f; }
  static float timeScale();
  // Takes effect from the next frame's time step.
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

}  // namespace fb
