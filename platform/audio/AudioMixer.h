#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace fb {

// Sums voices into float frames for a device. Knows nothing of devices or threads: the owner
// serialises calls (the SDL backend holds its lock around every call).
class AudioMixer {
 public:
  // channels is 1 or 2.
  AudioMixer(int sampleRate, int channels);

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }

  // A clip at another rate is resampled as it plays (linear interpolation, the same samples
  // AudioClip::Resampled gives), so no converted copy of it is ever kept.
  void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(VoiceId id);
  void StopAll() { voices_.clear(); }
  bool IsPlaying(VoiceId id) const;
  std::size_t VoiceCount() const { return voices_.size(); }

  void SetListenerVolume(float volume) { listenerVolume_ = AudioBackend::ClampVolume(volume); }
  void SetMasterVolume(float volume) { masterVolume_ = AudioBackend::ClampVolume(volume); }
  void SetMuted(bool muted) { muted_ = muted; }

  // Writes `frames` interleaved frames: the sum of all voices times the listener volume, clamped
  // to [-1, 1]. Finished voices are dropped. Muted output is silence, but voices still advance.
  void Mix(float* out, std::size_t frames);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    std::size_t frame;   // next output frame to play
    std::size_t frames;  // the clip's length in output frames
    double step;         // clip frames per output frame
  };
  static float Sample(const Voice& v, std::size_t channel);

  int sampleRate_;
  int channels_;
  std::vector<Voice> voices_;
  float listenerVolume_ = 1.0f;
  float masterVolume_ = 1.0f;
  bool muted_ = false;
};

}  // namespace fb
