/*
 * Simulates playback on a clock that only Update advances. Play logs the request and stores the
 * voice's start and length; whether it still runs is worked out from those.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <cmath>
#include <iterator>

namespace fb {

VoiceId SilentAudioBackend::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  const VoiceId id = nextVoice_++;
  const float clamped = ClampVolume(volume);
  plays_.push_back({id, clip->Name(), clamped, loop, time_});
  voices_[id] = {time_, clip->LengthSeconds(), loop};
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  voices_.erase(voice);
}

void SilentAudioBackend::StopAll() {
  voices_.clear();
}

bool SilentAudioBackend::Running(const Voice& v) const {
  // An empty clip never sounds, looping or not, as on a device.
  if (v.length <= 0.0) return false;
  // A 2 second one-shot started at 1.0 runs while time_ is below 3.0 and has ended at exactly 3.0.
  return v.loop || time_ - v.start < v.length;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Running(it->second);
}

void SilentAudioBackend::Update(double dtSeconds) {
  // A negative, NaN or infinite step is ignored; a NaN in time_ would make every one-shot look
  // finished from then on.
  if (dtSeconds > 0.0 && std::isfinite(dtSeconds)) time_ += dtSeconds;
  std::erase_if(voices_, [this](const auto& entry) { return !Running(entry.second); });
}

}  // namespace fb
