#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace fb {

// Plays through an SDL2 audio device. SDL calls the mixing callback on its own thread; every
// access to the mixer is under one lock, held briefly. Clips play at their own rate, resampled by
// the mixer as they go, so each is kept once, as loaded.
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; null (with the reason in `error`) when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  bool IsPlaying(VoiceId voice) const override;
  void SetListenerVolume(float volume) override;
  void SetMasterVolume(float volume) override;
  float ListenerVolume() const override { return listenerVolume_; }
  void Update(double dtSeconds) override;
  void Suspend(bool suspended) override;
  bool IsSuspended() const override { return suspended_; }

  int DeviceRate() const { return deviceRate_; }
  int DeviceChannels() const { return deviceChannels_; }

 private:
  SdlAudioBackend();
  static void Callback(void* self, std::uint8_t* stream, int length);
  std::uint32_t device_ = 0;
  int deviceRate_ = 0;
  int deviceChannels_ = 0;
  mutable std::mutex mutex_;
  AudioMixer mixer_;  // guarded by mutex_
  VoiceId nextVoice_ = 1;
  float listenerVolume_ = 1.0f;
  bool suspended_ = false;
};

}  // namespace fb
