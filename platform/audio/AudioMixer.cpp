#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/core/Assert.h"

namespace fb {

namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
}

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 1), channels_(channels == 1 ? 1 : 2) {
  FB_ASSERT(sampleRate > 0, "AudioMixer needs a positive sample rate");
  FB_ASSERT((channels == 1 || channels == 2), "AudioMixer mixes to mono or stereo");
}

void AudioMixer::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip) return;
  if (clip->SampleRate() != sampleRate_) {
    clip = std::make_shared<const AudioClip>(clip->Resampled(sampleRate_));
  }
  voices_.push_back({id, std::move(clip), AudioBackend::ClampVolume(volume), loop, 0});
}

void AudioMixer::Stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  const auto outCh = static_cast<std::size_t>(channels_);
  std::fill(out, out + frames * outCh, 0.0f);

  for (Voice& v : voices_) {
    const std::vector<std::int16_t>& s = v.clip->Samples();
    const std::size_t clipFrames = v.clip->FrameCount();
    const bool stereo = v.clip->Channels() == 2;
    const float gain = v.volume * kSampleScale;
    for (std::size_t i = 0; i < frames && v.frame < clipFrames; ++i) {
      float left, right;
      if (stereo) {
        left = s[v.frame * 2] * gain;
        right = s[v.frame * 2 + 1] * gain;
      } else {
        left = right = s[v.frame] * gain;
      }
      if (outCh == 2) {
        out[i * 2] += left;
        out[i * 2 + 1] += right;
      } else {
        out[i] += stereo ? 0.5f * (left + right) : left;
      }
      if (++v.frame == clipFrames && v.loop) v.frame = 0;
    }
  }
  // An empty clip (or a one-shot that reached its end) is done; an empty loop must not spin.
  std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->FrameCount(); });

  const float master = muted_ ? 0.0f : listenerVolume_ * masterVolume_;
  for (std::size_t i = 0; i < frames * outCh; ++i) {
    out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  }
}

}  // namespace fb
