#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace fb {

// Identifies one playback of a clip. Ids are never reused, so a stale id is simply not playing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// Where sound goes: a device in the window build, nowhere (but recorded) headless and in tests.
// All calls come from the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip; volume is clamped to [0, 1]. Returns kNoVoice for a null clip.
  virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;  // unknown or finished voices are ignored
  virtual void StopAll() = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;

  // Global volume over every voice, clamped to [0, 1] (NaN counts as 0).
  virtual void SetListenerVolume(float volume) = 0;
  virtual float ListenerVolume() const = 0;

  // The player's own volume setting, over the game's listener volume; the game never sees it.
  virtual void SetMasterVolume(float volume) { masterVolume_ = ClampVolume(volume); }
  float MasterVolume() const { return masterVolume_; }

  // Called once per frame with the real frame time.
  virtual void Update(double dtSeconds) = 0;

  // While suspended (the window lost focus) everything is muted; voices keep their place in time.
  virtual void Suspend(bool suspended) = 0;
  virtual bool IsSuspended() const = 0;

  // Clamps a volume to [0, 1]; NaN becomes 0 so it can never reach the mixer.
  static float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
  }

 protected:
  float masterVolume_ = 1.0f;
};

}  // namespace fb
