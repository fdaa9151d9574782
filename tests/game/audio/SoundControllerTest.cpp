/*
 * Follows the sound choice from the stored preference to the listener volume, for the switch on a
 * settings screen and for the component that only restores the choice. Tests set the preference
 * and the volume before they load a scene, because the components act during the load or in the
 * first frame. The switch holds the choice in sound_Status while it lives and stores it when it is
 * unloaded or the game quits. Loading the empty scene is how most tests bring that store about.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/audio/SmartSound.h"
#include "game/audio/SoundController.h"
#include "game/core/StringKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using game::StringKeys;

namespace {

// A screen with the on/off pair wired to the switch, as the scene editor writes it.
const char* kSwitchScene = R"({"objects": [
  {"name": "Settings", "id": "settings", "components": [{"type": "SoundController", "fields": {
     "soundoff": {"ref": "off"}, "soundon": {"ref": "on"}}}]},
  {"name": "SoundOff", "id": "off"},
  {"name": "SoundOn", "id": "on"}]})";
const char* kRestorerScene =
    R"({"objects": [{"name": "Music", "components": [{"type": "SmartSound"}]}]})";
const char* kEmptyScene = R"({"objects": [{"name": "Nothing"}]})";

struct SoundFixture {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  SoundFixture() {
    content.Write("scenes/switch.json", kSwitchScene);
    content.Write("scenes/restorer.json", kRestorerScene);
    content.Write("scenes/empty.json", kEmptyScene);
    e = std::make_unique<fbtest::TestEngine>(content.path());
    InstallAudio(**e);
  }
  Engine& engine() { return **e; }
  PreferenceStore& prefs() { return engine().prefs(); }
  void Load(const std::string& scene) { ASSERT_TRUE(engine().LoadSceneFile("scenes/" + scene)); }
  bool Active(const std::string& path) { return FindByPath(engine().world(), path)->activeSelf(); }
  game::SoundController& Switch() {
    return *FindByPath(engine().world(), "Settings")->GetComponent<game::SoundController>();
  }
};

TEST(SoundController, FirstStartTurnsSoundOnWithoutStoringIt) {
  SoundFixture f;
  // A volume that is neither muted nor full, so that reaching 1 proves the start has set it. The
  // listener is global and would otherwise keep whatever an earlier test left.
  AudioListener::SetVolume(0.25f);
  f.Load("switch.json");
  f.e->Frames(1);
  // The visible button is the one that can be pressed next: with sound on, that is SoundOff.
  EXPECT_TRUE(f.Active("SoundOff"));
  EXPECT_FALSE(f.Active("SoundOn"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(f.Switch().sound_Status, 1);
  // The switch is still loaded here, so its write on leaving has not happened yet.
  EXPECT_FALSE(f.prefs().HasKey(StringKeys::Key_Loop_Sound));
}

TEST(SoundController, StoredZeroMutesBeforeTheFirstUpdate) {
  SoundFixture f;
  f.prefs().SetInt(StringKeys::Key_Loop_Sound, 0);
  f.Load("switch.json");
  f.e->Frames(1);
  EXPECT_FALSE(f.Active("SoundOff"));
  EXPECT_TRUE(f.Active("SoundOn"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_EQ(f.Switch().sound_Status, 0);
}

TEST(SoundController, UnknownStoredValueLeavesControlsAndVolumeAndIsWrittenBack) {
  SoundFixture f;
  // 2 means neither off nor on to the switch, so both buttons stay active as the scene made them
  // and the volume stays at 0.25.
  f.prefs().SetInt(StringKeys::Key_Loop_Sound, 2);
  AudioListener::SetVolume(0.25f);
  f.Load("switch.json");
  f.e->Frames(2);
  EXPECT_TRUE(f.Active("SoundOff"));
  EXPECT_TRUE(f.Active("SoundOn"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  EXPECT_EQ(f.Switch().sound_Status, 2);
  f.Load("empty.json");
  EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Loop_Sound), 2);
}

TEST(SoundController, PressingOffIsStoredOnlyWhenTheSwitchGoesAway) {
  SoundFixture f;
  f.prefs().SetInt(StringKeys::Key_Loop_Sound, 1);
  f.Load("switch.json");
  f.e->Frames(1);
  f.Switch().OnSoundOFF();
  f.e->Frames(3);
  EXPECT_FALSE(f.Active("SoundOff"));
  EXPECT_TRUE(f.Active("SoundOn"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  // Three frames after the press the old 1 is still stored: neither the press nor the updates save
  // anything.
  EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Loop_Sound), 1);
  f.Load("empty.json");
  EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Loop_Sound), 0);
  // The listener volume is global: it stays muted in the next scene.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST(SoundController, OnThenOffThenOnAgainAtQuitStoresOn) {
  SoundFixture f;
  f.prefs().SetInt(StringKeys::Key_Loop_Sound, 0);
  f.Load("switch.json");
  f.e->Frames(1);
  f.Switch().OnSoundON();
  EXPECT_TRUE(f.Active("SoundOff"));
  EXPECT_FALSE(f.Active("SoundOn"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  // Only asks for the quit; the frame after it carries the quit out, and the switch stores its
  // status then without any scene change.
  f.engine().RequestQuit();
  f.e->Frames(1);
  EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Loop_Sound), 1);
}

TEST(SoundController, SwitchGoneBeforeItsFirstFrameKeepsTheStoredChoice) {
  SoundFixture f;
  f.prefs().SetInt(StringKeys::Key_Loop_Sound, 0);
  f.Load("switch.json");
  // Unloaded in the same frame it was created: its first-frame hook never ran.
  f.Load("empty.json");
  // Leaving normally writes the status back, but a switch that never started must not replace the
  // stored choice.
  EXPECT_EQ(f.prefs().GetInt(StringKeys::Key_Loop_Sound), 0);
}

TEST(SmartSound, AppliesTheStoredChoiceOnCreation) {
  struct Case {
    // No value means that the key is absent, which is a different case from a stored 0.
    std::optional<int> stored;
    // In each case before is the opposite of after, so a component that did nothing would fail
    // them all.
    float before, after;
  };
  // Only a stored 0 mutes. A missing key, 1, 2 and -1 all give full volume, unlike the switch,
  // which leaves the volume alone when it finds a 2.
  for (const Case& c : {Case{std::nullopt, 0.0f, 1.0f}, Case{0, 1.0f, 0.0f}, Case{1, 0.0f, 1.0f},
                        Case{2, 0.0f, 1.0f}, Case{-1, 0.0f, 1.0f}}) {
    SoundFixture f;
    if (c.stored) f.prefs().SetInt(StringKeys::Key_Loop_Sound, *c.stored);
    AudioListener::SetVolume(c.before);
    f.Load("restorer.json");  // creation hooks run inside the load, before any frame
    // The -99 only marks the absent key in a failure message; -1 would be mistaken for a real
    // case.
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.after) << (c.stored ? *c.stored : -99);
    f.e->Frames(1);
    // Restoring must not store anything: the key exists afterwards only if the test put it there.
    EXPECT_EQ(f.prefs().HasKey(StringKeys::Key_Loop_Sound), c.stored.has_value());
  }
}

}  // namespace
