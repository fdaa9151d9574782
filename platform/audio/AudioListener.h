#pragma once

namespace fb {

// The global listener volume over every sound, 0 to 1, held by the running engine's audio system,
// so it outlives scenes. Without an audio system setting it is refused with a warning and it
// reads 1.
class AudioListener {
 public:
  static void SetVolume(float volume);  // clamped to [0, 1]; NaN counts as 0
  static float volume();
};

}  // namespace fb
