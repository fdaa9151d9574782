#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fb {

// A decoded PCM clip: 16-bit samples, mono or stereo, interleaved by frame.
// Clips are shared and immutable once loaded, so voices can hold them while playing.
class AudioClip {
 public:
  struct LoadResult {
    std::shared_ptr<const AudioClip> clip;  // null on failure
    std::string error;                      // names the file and what is wrong with it
    bool Ok() const { return clip != nullptr; }
  };

  // Reads a 16-bit PCM WAV file; the clip is named after the file's stem ("bite.wav" -> "bite").
  static LoadResult LoadWav(const std::string& path);
  // Parses WAV bytes; `source` names them in error messages.
  static LoadResult ParseWav(std::string name, std::span<const std::uint8_t> bytes,
                             const std::string& source);

  // channels is 1 or 2; a trailing partial frame in `samples` is dropped.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double LengthSeconds() const { return static_cast<double>(FrameCount()) / sampleRate_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }  // interleaved

  // The same sound at another rate (linear interpolation), same length in seconds.
  AudioClip Resampled(int targetRate) const;

  // Rates a WAV file may declare; outside this range a file is rejected, since resampling a clip
  // that claims an absurd rate could need an absurd amount of memory.
  static constexpr int kMinSampleRate = 1000;
  static constexpr int kMaxSampleRate = 384000;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

}  // namespace fb
