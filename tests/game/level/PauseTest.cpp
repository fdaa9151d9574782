/*
 * Checks that the level stands still while something covers play and runs on once it closes. Each
 * test starts from a scene with a running clock, a target driving along a route, a rewarded video
 * the test ends itself and a reward panel. Covers are opened through the same calls the game
 * offers, a few frames are run so that the pause flag catches up, and then the clock and the
 * target's position are compared over time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/ads/RewardedVideoHandler.h"
#include "game/flow/CashPanelHandler.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/PauseManager.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "platform/ads/AdsSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "tests/game/level/LevelFixture.h"

using namespace fb;
using game::PauseManager;
using game::Timer;
using game::UIManager;
using leveltest::HudScene;
using leveltest::Level;

namespace {

// A video that stays on screen until the test ends it, as a player watching one would.
class HeldVideo : public AdvertisingService {
 public:
  void Initialize(const std::string&, bool) override {}
  bool IsReady(const std::string&) const override { return true; }
  // Show only keeps the callback, so no result is reported until End is called. There is one slot,
  // and a second Show replaces the first callback.
  void Show(const std::string&, ResultHandler onResult) override { pending_ = onResult; }
  void End(ShowResult r) { Report(pending_, r); }

 private:
  ResultHandler pending_;
};

// The HUD scene with a target driving its route, a rewarded video handler and a reward panel.
std::string PlayScene() {
  // The first waypoint lies 40 ahead on z, so the target's z grows while it drives, and that one
  // number shows whether it moves.
  std::string scene = HudScene(R"("timer": 60)");
  const std::string extra = R"(
    {"name": "Route", "id": "route", "children": [
      {"name": "W0", "tag": "Path", "position": [0, 0, 40]},
      {"name": "W1", "tag": "Path", "active": false, "position": [40, 0, 40]},
      {"name": "End"}]},
    {"name": "Target", "components": [{"type": "CameraPath", "fields": {"PathGet": {"ref": "route"}}}]},
    {"name": "Reward", "id": "reward", "active": false},
    {"name": "Rewards", "components": [{"type": "RewardedVideoHandler", "fields": {"Alreadinit": true}},
      {"type": "CashPanelHandler", "fields": {"Cashpanel": {"ref": "reward"}, "CastTotalText": {"ref": "fault"}}}]},)";
  // The first bracket opens the object list. The extra text ends in a comma, so the HUD's own
  // objects follow on as valid JSON.
  scene.insert(scene.find('[') + 1, extra);
  return scene;
}

struct Covered {
  Level l{PlayScene()};
  HeldVideo* video = nullptr;
  Covered() {
    auto service = std::make_unique<HeldVideo>();
    // The pointer is taken before ownership moves into the engine, and is of use only while that
    // engine lives.
    video = service.get();
    InstallAds(l.engine(), std::move(service));
    l.Load();
    l.e->Seconds(2.1);
  }
  // The flag is set without naming an engine, so it is cleared here in case a test stops early
  // with the panel open.
  ~Covered() { Application::SetControlsShown(false); }
  float TargetZ() { return l.Obj("Target").transform().position().z; }
};

// Whatever covers play, the clock and the target hold still, and both go on once it closes.
TEST(Pause, EveryPanelOverPlayHoldsTheLevelUntilItCloses) {
  struct Case {
    const char* name;
    std::function<void(Covered&)> open, close;
  };
  const Case cases[] = {
      {"pause menu", [](Covered&) { PauseManager::instance->Pausepanel(); },
       [](Covered&) { PauseManager::instance->Resume(); }},
      {"controls panel", [](Covered&) { Application::SetControlsShown(true); },
       [](Covered&) { Application::SetControlsShown(false); }},
      {"rewarded video", [](Covered&) { game::RewardedVideoHandler::instance->ShowRewarded(1); },
       [](Covered& c) { c.video->End(ShowResult::Skipped); }},
      {"reward panel", [](Covered&) { game::CashPanelHandler::instance->CashAdd(20); },
       [](Covered& c) { c.l.Obj("Reward").SetActive(false); }},
  };
  for (const Case& k : cases) {
    Covered c;
    // Without this the holding checks would prove nothing, since a level that never started also
    // stands still.
    ASSERT_TRUE(game::AllowPlayerMove::instance->isMove);
    k.open(c);
    c.l.e->Frames(2);
    EXPECT_TRUE(UIManager::instance->isPasuse) << k.name;
    // The readings are taken after the pause has settled, so movement in the frames before it does
    // not count.
    float clock = Timer::instance->timer, z = c.TargetZ();
    c.l.e->Seconds(3);
    EXPECT_FLOAT_EQ(Timer::instance->timer, clock) << k.name;
    EXPECT_FLOAT_EQ(c.TargetZ(), z) << k.name << ": the target drove on while paused";
    k.close(c);
    c.l.e->Frames(3);
    EXPECT_FALSE(UIManager::instance->isPasuse) << k.name;
    EXPECT_EQ(Time::timeScale(), 1) << k.name;
    c.l.e->Seconds(1);
    // The clock counts down, so a reading of 57 must fall below 56.5 within this second; the half
    // second of slack allows for a late release.
    EXPECT_LT(Timer::instance->timer, clock - 0.5f) << k.name;
    EXPECT_GT(c.TargetZ(), z) << k.name;
  }
}

// The pause menu resumed while the controls panel is still open leaves the level held; closing
// the panel then lets it go.
TEST(Pause, ResumingUnderAnOpenPanelWaitsForThePanel) {
  // Two covers are open at once, so closing one must not clear the flag that the other still
  // needs.
  Covered c;
  PauseManager::instance->Pausepanel();
  Application::SetControlsShown(true);
  c.l.e->Frames(2);
  PauseManager::instance->Resume();
  c.l.e->Frames(2);
  EXPECT_TRUE(UIManager::instance->isPasuse);
  EXPECT_FALSE(c.l.Active("Canvas/Pause"));
  Application::SetControlsShown(false);
  c.l.e->Frames(2);
  EXPECT_FALSE(UIManager::instance->isPasuse);
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
