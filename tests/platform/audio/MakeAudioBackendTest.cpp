/*
 * Checks which backend MakeAudioBackend returns: a silent one when no device is wanted or the
 * device cannot be opened, an SDL one when it can. Tests pick the SDL driver through an
 * environment variable before calling Make, which collects warnings in the fixture, and then look
 * at the concrete type with dynamic_cast. The device test is built only when SDL audio is
 * available.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/MakeAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#ifdef FB_AUDIO_HAS_SDL
#include "platform/audio/SdlAudioBackend.h"
#endif

namespace fb {
namespace {

// Each test runs in its own process (gtest_discover_tests), so the driver choice cannot leak.
class MakeAudioBackendTest : public ::testing::Test {
 protected:
  // SDL reads this variable when its audio starts, so it must be set before Make. The final 1
  // replaces a value already present in the environment.
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  std::unique_ptr<AudioBackend> Make(bool wantDevice) {
    return MakeAudioBackend(wantDevice, [this](const std::string& w) { warnings.push_back(w); });
  }
  std::vector<std::string> warnings;
};

TEST_F(MakeAudioBackendTest, NoDeviceWantedGivesSilentWithoutWarning) {
  auto audio = Make(false);
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(audio.get()), nullptr);
  EXPECT_TRUE(warnings.empty());
}

// This test stands outside the SDL guard, so builds without SDL must also answer a request for a
// device with a silent backend and one warning.
TEST_F(MakeAudioBackendTest, FallsBackToSilentWithAWarningWhenTheDeviceFails) {
  UseDriver("no-such-driver");
  auto audio = Make(true);
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(audio.get()), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("playing silently"), std::string::npos) << warnings[0];

  // A later attempt must not be poisoned by the failed one.
  warnings.clear();
  auto again = Make(true);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(again.get()), nullptr);
  EXPECT_EQ(warnings.size(), 1u);
}

#ifdef FB_AUDIO_HAS_SDL
TEST_F(MakeAudioBackendTest, DummyDeviceOpensAndPlaysThroughTheMixer) {
  UseDriver("dummy");
  auto audio = Make(true);
  auto* sdl = dynamic_cast<SdlAudioBackend*>(audio.get());
  // If the factory fell back, its warning is printed as the reason for the failure.
  ASSERT_NE(sdl, nullptr) << (warnings.empty() ? "" : warnings[0]);
  EXPECT_TRUE(warnings.empty());
  EXPECT_GT(sdl->DeviceRate(), 0);
  EXPECT_EQ(sdl->DeviceChannels(), 2);

  // A looping clip at another rate than the device: it keeps playing until stopped.
  auto clip =
      std::make_shared<const AudioClip>("hum", 22050, 1, std::vector<std::int16_t>(2205, 1000));
  const VoiceId voice = audio->Play(clip, 0.5f, true);
  EXPECT_NE(voice, kNoVoice);
  // The clip lasts 2205 / 22050 = 0.1 s. Looping keeps the checks below independent of how much
  // the device has already consumed on its own.
  audio->Update(1.0 / 60);
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Suspend(true);
  // Suspending pauses the output but does not end the voice; only Stop does that here.
  EXPECT_TRUE(audio->IsPlaying(voice));
  audio->Stop(voice);
  EXPECT_FALSE(audio->IsPlaying(voice));

  // The SDL backend keeps the same rules as the silent one: volume is clamped to 1 and a null clip
  // gets no voice.
  audio->SetListenerVolume(3.0f);
  EXPECT_EQ(audio->ListenerVolume(), 1.0f);
  EXPECT_EQ(audio->Play(nullptr, 1.0f, false), kNoVoice);
}
#endif

}  // namespace
}  // namespace fb
