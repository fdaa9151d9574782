#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace fb {

// Plays through an SDL2 audio device. SDL calls the mixing callback on its own thread; every
// access to the mixer is under one lock, held briefly (clips are converted outside it).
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

  // Converts a clip to the device rate ahead of its first play (Play does it otherwise).
  void Prepare(const std::shared_ptr<const AudioClip>& clip);

  int DeviceRate() const { return deviceRate_; }
  int DeviceChannels() const { return deviceChannels_; }

 private:
  SdlAudioBackend();
  static void Callback(void* self, std::uint8_t* stream, int length);
  std::shared_ptr<const AudioClip> Converted(const std::shared_ptr<const AudioClip>& clip);

  struct CacheEntry {
    std::weak_ptr<const AudioClip> source;  // guards against a new clip at a reused address
    std::shared_ptr<const AudioClip> converted;
  };

  std::uint32_t device_ = 0;
  int deviceRate_ = 0;
  int deviceChannels_ = 0;
  mutable std::mutex mutex_;
  AudioMixer mixer_;  // guarded by mutex_
  std::map<const AudioClip*, CacheEntry> cache_;
  VoiceId nextVoice_ = 1;
  float listenerVolume_ = 1.0f;
  bool suspended_ = false;
};

}  // namespace fb
