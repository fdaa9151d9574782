/*
 * Tests the backend that plays nothing but keeps count of what would be playing. Its clock moves
 * only when Update is called, so the tests control time exactly: they start clips of known length,
 * advance the clock and ask whether each voice is still playing. Every accepted Play also leaves a
 * record with its volume, loop flag and start time, which outlasts the voice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/SilentAudioBackend.h"

namespace fb {
namespace {

// A clip of `seconds` at 1000 Hz.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
  // At 1000 Hz the sample count is the length in milliseconds, so 0.3 s gives 300 samples. The
  // content is zero because only the length matters.
  return std::make_shared<const AudioClip>(
      name, 1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 0));
}

TEST(SilentAudioBackendTest, RecordsEveryPlayWithItsTime) {
  SilentAudioBackend audio;
  const VoiceId a = audio.Play(Clip("bite", 0.3), 0.8f, false);
  audio.Update(0.25);
  const VoiceId b = audio.Play(Clip("roar", 1.0), 2.0f, true);
  EXPECT_NE(a, kNoVoice);
  EXPECT_NE(a, b);
  // A null clip is refused without a record, which is why the count below is two after three
  // calls.
  EXPECT_EQ(audio.Play(nullptr, 1.0f, false), kNoVoice);

  ASSERT_EQ(audio.Plays().size(), 2u);
  const auto& first = audio.Plays()[0];
  EXPECT_EQ(first.voice, a);
  EXPECT_EQ(first.clipName, "bite");
  EXPECT_FLOAT_EQ(first.volume, 0.8f);
  EXPECT_FALSE(first.loop);
  EXPECT_DOUBLE_EQ(first.time, 0.0);
  const auto& second = audio.Plays()[1];
  EXPECT_EQ(second.clipName, "roar");
  EXPECT_FLOAT_EQ(second.volume, 1.0f);  // clamped
  EXPECT_TRUE(second.loop);
  // The start time is the clock at the moment of the call, after the single update of 0.25 s.
  EXPECT_DOUBLE_EQ(second.time, 0.25);
}

TEST(SilentAudioBackendTest, VoicesPlayForTheClipLengthAndLoopsPlayOn) {
  SilentAudioBackend audio;
  const VoiceId once = audio.Play(Clip("coin", 0.5), 1.0f, false);
  const VoiceId loop = audio.Play(Clip("engine", 0.5), 1.0f, true);
  // An empty clip counts as finished from the start, even when asked to loop.
  const VoiceId empty = audio.Play(Clip("nothing", 0.0), 1.0f, true);
  EXPECT_TRUE(audio.IsPlaying(once));
  EXPECT_FALSE(audio.IsPlaying(empty));

  // The two steps bring the clock to 0.3 and then 0.6 s, on either side of the 0.5 s clip length.
  audio.Update(0.3);
  EXPECT_TRUE(audio.IsPlaying(once));
  audio.Update(0.3);
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(loop));

  audio.Update(10.0);
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  audio.Stop(loop);   // stopping twice is harmless
  audio.Stop(12345);  // as is an id never handed out
  EXPECT_FALSE(audio.IsPlaying(kNoVoice));
}

// A negative step would turn the clock back, and adding NaN or infinity once would spoil it for
// good, as no later finite step could bring it back.
TEST(SilentAudioBackendTest, BadTimeStepsDoNotMoveTime) {
  SilentAudioBackend audio;
  audio.Update(0.5);
  for (double dt :
       {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    audio.Update(dt);
  }
  EXPECT_DOUBLE_EQ(audio.Time(), 0.5);
}

// The clip loops, so the voice can end only through StopAll. Its record must remain, since records
// are a history and not a list of live voices.
TEST(SilentAudioBackendTest, StopAllAndSuspendKeepRecords) {
  SilentAudioBackend audio;
  const VoiceId a = audio.Play(Clip("a", 1.0), 1.0f, true);
  audio.Suspend(true);
  EXPECT_TRUE(audio.IsSuspended());
  EXPECT_TRUE(audio.IsPlaying(a));  // muted, not stopped
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_EQ(audio.Plays().size(), 1u);
}

TEST(SilentAudioBackendTest, ListenerVolumeIsClampedToUnitRange) {
  struct Case {
    float in, out;
  };
  // NaN compares false with both bounds, so a plain clamp could let it through; it has to come out
  // as 0. Infinity is ordered and clamps to 1 like any large value.
  const Case cases[] = {{0.5f, 0.5f},
                        {-0.2f, 0.0f},
                        {1.7f, 1.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f}};
  SilentAudioBackend audio;
  for (const Case& c : cases) {
    audio.SetListenerVolume(c.in);
    EXPECT_EQ(audio.ListenerVolume(), c.out) << "in " << c.in;
  }
}

}  // namespace
}  // namespace fb
