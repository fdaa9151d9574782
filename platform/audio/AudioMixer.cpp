/*
 * Mixes playing voices into a float buffer. Play adds a voice with its length counted in output
 * frames; Mix reads it through Sample, advances it, drops it once finished and then applies the
 * overall volume. A voice's step turns its output position into a clip position.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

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
  const std::size_t inFrames = clip->FrameCount();
  const double step = static_cast<double>(clip->SampleRate()) / sampleRate_;
  std::size_t frames = inFrames;
  if (inFrames > 0 && clip->SampleRate() != sampleRate_) {
    // Rounded as in AudioClip::Resampled so the lengths agree: 3 frames at 24000 played at 48000
    // have step 0.5 and last 6 frames.
    frames = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / step)));
  }
  voices_.push_back(
      {id, std::move(clip), AudioBackend::ClampVolume(volume), loop, 0, frames, step});
}

float AudioMixer::Sample(const Voice& v, std::size_t channel) {
  const std::vector<std::int16_t>& s = v.clip->Samples();
  const auto ch = static_cast<std::size_t>(v.clip->Channels());
  // Equal rates divide to exactly 1.0, so the exact comparison is sound and no interpolation is
  // needed.
  if (v.step == 1.0) return s[v.frame * ch + channel];
  // Rounded to a 16-bit sample as a converted clip would be, so both ways sound the same.
  const std::size_t inFrames = v.clip->FrameCount();
  const double pos = static_cast<double>(v.frame) * v.step;
  const std::size_t i0 = std::min(static_cast<std::size_t>(pos), inFrames - 1);
  const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
  const double frac = std::clamp(pos - static_cast<double>(i0), 0.0, 1.0);
  const double a = s[i0 * ch + channel];
  const double b = s[i1 * ch + channel];
  return static_cast<float>(static_cast<std::int16_t>(std::lround(a + (b - a) * frac)));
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
    const std::size_t clipFrames = v.frames;
    const bool stereo = v.clip->Channels() == 2;
    const float gain = v.volume * kSampleScale;
    // v.frame persists between calls, so the next Mix resumes here. The bound keeps Sample in
    // range and skips empty clips.
    for (std::size_t i = 0; i < frames && v.frame < clipFrames; ++i) {
      float left, right;
      if (stereo) {
        left = Sample(v, 0) * gain;
        right = Sample(v, 1) * gain;
      } else {
        left = right = Sample(v, 0) * gain;
      }
      if (outCh == 2) {
        out[i * 2] += left;
        out[i * 2 + 1] += right;
      } else {
        out[i] += stereo ? 0.5f * (left + right) : left;
      }
      // Wrapping at once means a non-empty loop is never at its end when finished voices are
      // erased below.
      if (++v.frame == clipFrames && v.loop) v.frame = 0;
    }
  }
  // An empty clip (or a one-shot that reached its end) is done; an empty loop must not spin.
  std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.frames; });

  const float master = muted_ ? 0.0f : listenerVolume_ * masterVolume_;
  for (std::size_t i = 0; i < frames * outCh; ++i) {
    // Clamping comes after the master gain, so loud sums can still be scaled into range: two
    // voices at 0.8 make 1.6, and a master of 0.5 brings that to 0.8 undistorted.
    out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  }
}

}  // namespace fb
