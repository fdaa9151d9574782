/*
 * Starts a shipped level at 30 frames a second and checks what the player hears and sees after
 * bites, kills, blows, wins and passed gates. Each test builds its own Played, which runs the
 * engine past the start delay and empties the silent audio backend's log of plays. The test then
 * triggers an event through a game singleton or a component, advances the world by frames or
 * seconds, and reads scene objects by path. Sounds are read by draining the log, so a look also
 * sets the starting point of the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/StringKeys.h"
#include "game/enemies/EnemyDemageHandler.h"
#include "game/level/LevelContrller.h"
#include "game/level/LevelFeedback.h"
#include "game/level/LoopMissions.h"
#include "game/level/PauseManager.h"
#include "game/level/UIManager.h"
#include "game/player/TrexButtonController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Time.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "tests/support/PlayScene.h"

using namespace fb;
using namespace game;

namespace {

// Seconds turns times into frames with this number, so it has to match the rate the level really
// runs at; otherwise the timing checks below would look at the wrong moments.
constexpr int kFps = 30;  // the shipped level as PlayScene starts it

// The shipped first hunt (or the first checkpoint level), past its start delay.
struct Played {
  // Declared before the engine because members are destroyed in reverse order: the engine goes
  // first, while its save directory still exists.
  fbtest::TempDir save;
  std::unique_ptr<Engine> e;

  explicit Played(int level = 1) {
    e = fbtest::StartLevel(save, StringKeys::Key_Loop, level, 300, 3);
    // 66 frames. The log is cleared after them, so sounds made while the level starts are not
    // counted as a test's own.
    Seconds(2.2f);
    Silent().ClearPlays();
  }
  static SilentAudioBackend& Silent() { return *AudioSystem::Current()->silent(); }
  void Frames(int n) { e->RunFrames(n); }
  // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole number
  // loses none: 0.3 s is 9 frames.
  void Seconds(float s) { e->RunFrames(static_cast<int>(s * kFps + 0.5f)); }
  // A missing path throws with its name, so callers can use the reference without a null check.
  GameObject& Obj(const std::string& path) {
    GameObject* o = FindByPath(e->world(), path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Needs a living target: once a kill has been followed by a frame, the tag finds nothing and
  // there is no object to dereference. Bite has the same precondition.
  GameObject& Taxi() { return *GameObject::FindWithTag("Enemy"); }
  void Bite(int amount) { Taxi().GetComponent<EnemyDemageHandler>()->TakeDamage(amount); }
  std::string Text(const std::string& path) { return Obj(path).GetComponent<fb::Text>()->text; }
  // The clips played since the last look, in order.
  static std::vector<std::string> Heard() {
    // The names are copied out before the log is cleared, so a second call straight away returns
    // an empty list.
    std::vector<std::string> out;
    for (const auto& p : Silent().Plays()) out.push_back(p.clipName);
    Silent().ClearPlays();
    return out;
  }
};

bool Has(const std::vector<std::string>& v, const std::string& clip) {
  return std::find(v.begin(), v.end(), clip) != v.end();
}

const char* kCoins = "LevelSystems/Canvas/Main/CoinTally/Count";
const char* kPop = "LevelSystems/Canvas/Main/CoinTally/Pop";
const char* kEnd = "LevelSystems/Canvas/End";

// Every event has a sound of its own, and none plays another event's.
TEST(Feedback, EachEventIsHeardWithItsOwnSound) {
  struct Case {
    const char* event;
    std::function<void(Played&)> act;
    std::vector<std::string> heard;  // in the first second after the event
  };
  // The damage chooses the outcome: 15 leaves the target alive, so only the crunch is expected,
  // while 1000 kills it and adds the stinger.
  const std::vector<Case> cases = {
      {"bite", [](Played& p) { p.Bite(15); }, {"crunch"}},
      {"kill", [](Played& p) { p.Bite(1000); }, {"crunch", "stinger"}},
      {"blow", [](Played&) { UIManager::instance->PlayedValMinus(); }, {"thud"}},
      {"boost held",
       [](Played& p) {
         // A held button, or the pad's trigger pressed again while held, is one boost.
         TrexButtonController::instance->OnBoastButtonEnter();
         p.Frames(3);
         TrexButtonController::instance->OnBoastButtonEnter();
       },
       {"boost"}},
      {"save-me", [](Played&) { UIManager::instance->OnSaveMe(); }, {"saveme"}},
      {"loss", [](Played&) { UIManager::instance->OnLevelFaild(); }, {"loss"}},
  };
  // Clips outside this list are dropped before the comparison. It names the sounds of the other
  // events too, so one played at the wrong time shows up as an extra entry.
  const std::vector<std::string> events = {"crunch", "stinger", "chime", "chime_last", "thud",
                                           "boost",  "saveme",  "win",   "loss"};
  for (const Case& c : cases) {
    Played p;
    c.act(p);
    // Short enough to keep the win fanfare out of the kill case, since that comes with the end
    // panel, more than a second after the kill.
    p.Seconds(1);
    std::vector<std::string> heard;
    for (const std::string& clip : Played::Heard()) {
      // The crunch is one of its pitches.
      const std::string name = clip.rfind("crunch", 0) == 0 ? "crunch" : clip;
      if (std::find(events.begin(), events.end(), name) != events.end()) heard.push_back(name);
    }
    // Comparing whole vectors checks order and number as well: two presses of the held boost must
    // leave exactly one entry.
    EXPECT_EQ(heard, c.heard) << c.event;
  }
}

// A win is told at once and shown a moment later with its fanfare; blows meanwhile do nothing.
TEST(Feedback, AWinShowsItsPanelAfterTheKillIsSeen) {
  Played p;
  ValueBar& health = *UIManager::instance->PlayerHealth;
  const int full = health.currentValue;
  p.Bite(1000);
  // Checked before any frame runs, so the flag has to be set within the killing bite itself.
  EXPECT_TRUE(UIManager::isLevelend);
  p.Frames(1);
  UIManager::instance->PlayedValMinus();
  EXPECT_EQ(health.currentValue, full) << "a won level cannot be lost on its way to the panel";
  EXPECT_FALSE(Has(Played::Heard(), "win"));
  // Now 31 frames after the kill, about 1.03 s, and the panel is still closed. The 9 frames of the
  // next wait make it 40, about 1.33 s, so the panel must open between the two.
  p.Seconds(1);
  EXPECT_FALSE(p.Obj(kEnd).activeSelf());
  EXPECT_TRUE(p.Obj("LevelSystems/Canvas/Main").activeSelf());
  p.Seconds(0.3f);
  EXPECT_TRUE(p.Obj(kEnd).activeSelf());
  EXPECT_FALSE(p.Obj("LevelSystems/Canvas/Main").activeSelf());
  EXPECT_FALSE(UIManager::instance->issaveme);
  // A second completion (another kill) leaves the panel up and does not play the fanfare again.
  LevelContrller::instance->OnLevelComplete();
  // Longer than the first panel's delay, so a second fanfare started by this completion would be
  // in the log by now.
  p.Seconds(1.5f);
  const auto heard = Played::Heard();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "win"), 1);
  EXPECT_TRUE(p.Obj(kEnd).activeSelf());
}

TEST(Feedback, ABiteFlashesTheTargetForATenthOfASecondAndVariesItsCrunch) {
  Played p;
  MeshRenderer& body = *p.Taxi().GetComponent<MeshRenderer>();
  const Color was = body.color;
  p.Bite(1);
  // No frame has run yet: the flash starts inside the bite.
  EXPECT_GT(body.color.r, was.r * 2);
  p.Frames(2);  // 0.067 s
  EXPECT_TRUE(LevelFeedback::instance->flashing(body));
  p.Frames(2);  // 0.133 s
  EXPECT_FALSE(LevelFeedback::instance->flashing(body));
  EXPECT_EQ(body.color, was) << "the target's own colour comes back exactly";

  // Bites in a row never repeat the pitch just heard, and use more than one.
  Played::Heard();
  std::vector<std::string> crunches;
  for (int i = 0; i < 8; ++i) {
    p.Bite(1);
    p.Frames(10);
    for (const std::string& c : Played::Heard())
      if (c.rfind("crunch", 0) == 0) crunches.push_back(c);
  }
  // Exactly one crunch for each bite. The comparison of neighbours below then also proves that at
  // least two pitches are in use.
  ASSERT_EQ(crunches.size(), 8u);
  for (size_t i = 1; i < crunches.size(); ++i) EXPECT_NE(crunches[i], crunches[i - 1]) << i;
}

TEST(Feedback, AKillPausesTheWorldBreaksTheTargetAndCountsItsCoinsAsTheyLand) {
  Played p;
  EXPECT_EQ(p.Text(kCoins), "0");
  p.Bite(1000);
  LevelFeedback& fx = *LevelFeedback::instance;
  EXPECT_EQ(fx.coinsInFlight(), 5);
  EXPECT_TRUE(p.Obj(kPop).activeSelf());
  EXPECT_EQ(p.Text(kPop), "+15");
  p.Frames(1);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr) << "the target itself goes at once";
  EXPECT_GT(fx.wreckPieces(), 1) << "its looks break up instead";
  EXPECT_FLOAT_EQ(Time::timeScale(), fx.hitStopScale);
  // Three frames after the kill, 0.1 s, time must be back at full speed.
  p.Frames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << "the pause lasts a few hundredths of a second";
  EXPECT_EQ(p.Text(kCoins), "0") << "the coins are still flying";
  // The coins have now had 27 frames, 0.9 s, to land; the tally takes the full 15 and the pop
  // label goes away.
  p.Seconds(0.8f);
  EXPECT_EQ(p.Text(kCoins), "15");
  EXPECT_EQ(fx.coinsInFlight(), 0);
  EXPECT_FALSE(p.Obj(kPop).activeSelf());
  p.Seconds(0.5f);
  EXPECT_EQ(fx.wreckPieces(), 0) << "the wreck is gone in about a second";
}

// Kills faster than their coins fly: every kill's coins count, also when the pool is reused.
TEST(Feedback, KillsInQuickSuccessionCountAllTheirCoins) {
  Played p;
  GameObject& taxi = p.Taxi();
  for (int i = 0; i < 3; ++i) {
    // Reports a kill directly instead of dealing damage, so the same target can count three times:
    // 3 x 15 = 45. The reports are two frames apart, far less than a coin's flight.
    LevelFeedback::OnBite(taxi, true);
    p.Frames(2);
  }
  p.Seconds(1.2f);
  EXPECT_EQ(p.Text(kCoins), "45");
}

TEST(Feedback, AKillsPauseLeavesThePlayersPauseAlone) {
  Played p;
  p.Bite(1000);
  // Opened in the same frame as the kill, while its short slowdown is still running. If the end of
  // that slowdown set the scale back to 1, the check after 0.3 s would no longer find the player's
  // 0.001.
  PauseManager::instance->Pausepanel();
  p.Seconds(0.3f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  PauseManager::instance->Resume();
  p.Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST(Feedback, ABlowPulsesTheEdgeAndTheSharkFlinchesBackToItsPose) {
  Played p;
  GameObject& edge = p.Obj("LevelSystems/Canvas/HurtEdge");
  // The flinch turns the model child, not the player object. The name check stops the test if
  // another child comes first.
  Transform& model = UIManager::instance->Player->GetChild(0);
  ASSERT_EQ(model.gameObject().name(), "Model");
  const Quat rest = model.localRotation();
  UIManager::instance->PlayedValMinus();
  p.Frames(2);
  EXPECT_TRUE(edge.activeSelf());
  EXPECT_GT(Quat::Angle(model.localRotation(), rest), 2.f);
  p.Seconds(0.6f);
  EXPECT_FALSE(edge.activeSelf());
  // Exact equality: the pose has to be put back, not merely approached, or small errors would add
  // up over many blows.
  EXPECT_EQ(model.localRotation(), rest);
}

// Passing a gate chimes, dims it, and lights the next; reaching the last has its own chime.
TEST(Feedback, GatesChimeDimBehindAndLightTheNext) {
  Played p(2);
  LoopMissions& chain = *p.Obj("LoopLevels/Level2/Checkpoints").GetComponent<LoopMissions>();
  Transform& first = chain.Current();
  MeshRenderer& firstLook = *first.gameObject().GetComponent<MeshRenderer>();
  const Color base = firstLook.color;
  p.Seconds(0.3f);
  EXPECT_NE(firstLook.color, base) << "the current gate glows";
  Transform& shark = *UIManager::instance->Player;
  // The shark is placed on the gate instead of steered there, and the frames after it let the
  // chain notice.
  shark.SetPosition(first.position());
  p.Frames(3);
  ASSERT_EQ(chain.current, 1);
  EXPECT_TRUE(Has(Played::Heard(), "chime"));
  p.Seconds(0.5f);
  EXPECT_LT(firstLook.color.r, base.r) << "a passed gate stays dim";
  MeshRenderer& next = *chain.Current().gameObject().GetComponent<MeshRenderer>();
  // The glow changes with time, so two samples four frames apart must differ.
  const Color nextWas = next.color;
  p.Frames(4);
  EXPECT_NE(next.color, nextWas) << "the next gate's glow beats";

  // Carries the shark from one current gate to the next until an object tagged as the mark can be
  // found, whatever the number of gates.
  GameObject* mark = GameObject::FindWithTag("Mark");
  while (!mark) {
    shark.SetPosition(chain.Current().position());
    p.Frames(3);
    mark = GameObject::FindWithTag("Mark");
  }
  // Drops the chimes of the gates passed on the way, so that what is heard next comes from
  // reaching the mark.
  Played::Heard();
  shark.SetPosition(mark->transform().position());
  p.Frames(3);
  EXPECT_TRUE(UIManager::isLevelend);
  EXPECT_TRUE(Has(Played::Heard(), "chime_last"));
}

}  // namespace
