/*
 * Turns WAV bytes into 16-bit clips and converts clips between sample rates. LoadWav reads a whole
 * file and hands its bytes to ParseWav, which first walks the chunks, then checks the format, and
 * only after that builds a clip. Rejections go through Fail, which pairs a null clip with a
 * message that starts with the source. Resampled builds a new clip and leaves the one it is called
 * on unchanged.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/Assert.h"

namespace fb {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; building them byte by byte makes host byte order and alignment
// irrelevant. Bytes 0x80 0xBB give 0xBB80, which is 48000. There is no range check, so the caller
// must know that at + 1 is inside the span.
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a signed
// int once shifted by 24.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The array holds four characters and a terminator, and only the four are compared. The caller
// must know that four bytes remain at `at`.
bool IdIs(std::span<const std::uint8_t> b, std::size_t at, const char (&id)[5]) {
  return std::equal(id, id + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

AudioClip::LoadResult Fail(const std::string& source, const std::string& what) {
  return {nullptr, source + ": " + what};
}

}  // namespace

// The fallbacks to 1 keep the divisors in FrameCount and LengthSeconds above zero whatever is
// passed in. The assertions test the arguments, because the members are already corrected by then.
AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {
  FB_ASSERT(sampleRate > 0, "AudioClip needs a positive sample rate");
  FB_ASSERT((channels == 1 || channels == 2), "AudioClip is mono or stereo");
  // Five stereo samples become 5 - 5 % 2 = 4, two whole frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClip::LoadResult AudioClip::LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot open file");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(path, "read error");
  return ParseWav(std::filesystem::path(path).stem().string(), bytes, path);
}

AudioClip::LoadResult AudioClip::ParseWav(std::string name, std::span<const std::uint8_t> bytes,
                                          const std::string& source) {
  // The length test must come first, because IdIs reads without checking.
  if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
    return Fail(source, "not a RIFF/WAVE file");
  }

  struct Format {
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t blockAlign;
    std::uint16_t bits;
    std::uint16_t subTag;
  };
  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;

  // Chunks may come in any order and unknown ones (LIST, fact, cue ...) are skipped. The RIFF size
  // field is ignored: writers often get it wrong, and the chunk walk is bounded by the real size.
  std::size_t at = 12;
  // `at` never passes bytes.size(), so this unsigned subtraction cannot wrap. Eight bytes is a
  // chunk header: a four-byte id and a four-byte size.
  while (bytes.size() - at >= 8) {
    const std::size_t size = ReadU32(bytes, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = bytes.size() - body;
    const bool isFmt = IdIs(bytes, at, "fmt ");
    const bool isData = IdIs(bytes, at, "data");
    // The declared size is compared with what is left, not added to an offset first, so a huge
    // value cannot overflow the test.
    if (size > available) {
      if (isFmt || isData) {
        return Fail(source, std::string("truncated '") + (isFmt ? "fmt " : "data") + "' chunk (" +
                                std::to_string(size) + " bytes declared, " +
                                std::to_string(available) + " present)");
      }
      break;  // a damaged trailing chunk we would skip anyway
    }
    if (isFmt) {
      if (size < 16) return Fail(source, "'fmt ' chunk too short");
      Format f{ReadU16(bytes, body),      ReadU16(bytes, body + 2),  ReadU32(bytes, body + 4),
               ReadU16(bytes, body + 12), ReadU16(bytes, body + 14), 0};
      // The extensible tag moves the real encoding into the first two bytes of the sub-format, at
      // offset 24. A shorter chunk leaves subTag at 0, which the PCM test below refuses.
      if (f.tag == kFormatExtensible && size >= 40) f.subTag = ReadU16(bytes, body + 24);
      format = f;
    } else if (isData) {
      // A view into the caller's bytes, not a copy. If a chunk is repeated, the last one wins.
      data = bytes.subspan(body, size);
    }
    at = body + size;
    // Chunks start on even offsets: a body at 44 with 5 bytes ends at 49, so the next header is at
    // 50.
    if (size % 2 == 1) {
      if (at == bytes.size()) break;  // some writers omit the final pad byte
      ++at;
    }
  }

  if (!format) return Fail(source, "no 'fmt ' chunk");
  if (!data) return Fail(source, "no 'data' chunk");
  const Format& f = *format;
  const bool pcm = f.tag == kFormatPcm || (f.tag == kFormatExtensible && f.subTag == kFormatPcm);
  if (!pcm) return Fail(source, "unsupported encoding " + std::to_string(f.tag) + " (need PCM)");
  if (f.bits != 16) {
    return Fail(source, "unsupported sample size " + std::to_string(f.bits) + " bits (need 16)");
  }
  if (f.channels != 1 && f.channels != 2) {
    return Fail(source, "unsupported channel count " + std::to_string(f.channels));
  }
  if (f.rate < kMinSampleRate || f.rate > kMaxSampleRate) {
    return Fail(source, "unsupported sample rate " + std::to_string(f.rate));
  }
  // Bits and channels are already checked, so only 2 (mono) or 4 (stereo) passes. That also rules
  // out a zero divisor below.
  if (f.blockAlign != f.channels * 2) {
    return Fail(source, "inconsistent block alignment " + std::to_string(f.blockAlign));
  }

  // Division drops a partial last frame: 10 bytes of stereo give 2 frames.
  const std::size_t frames = data->size() / f.blockAlign;
  std::vector<std::int16_t> samples(frames * f.channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(ReadU16(*data, i * 2));
  }
  return {std::make_shared<const AudioClip>(std::move(name), static_cast<int>(f.rate), f.channels,
                                            std::move(samples)),
          {}};
}

AudioClip AudioClip::Resampled(int targetRate) const {
  if (targetRate <= 0 || targetRate == sampleRate_ || samples_.empty()) {
    return *this;
  }
  const std::size_t inFrames = FrameCount();
  const double step = static_cast<double>(sampleRate_) / targetRate;
  // One frame going from 48000 to 8000 would round to zero frames, so at least one is kept.
  const auto outFrames = std::max<std::size_t>(
      1, static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / step)));
  const auto ch = static_cast<std::size_t>(channels_);
  std::vector<std::int16_t> out(outFrames * ch);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * step;
    const std::size_t i0 = std::min(static_cast<std::size_t>(pos), inFrames - 1);
    // The last frame has no successor, so it is blended with itself. Four frames at step 0.5 give
    // eight outputs; the last sits at 3.5 and repeats frame 3.
    const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
    const double frac = std::clamp(pos - static_cast<double>(i0), 0.0, 1.0);
    for (std::size_t c = 0; c < ch; ++c) {
      const double a = samples_[i0 * ch + c];
      const double b = samples_[i1 * ch + c];
      // A blend of two 16-bit values stays between them, so the cast cannot overflow: 100 and 201
      // at 0.5 give 150.5, rounded to 151.
      out[i * ch + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
    }
  }
  return AudioClip(name_, targetRate, channels_, std::move(out));
}

}  // namespace fb
