#pragma once
#include <cstdint>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

namespace fb {

// Plays one clip through the running engine's audio system. A sound belongs to its object: it
// stops when the source is disabled or its object is deactivated or destroyed.
class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;  // 0 to 1, taken when Play starts the clip
  bool loop = false;
  bool playOnAwake = false;  // plays on creation when the source is enabled then

  // Starts the clip from its beginning (a playing one restarts). Refused with a warning while the
  // source is disabled or its object inactive, since nothing would stop it then.
  void Play();
  void Stop();
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  ScriptValue Value() const override { return ScriptValue::Bool(isPlaying()); }

 private:
  void Warn(const std::string& message) const;

  std::uint64_t voice_ = 0;  // the backend's VoiceId; 0 is none
  bool warnedNoAudio_ = false;
};

}  // namespace fb
