/*
 * Builds WAV files byte by byte and feeds them to AudioClip's parser, then checks the decoded
 * samples or the error text. WavSpec describes a file, MakeWav turns it into bytes through the Put
 * helpers, and Parse hands those to ParseWav under the fixed name t.wav, which the error checks
 * look for. Further tests load from disk, resample clips made directly from samples, and check the
 * sound files that ship with the content.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fb {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is stored as 22
// 56. Shifting the value makes this independent of the host's byte order.
void PutU16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Low half first, which together with PutU16 gives all four bytes in little-endian order.
void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
void PutId(Bytes& b, const char* id) {
  // One byte at a time: GCC 12 misreads a range insert into an empty vector as an overflow.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

// The defaults describe a valid 16-bit mono PCM file, so a test changes only the fields it is
// about. The default samples include both ends of the 16-bit range to catch sign or overflow
// mistakes in decoding.
struct WavSpec {
  unsigned tag = 1;
  unsigned channels = 1;
  std::uint32_t rate = 22050;
  unsigned bits = 16;
  std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
  bool extensible = false;      // WAVE_FORMAT_EXTENSIBLE wrapper around `tag`
  bool junkBeforeData = false;  // an odd-sized LIST chunk (needs a pad byte) before the data
};

// Writes the RIFF header, the fmt chunk, an optional LIST chunk and the data chunk in that order.
// Samples are written as 16 bits whatever the bits field says, so a spec with another size should
// leave them empty.
Bytes MakeWav(const WavSpec& s) {
  Bytes fmt;
  // 0xFFFE marks the extensible form. The real encoding then moves to the start of the subformat
  // field further on.
  PutU16(fmt, s.extensible ? 0xFFFE : s.tag);
  PutU16(fmt, s.channels);
  PutU32(fmt, s.rate);
  // Bytes per second, then bytes per frame. For the defaults these are 22050 * 1 * 16 / 8 = 44100
  // and 1 * 16 / 8 = 2.
  PutU32(fmt, s.rate * s.channels * s.bits / 8);
  PutU16(fmt, s.channels * s.bits / 8);
  PutU16(fmt, s.bits);
  if (s.extensible) {
    // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
    // subformat make 22, for a fmt chunk of 40 bytes instead of 16.
    PutU16(fmt, 22);
    PutU16(fmt, s.bits);
    // Speaker mask: 3 is front left plus front right, 4 is front centre.
    PutU32(fmt, s.channels == 2 ? 3 : 4);
    PutU16(fmt, s.tag);  // first two bytes of the subformat GUID
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
  }
  Bytes b;
  PutId(b, "RIFF");
  PutU32(b, 0);  // patched below
  PutId(b, "WAVE");
  PutId(b, "fmt ");
  PutU32(b, static_cast<std::uint32_t>(fmt.size()));
  b.insert(b.end(), fmt.begin(), fmt.end());
  if (s.junkBeforeData) {
    PutId(b, "LIST");
    // The declared size is 3 although four bytes follow, because RIFF does not count the pad byte.
    // A reader that skips only three lands one byte early and misses the data chunk.
    PutU32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  PutId(b, "data");
  PutU32(b, static_cast<std::uint32_t>(s.samples.size() * 2));
  // The cast keeps the two's complement bits: -1000 becomes 0xFC18 and is stored as 18 FC.
  for (std::int16_t v : s.samples) PutU16(b, static_cast<std::uint16_t>(v));
  // The RIFF size leaves out its own 8-byte header and is known only once everything is written.
  // The default file has 54 bytes, so 46 goes into bytes 4 to 7, low byte first.
  const auto riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 0xFF;
  return b;
}

AudioClip::LoadResult Parse(const Bytes& bytes) {
  return AudioClip::ParseWav("t", bytes, "t.wav");
}

TEST(AudioClipTest, ParsesMonoStereoAndExtensiblePcm) {
  WavSpec mono;
  auto r = Parse(MakeWav(mono));
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.clip->Channels(), 1);
  EXPECT_EQ(r.clip->SampleRate(), 22050);
  EXPECT_EQ(r.clip->Samples(), mono.samples);
  EXPECT_DOUBLE_EQ(r.clip->LengthSeconds(), 5.0 / 22050);

  WavSpec stereo;
  stereo.channels = 2;
  stereo.rate = 44100;
  stereo.samples = {1, -1, 2, -2, 3, -3};
  stereo.extensible = true;
  stereo.junkBeforeData = true;
  r = Parse(MakeWav(stereo));
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.clip->Channels(), 2);
  // A frame holds one sample per channel, so six stereo samples are three frames, and the length
  // is counted in frames.
  EXPECT_EQ(r.clip->FrameCount(), 3u);
  EXPECT_EQ(r.clip->Samples(), stereo.samples);
  EXPECT_DOUBLE_EQ(r.clip->LengthSeconds(), 3.0 / 44100);
}

TEST(AudioClipTest, TruncatedFilesAreErrors) {
  // The default file has a 44-byte header and 10 bytes of samples. Keeping 44 leaves a data chunk
  // that promises 10 bytes and has none, and keeping 51 cuts into the samples.
  const Bytes good = MakeWav({});
  // Cut inside the RIFF header, inside the fmt chunk, after the data header, inside the data.
  for (std::size_t keep : {std::size_t{6}, std::size_t{20}, std::size_t{44}, good.size() - 3}) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    auto r = Parse(cut);
    EXPECT_FALSE(r.Ok()) << "kept " << keep << " bytes";
    EXPECT_NE(r.error.find("t.wav"), std::string::npos) << r.error;
  }
}

TEST(AudioClipTest, UnsupportedFormatsAreNamedInTheError) {
  struct Case {
    const char* what;
    WavSpec format;
    const char* expected;
  };
  // Each case departs from the valid defaults in the property under test. The 8-bit case drops its
  // samples, and three samples make one whole frame for three channels, so a bad data size cannot
  // be the reason for the refusal.
  const std::vector<Case> cases = {
      {"8-bit", {.bits = 8, .samples = {}}, "sample size 8"},
      {"float", {.tag = 3}, "encoding 3"},
      {"extensible float", {.tag = 3, .extensible = true}, "encoding"},
      {"three channels", {.channels = 3, .samples = {1, 2, 3}}, "channel count 3"},
      {"absurd rate", {.rate = 1}, "sample rate 1"},
  };
  for (const Case& c : cases) {
    auto r = Parse(MakeWav(c.format));
    EXPECT_FALSE(r.Ok()) << c.what;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.what << ": " << r.error;
    // A find from position 0 with rfind is a prefix test: the message must begin with the file
    // name, not just contain it.
    EXPECT_EQ(r.error.rfind("t.wav: ", 0), 0u) << r.error;
  }

  Bytes notRiff = MakeWav({});
  notRiff[0] = 'X';
  EXPECT_NE(Parse(notRiff).error.find("not a RIFF/WAVE"), std::string::npos);

  Bytes noData = MakeWav({});
  // Offset 36 is where the data id starts: 12 bytes of RIFF header, 8 of fmt chunk header and 16
  // of fmt body.
  noData[36] = 'x';  // rename the data chunk: it becomes an unknown chunk and is skipped
  EXPECT_NE(Parse(noData).error.find("no 'data'"), std::string::npos);
}

TEST(AudioClipTest, LoadWavNamesTheClipAfterTheFileAndTheFileInErrors) {
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("fb_audioclip_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = (dir / "splash.wav").string();
  const Bytes bytes = MakeWav({});
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadWav opens the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  auto r = AudioClip::LoadWav(path);
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.clip->Name(), "splash");

  const auto missing = (dir / "missing.wav").string();
  r = AudioClip::LoadWav(missing);
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find(missing), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, ResampleKeepsLengthAndInterpolates) {
  // Left and right differ by 100 throughout, so mixing up the channels would show. Doubling the
  // rate turns 4 frames into 8: output frame 1 lies at input position 0.5, giving 500 and 600,
  // while frame 7 lies at 3.5, past the last input frame, and repeats 3000 and 3100.
  AudioClip ramp("ramp", 1000, 2, {0, 100, 1000, 1100, 2000, 2100, 3000, 3100});
  AudioClip up = ramp.Resampled(2000);
  EXPECT_EQ(up.SampleRate(), 2000);
  EXPECT_EQ(up.Channels(), 2);
  ASSERT_EQ(up.FrameCount(), 8u);
  EXPECT_NEAR(up.LengthSeconds(), ramp.LengthSeconds(), 1e-9);
  // Half-way frames sit between their neighbours, channel by channel; the tail holds the last.
  EXPECT_EQ(up.Samples()[2], 500);
  EXPECT_EQ(up.Samples()[3], 600);
  EXPECT_EQ(up.Samples()[4], 1000);
  EXPECT_EQ(up.Samples()[14], 3000);
  EXPECT_EQ(up.Samples()[15], 3100);

  // A constant signal must stay constant under interpolation, so any other value at the end would
  // mean a read beyond the input.
  AudioClip down = AudioClip("d", 44100, 1, std::vector<std::int16_t>(44100, 7)).Resampled(22050);
  EXPECT_EQ(down.FrameCount(), 22050u);
  EXPECT_EQ(down.Samples().back(), 7);
}

TEST(AudioClipTest, ShippedClipsAreShortMonoAndAudible) {
  for (const char* name : {"bite", "roar", "explosion", "coin", "footstep", "button"}) {
    auto r = AudioClip::LoadWav(std::string(FB_CONTENT_DIR) + "/audio/" + name + ".wav");
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.clip->Name(), name);
    EXPECT_EQ(r.clip->Channels(), 1) << name;
    EXPECT_EQ(r.clip->SampleRate(), 22050) << name;
    EXPECT_GT(r.clip->LengthSeconds(), 0.03) << name;
    EXPECT_LE(r.clip->LengthSeconds(), 1.5) << name;
    int peak = 0;
    // Widening to int before abs matters for -32768, whose magnitude does not fit in 16 bits.
    for (std::int16_t s : r.clip->Samples()) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 8000) << name;
  }
}

}  // namespace
}  // namespace fb
