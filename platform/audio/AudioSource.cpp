/*
 * Connects a scene component to the audio backend. Play stores the new voice's id in voice_, and
 * Stop and isPlaying act through that id on whichever audio system is current. OnDisable and
 * OnDestroy both end in Stop.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/ComponentRegistry.h"

namespace fb {

// AudioSource.h holds its voice as a plain number so the header needs no backend.
static_assert(std::is_same_v<VoiceId, std::uint64_t>);

FB_COMPONENT(AudioSource) {
  type.Field("clip", &AudioSource::clip);
  type.Field("volume", &AudioSource::volume);
  type.Field("loop", &AudioSource::loop);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Operation("Play", &AudioSource::Play);
  type.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Warn(const std::string& message) const {
  WorldLog(gameObject().world())
      .Write(LogLevel::Warning, "AudioSource on " + gameObject().path() + ": " + message);
}

void AudioSource::Awake() {
  // Creation runs before activation, so "enabled" here is the component's own flag.
  if (playOnAwake && enabled()) Play();
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) {
    // The flag limits this warning to once per source, however often Play is called; the refusals
    // below warn every time.
    if (!warnedNoAudio_) Warn("no audio system is running; nothing plays");
    warnedNoAudio_ = true;
    return;
  }
  if (!enabled() || !gameObject().activeInHierarchy()) {
    Warn("cannot play while the source is disabled or its object inactive");
    return;
  }
  if (!clip) {
    Warn("no clip to play");
    return;
  }
  AudioBackend& backend = audio->backend();
  // The old voice must be stopped before its id is overwritten; afterwards this source could no
  // longer reach it, and a loop would play on.
  backend.Stop(voice_);
  voice_ = backend.Play(clip.asset, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ == kNoVoice) return;
  if (AudioSystem* audio = AudioSystem::Current()) audio->backend().Stop(voice_);
  // Cleared even without an audio system, so a second Stop, as on disable and then destroy,
  // returns early.
  voice_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
  if (voice_ == kNoVoice) return false;
  const AudioSystem* audio = AudioSystem::Current();
  // A voice that ended by itself leaves its id in voice_, so the backend has to be asked.
  return audio && audio->backend().IsPlaying(voice_);
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace fb
