/*
 * Plays AudioSource components inside a full engine run whose audio backend is silent and records
 * each start. The fixture writes WAV files to a temporary content folder, starts the engine on it
 * and installs audio; each test then writes a scene, loads it and moves game time on in frames or
 * seconds. Results are read from the components, the backend's play records and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

// A silent mono 16-bit WAV file.
std::string Wav(int rate, int frames) {
  std::string b;
  // Bytes go out lowest first, as RIFF requires, whatever the byte order of the host: 16 becomes
  // 0x10, 0x00.
  auto u16 = [&b](std::uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  // One mono 16-bit frame takes two bytes, so 4000 frames make 8000 bytes.
  const auto bytes = static_cast<std::uint32_t>(frames * 2);
  b += "RIFF";
  // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk and
  // 8 for the data chunk's header make 36, plus the samples.
  u32(36 + bytes);
  b += "WAVEfmt ";
  // Length of the PCM format chunk's body, the six fields that follow.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: the rate times the two-byte frame.
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  b += "data";
  u32(bytes);
  b.append(bytes, '\0');
  return b;
}

// Members are destroyed in reverse order, so the engine ends before the content folder it reads
// from is removed.
struct AudioSourceTest : ::testing::Test {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  AudioSystem* audio = nullptr;

  void SetUp() override {
    content.Write("audio/beep.wav", Wav(8000, 4000));  // half a second
    // Exists and can be read but has no RIFF header, so loading it reaches the format check.
    content.Write("audio/notes.wav", "just some text");
    e = std::make_unique<fbtest::TestEngine>(content.path());
    audio = &InstallAudio(**e);
    // Must stop the test here, since Plays() dereferences silent() without a check.
    ASSERT_NE(audio->silent(), nullptr);  // headless runs record instead of sounding
  }

  // Returns false when the scene fails to load; the reason is then in the log, where Errors()
  // finds it.
  bool Load(const std::string& file, const std::string& json) {
    content.Write(file, json);
    return (*e)->LoadSceneFile(file);
  }
  // Throws on a wrong path, so the test fails with the path in its message instead of
  // dereferencing null.
  GameObject& Object(const std::string& path) {
    GameObject* o = FindByPath((*e)->world(), path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // The object has to carry an AudioSource, as the component pointer is dereferenced unchecked.
  AudioSource& Source(const std::string& path) { return *Object(path).GetComponent<AudioSource>(); }
  // Records stand in the order of the starts and remain after a sound ends, so an index names the
  // nth start of the test.
  const std::vector<SilentAudioBackend::PlayRecord>& Plays() { return audio->silent()->Plays(); }
  std::string Errors() {
    std::string all;
    for (const LogLine& l : (*e)->log().Lines())
      if (l.level == LogLevel::Error) all += l.text + "\n";
    return all;
  }
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysEnabledSourcesOnCreation) {
  // Only Radio may sound at first: Muted has its component disabled, Idle does not ask to play,
  // and Later is on an inactive object.
  ASSERT_TRUE(Load("scenes/a.json", R"({"objects": [
    {"name": "Radio", "components": [{"type": "AudioSource", "fields": {
      "clip": "audio/beep.wav", "volume": 0.5, "playOnAwake": true}}]},
    {"name": "Muted", "components": [{"type": "AudioSource", "enabled": false, "fields": {
      "clip": "audio/beep.wav", "playOnAwake": true}}]},
    {"name": "Idle", "components": [{"type": "AudioSource", "fields": {"clip": "audio/beep.wav"}}]},
    {"name": "Later", "active": false, "components": [{"type": "AudioSource", "fields": {
      "clip": "audio/beep.wav", "loop": true, "playOnAwake": true}}]}]})"))
      << Errors();
  e->Frames(1);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clipName, "beep");
  EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
  EXPECT_FALSE(Plays()[0].loop);
  EXPECT_TRUE(Source("Radio").isPlaying());
  EXPECT_TRUE(Source("Radio").Value().flag);
  EXPECT_FALSE(Source("Idle").isPlaying());
  // Every source naming the clip shares one copy of it.
  EXPECT_EQ(Source("Radio").clip.asset, Source("Idle").clip.asset);

  // Creation of an object that starts inactive comes with its first activation.
  Object("Later").SetActive(true);
  // No frame runs in between, so the sound has to start inside SetActive itself.
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_TRUE(Plays()[1].loop);
  EXPECT_TRUE(Source("Later").isPlaying());
  EXPECT_FALSE(Source("Muted").isPlaying());
}

TEST_F(AudioSourceTest, PlayStopAndTheEndOfAClip) {
  ASSERT_TRUE(Load("scenes/a.json", R"({"objects": [
    {"name": "Radio", "components": [{"type": "AudioSource", "fields": {"clip": "audio/beep.wav"}}]},
    {"name": "Siren", "components": [{"type": "AudioSource", "fields": {
      "clip": "audio/beep.wav", "loop": true}}]}]})"))
      << Errors();
  AudioSource& radio = Source("Radio");
  AudioSource& siren = Source("Siren");
  EXPECT_FALSE(radio.isPlaying());
  radio.Play();
  EXPECT_TRUE(radio.isPlaying());
  radio.Stop();
  EXPECT_FALSE(radio.isPlaying());

  radio.Play();
  siren.Play();
  // 0.4 s of the 0.5 s clip, so the first voice is still running when Play is called again.
  e->Seconds(0.4);
  // Playing again restarts: the earlier voice ends, the new one runs from the start.
  radio.Play();
  // Record 0 is the start that was stopped above, 1 is radio's second start, 2 is siren and 3 is
  // the restart.
  EXPECT_FALSE(audio->silent()->IsPlaying(Plays()[1].voice));
  // 0.8 s after the second start but only 0.4 s after the restart, so radio still plays only if
  // the clip began afresh.
  e->Seconds(0.4);
  EXPECT_TRUE(radio.isPlaying());
  e->Seconds(0.2);
  EXPECT_FALSE(radio.isPlaying());  // half a second has passed since the restart
  EXPECT_TRUE(siren.isPlaying());   // looping
  EXPECT_EQ(Plays().size(), 4u);
}

TEST_F(AudioSourceTest, SoundsStopWithTheirObject) {
  ASSERT_TRUE(Load("scenes/a.json", R"({"objects": [{"name": "Car", "children": [
    {"name": "Horn", "components": [{"type": "AudioSource", "fields": {
      "clip": "audio/beep.wav", "loop": true}}]}]}]})"))
      << Errors();
  AudioSource& horn = Source("Car/Horn");
  horn.Play();
  // The source sits on the child, so this also checks that deactivating a parent silences what is
  // below it.
  Object("Car").SetActive(false);
  EXPECT_FALSE(horn.isPlaying());
  // An inactive object cannot start a sound, which nothing would stop.
  horn.Play();
  EXPECT_FALSE(horn.isPlaying());
  // The refused call must not reach the backend, so the first start remains the only record.
  EXPECT_EQ(Plays().size(), 1u);
  EXPECT_TRUE((*e)->log().Contains("AudioSource on Car/Horn: cannot play"));

  Object("Car").SetActive(true);
  EXPECT_FALSE(horn.isPlaying());  // deactivation stopped it for good
  horn.Play();
  // The id is kept because the component is gone after the next frame; the backend can still be
  // asked about the voice.
  const VoiceId voice = Plays().back().voice;
  GameObject::Destroy(Object("Car"));
  e->Frames(1);
  EXPECT_FALSE(audio->silent()->IsPlaying(voice));
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndOutlivesScenes) {
  // The 0.25 case has to come last: it leaves the volume that is expected to survive the scene
  // loads below.
  const struct {
    float set;
    float read;
  } cases[] = {
      {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    AudioListener::SetVolume(c.set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.read) << "set " << c.set;
  }
  ASSERT_TRUE(Load("scenes/a.json", R"({"objects": [{"name": "A"}]})"));
  e->Frames(2);
  ASSERT_TRUE(Load("scenes/b.json", R"({"objects": [{"name": "B"}]})"));
  e->Frames(2);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_FLOAT_EQ(audio->backend().ListenerVolume(), 0.25f);
}

TEST_F(AudioSourceTest, ABadClipFailsTheSceneLoad) {
  // Names a clip that exists, so the load can fail only over the form of the path, not over a
  // missing file.
  const std::string absolute = (content.path() / "audio" / "beep.wav").string();
  const struct {
    // Raw JSON with its quotes, which lets one case pass a number where a path is expected.
    std::string value;  // JSON
    std::string problem;
  } cases[] = {
      {R"("audio/missing.wav")", "audio/missing.wav: cannot read file"},
      {R"("audio/notes.wav")", "audio/notes.wav: not a RIFF/WAVE file"},
      {R"("../audio/beep.wav")", "'../audio/beep.wav' leaves the content folder"},
      {"\"" + absolute + "\"", "'" + absolute + "' is not a clip inside the content folder"},
      {"42", "expected a clip path"},
  };
  // Errors() returns the whole log so far, so each case gets its own file name and cannot match an
  // earlier case's message.
  int n = 0;
  for (const auto& c : cases) {
    const std::string file = "scenes/bad" + std::to_string(n++) + ".json";
    EXPECT_FALSE(Load(file, R"({"objects": [{"name": "Stage", "children": [{"name": "Radio",
        "components": [{"type": "AudioSource", "fields": {"clip": )" +
                                c.value + "}}]}]}]}"))
        << c.value;
    // The message leads from the scene file through the object's path and the field to the
    // problem.
    EXPECT_NE(Errors().find(file + ": Stage/Radio: AudioSource.clip: " + c.problem),
              std::string::npos)
        << Errors();
  }
  EXPECT_TRUE((*e)->sceneLoadFailed());
}

}  // namespace
