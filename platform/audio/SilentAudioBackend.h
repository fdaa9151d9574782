#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace fb {

// No device. Records every play, and follows each voice on the time given to Update, so headless
// runs and tests see the same "is playing" answers a device would give.
class SilentAudioBackend final : public AudioBackend {
 public:
  struct PlayRecord {
    VoiceId voice;
    std::string clipName;
    float volume;  // as clamped
    bool loop;
    double time;  // backend time (sum of Update steps) when Play was called
  };

  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  bool IsPlaying(VoiceId voice) const override;
  void SetListenerVolume(float volume) override { listenerVolume_ = ClampVolume(volume); }
  float ListenerVolume() const override { return listenerVolume_; }
  void Update(double dtSeconds) override;
  void Suspend(bool suspended) override { suspended_ = suspended; }
  bool IsSuspended() const override { return suspended_; }

  const std::vector<PlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  double Time() const { return time_; }

 private:
  struct Voice {
    double start;
    double length;
    bool loop;
  };
  bool Running(const Voice& v) const;

  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<PlayRecord> plays_;
  VoiceId nextVoice_ = 1;
  double time_ = 0.0;
  float listenerVolume_ = 1.0f;
  bool suspended_ = false;
};

}  // namespace fb
