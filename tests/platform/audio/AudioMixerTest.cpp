/*
 * Feeds short hand-made clips to AudioMixer and compares the float output with sums worked out by
 * hand. Each Mix call moves the playing voices on, so an expected value depends on the frames that
 * earlier calls consumed. The last test instead compares two mixers, one of them playing a clip
 * converted beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"

namespace fb {
namespace {

constexpr std::int16_t kHalf = 16384;  // 0.5 after scaling

// Samples are interleaved: with two channels, each pair is one frame, left then right.
std::shared_ptr<const AudioClip> Clip(int rate, int channels, std::vector<std::int16_t> samples) {
  return std::make_shared<const AudioClip>("c", rate, channels, std::move(samples));
}

std::vector<float> Mix(AudioMixer& m, std::size_t frames) {
  // The 99 filler is no possible output, so a sample the mixer leaves unwritten or adds onto fails
  // the comparison.
  std::vector<float> out(frames * static_cast<std::size_t>(m.Channels()), 99.0f);
  m.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixerTest, SumsVoicesScalesByVolumesAndClamps) {
  AudioMixer m(100, 1);
  m.Play(1, Clip(100, 1, {kHalf, kHalf, kHalf}), 1.0f, false);
  m.Play(2, Clip(100, 1, {kHalf, -kHalf, kHalf}), 0.5f, false);
  EXPECT_EQ(Mix(m, 1)[0], 0.75f);

  m.SetListenerVolume(0.5f);
  EXPECT_EQ(Mix(m, 1)[0], 0.125f);   // (0.5 - 0.25) * 0.5
  m.SetMasterVolume(0.5f);           // the player's setting, on top of the game's
  EXPECT_EQ(Mix(m, 1)[0], 0.1875f);  // (0.5 + 0.25) * 0.5 * 0.5
  m.SetMasterVolume(1.0f);

  m.SetListenerVolume(1.0f);
  // Two voices just below full scale sum to almost 2, which has to come out as exactly 1.
  m.Play(3, Clip(100, 1, {32767}), 1.0f, false);
  m.Play(4, Clip(100, 1, {32767}), 1.0f, false);
  EXPECT_EQ(Mix(m, 1)[0], 1.0f);  // 0.75 + ~2 clamped
}

TEST(AudioMixerTest, OneShotsEndAndLoopsWrap) {
  AudioMixer m(100, 1);
  m.Play(1, Clip(100, 1, {kHalf, kHalf}), 1.0f, false);
  // The loop gives 0.5, 0, 0.5, 0, 0.5, and the one-shot adds 0.5 to the first two frames only.
  m.Play(2, Clip(100, 1, {kHalf, 0}), 1.0f, true);
  const auto out = Mix(m, 5);
  EXPECT_EQ(out, (std::vector<float>{1.0f, 0.5f, 0.5f, 0.0f, 0.5f}));
  EXPECT_FALSE(m.IsPlaying(1));
  EXPECT_TRUE(m.IsPlaying(2));
  m.Stop(2);
  EXPECT_FALSE(m.IsPlaying(2));
  EXPECT_EQ(Mix(m, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioMixerTest, EmptyClipsEndAtOnceEvenWhenLooping) {
  AudioMixer m(100, 2);
  m.Play(1, Clip(100, 1, {}), 1.0f, true);
  Mix(m, 4);
  EXPECT_EQ(m.VoiceCount(), 0u);
}

TEST(AudioMixerTest, MapsMonoAndStereoClipsToTheDeviceLayout) {
  AudioMixer stereoOut(100, 2);
  stereoOut.Play(1, Clip(100, 1, {kHalf}), 1.0f, false);
  // Mono goes to both sides at 0.5; this voice then adds 0.25 on the left and takes 0.25 off the
  // right.
  stereoOut.Play(2, Clip(100, 2, {kHalf, -kHalf}), 0.5f, false);
  EXPECT_EQ(Mix(stereoOut, 1), (std::vector<float>{0.75f, 0.25f}));

  AudioMixer monoOut(100, 1);
  // Stereo is averaged for a mono device: (0.5 + 0) / 2 = 0.25.
  monoOut.Play(1, Clip(100, 2, {kHalf, 0}), 1.0f, false);
  EXPECT_EQ(Mix(monoOut, 1), (std::vector<float>{0.25f}));
}

TEST(AudioMixerTest, MutedOutputIsSilentButTimeGoesOn) {
  AudioMixer m(100, 1);
  m.Play(1, Clip(100, 1, {kHalf, kHalf, kHalf, kHalf}), 1.0f, false);
  // Three of the four samples pass while muted, so one audible frame is left before silence.
  m.SetMuted(true);
  EXPECT_EQ(Mix(m, 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
  m.SetMuted(false);
  EXPECT_EQ(Mix(m, 2), (std::vector<float>{0.5f, 0.0f}));
  EXPECT_FALSE(m.IsPlaying(1));
}

TEST(AudioMixerTest, ClipsAtAnotherRatePlayForTheSameTime) {
  AudioMixer m(200, 1);
  // 10 frames at 100 Hz last 0.1 s, which is 20 frames at 200 Hz: alive after 19, over after one
  // more.
  m.Play(1, Clip(100, 1, std::vector<std::int16_t>(10, kHalf)), 1.0f, false);
  Mix(m, 19);
  EXPECT_TRUE(m.IsPlaying(1));
  Mix(m, 1);
  EXPECT_FALSE(m.IsPlaying(1));
}

// Played at its own rate, a clip must sound exactly as its converted copy would, loops included.
TEST(AudioMixerTest, ResamplesAsItPlaysLikeAConvertedCopy) {
  struct Case {
    int clipRate, channels;
    bool loop;
  };
  for (const Case c :
       {Case{22050, 1, false}, Case{22050, 2, true}, Case{96000, 1, true}, Case{44100, 2, false}}) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 37 * c.channels; ++i)
      samples.push_back(static_cast<std::int16_t>(i * 811 - 15000));
    auto clip = Clip(c.clipRate, c.channels, samples);
    auto converted = std::make_shared<const AudioClip>(clip->Resampled(48000));
    // Both mixers get the same block sizes, and the comparison is exact, so resampling during
    // playback has to give the same floats across block edges and loop wraps.
    AudioMixer live(48000, 2), ahead(48000, 2);
    live.Play(1, clip, 0.7f, c.loop);
    ahead.Play(1, converted, 0.7f, c.loop);
    for (int block = 0; block < 4; ++block) {
      EXPECT_EQ(Mix(live, 53), Mix(ahead, 53)) << c.clipRate << " Hz, block " << block;
      EXPECT_EQ(live.IsPlaying(1), ahead.IsPlaying(1)) << c.clipRate << " Hz, block " << block;
    }
  }
}

}  // namespace
}  // namespace fb
