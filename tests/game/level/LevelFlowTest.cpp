/*
 * Runs pausing, moving to the next level, replaying, and the checkpoint chain with its arrow
 * against small scenes in a test engine. The tests call the managers directly through their static
 * instances, then run a frame, because time scale changes and scene loads are checked only after
 * one. Preferences carry the level choice in and the outcome back out. The arrow's target is
 * static too, so the chain and the arrow share it without a reference to each other.
 */
#include <gtest/gtest.h>

#include "game/core/StringKeys.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/LoopMissions.h"
#include "game/level/PauseManager.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/math/Quat.h"
#include "platform/ui/Text.h"
#include "tests/game/level/LevelFixture.h"

using namespace fb;
using game::LookAtTargetController;
using game::PauseManager;
using game::StringKeys;
using game::UIManager;
using leveltest::Level;

namespace {

TEST(Pause, SlowsTimeAndHoldsTheClockUntilResume) {
  Level l;
  l.Load();
  l.e->Seconds(2.1);
  PauseManager::instance->Pausepanel();
  EXPECT_TRUE(UIManager::instance->isPasuse);
  EXPECT_TRUE(l.Active("Canvas/Pause"));
  l.e->Frames(1);
  EXPECT_NEAR(l.engine().clock().timeScale, 0.001, 1e-7);
  float held = game::Timer::instance->timer;
  l.e->Seconds(2);
  // Being slowed is not enough here: at a scale of 0.001 two seconds would still take about 0.002
  // off the clock, far more than EXPECT_FLOAT_EQ lets through, so the clock has to stand still.
  EXPECT_FLOAT_EQ(game::Timer::instance->timer, held);
  PauseManager::instance->Resume();
  EXPECT_FALSE(UIManager::instance->isPasuse);
  EXPECT_FALSE(l.Active("Canvas/Pause"));
  l.e->Frames(1);
  EXPECT_DOUBLE_EQ(l.engine().clock().timeScale, 1);
}

TEST(Pause, AMissingHudIsDescribedAndThePauseStillHappens) {
  Level l;
  l.Load();
  UIManager::instance = nullptr;
  PauseManager::instance->Pausepanel();
  // The message arrives in the Fault label because the scene wires the PauseManager's UiText to
  // it.
  EXPECT_NE(l.Get<Text>("Canvas/Main/Fault").text.find("not set"), std::string::npos);
  EXPECT_TRUE(l.Active("Canvas/Pause"));
  l.e->Frames(1);
  EXPECT_NEAR(l.engine().clock().timeScale, 0.001, 1e-7);
}

// next: the level number and the type's counter move up together below the cap of 10.
TEST(NextLevel, AdvancesBelowTheCapAndReloads) {
  // Row one moves both numbers from 3 to 4. In row two the counter is already 10, so neither
  // number moves, yet the scene still reloads. In row three the absent loop number ends at 2, so
  // it counts as 1 before the step. Type 13 changes nothing and does not reload.
  struct Case {
    int type, loop, counter;  // loop -1: absent
    int loopAfter, counterAfter;
    bool reloads;
    const char* logged;
  } const cases[] = {
      {2, 3, 3, 4, 4, true, "3"},
      {2, 3, 10, 3, 10, true, "10"},
      {5, -1, 0, 2, 1, true, "0"},
      {13, 3, 3, 3, 3, false, nullptr},
  };
  for (const Case& c : cases) {
    Level l;
    l.SetPref(StringKeys::Key_LevelType, c.type);
    if (c.loop >= 0) l.SetPref(StringKeys::Key_Loop, c.loop);
    // For type 13 the test watches counter 2, which must keep its seeded 3.
    int counterType = c.type == 13 ? 2 : c.type;
    l.SetPref(StringKeys::Key_Levels[counterType], c.counter);
    l.Load();
    // Clearing after the load leaves only what next itself logs, which includes the counter's
    // value before the step.
    l.engine().log().Clear();
    // 0.5 is neither the normal 1 nor the pause's 0.001, so a write of either one by next would
    // show.
    l.engine().clock().timeScale = 0.5;
    PauseManager::instance->next();
    EXPECT_EQ(l.Pref(StringKeys::Key_Loop, -1), c.loop >= 0 || c.reloads ? c.loopAfter : -1)
        << c.type;
    EXPECT_EQ(l.Pref(StringKeys::Key_Levels[counterType]), c.counterAfter) << c.type;
    EXPECT_EQ(l.Pref(StringKeys::Key_Restart), c.reloads ? 1 : 0) << c.type;
    if (c.logged) {
      EXPECT_TRUE(l.engine().log().Contains(c.logged));
    }
    // A weak handle, not an address: a reloaded scene may reuse the old one's memory.
    ObjectRef before(&l.Obj("Hud"));
    // next only asks for the reload; the old objects go away during this frame, which empties the
    // handle.
    l.e->Frames(1);
    EXPECT_EQ(before == nullptr, c.reloads) << c.type;
    EXPECT_DOUBLE_EQ(l.engine().clock().timeScale, 0.5) << "next leaves the time scale";
  }
}

TEST(NextLevel, TypesTwoAndTwelveShareOneCounter) {
  Level l;
  l.SetPref(StringKeys::Key_LevelType, 12);
  // Type 12 has to step the counter at index 2, from 4 to 5.
  l.SetPref(StringKeys::Key_Levels[2], 4);
  l.Load();
  PauseManager::instance->next();
  EXPECT_EQ(l.Pref(StringKeys::Key_Levels[2]), 5);
}

TEST(Replay, ReplayAndMainMenuRestoreTheTimeScale) {
  for (bool menu : {false, true}) {
    Level l;
    l.Load();
    PauseManager::instance->Pausepanel();
    if (menu)
      PauseManager::instance->MainMenu();
    else
      PauseManager::instance->Replay();
    l.e->Frames(1);
    EXPECT_DOUBLE_EQ(l.engine().clock().timeScale, 1);
    // The menu is build index 0, while a replay stays on index 2, the one Load opened.
    EXPECT_EQ(l.engine().activeScene(), menu ? 0 : 2);
    EXPECT_EQ(l.Pref(menu ? StringKeys::Key_Loading : StringKeys::Key_Restart), 1);
  }
}

// The checkpoints lie 10 units from the origin along z, x and y in turn, so the arrow's direction
// alone tells which one it points at. They start inactive, so one that is active was switched on
// by the chain.
const char* kChain = R"({"objects": [
  {"name": "Arrow", "components": [{"type": "LookAtTargetController", "fields": {"smooth": false}}]},
  {"name": "Chain", "active": false, "components": [{"type": "LoopMissions"}], "children": [
    {"name": "A", "active": false, "position": [0, 0, 10]},
    {"name": "B", "active": false, "position": [10, 0, 0]},
    {"name": "C", "active": false, "position": [0, 10, 0]}]}]})";

TEST(Checkpoints, AChainStartsOnTheFirstAndMovesOnOneAtATime) {
  Level l(kChain);
  l.Load();
  l.Obj("Chain").SetActive(true);
  auto& chain = l.Get<game::LoopMissions>("Chain");
  EXPECT_TRUE(l.Active("Chain/A"));
  EXPECT_FALSE(l.Active("Chain/B"));
  EXPECT_EQ(LookAtTargetController::Target.Get(), &l.Obj("Chain/A").transform());
  // The argument is a step, not an index: 0 + 1 reaches B. The later step of 2 would give 1 + 2 =
  // 3, past the last index 2, so it throws and leaves B current.
  chain.currentAdd(1);
  EXPECT_TRUE(l.Active("Chain/A")) << "reached checkpoints stay";
  EXPECT_TRUE(l.Active("Chain/B"));
  EXPECT_EQ(&chain.Current(), &l.Obj("Chain/B").transform());
  l.e->Frames(1);
  Vec3 f = l.Obj("Arrow").transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-4);
  // Past the last checkpoint the chain stays where it is.
  EXPECT_THROW(chain.currentAdd(2), Fault);
  EXPECT_EQ(&chain.Current(), &l.Obj("Chain/B").transform());
  // Switched on again it holds its children twice.
  l.Obj("Chain").SetActive(false);
  l.Obj("Chain").SetActive(true);
  EXPECT_EQ(chain.CheckPoints.Count(), 6);
}

TEST(Arrow, KeepsTheTargetOfAChainSwitchedOnBeforeItsFirstFrameUnlessItHasItsOwn) {
  auto swap = [](std::string& s, const std::string& from, const std::string& to) {
    // The text in from must occur in the scene, or replace throws out_of_range.
    s.replace(s.find(from), from.size(), to);
  };
  for (bool own : {false, true}) {
    std::string scene = kChain;
    swap(scene, R"("name": "Chain", "active": false)", R"("name": "Chain")");
    // C needs an id before the arrow's own target can refer to it.
    swap(scene, R"("name": "C", "active": false)", R"("name": "C", "id": "c", "active": false)");
    if (own) swap(scene, R"("smooth": false)", R"("smooth": false, "target": {"ref": "c"})");
    Level l(scene);
    l.Load();
    l.e->Frames(1);
    EXPECT_EQ(LookAtTargetController::Target.Get(),
              &l.Obj(own ? "Chain/C" : "Chain/A").transform());
  }
}

TEST(Arrow, SmoothTurnsPartWayAndNoTargetKeepsTheRotation) {
  Level l(kChain);
  l.Load();
  auto& arrow = l.Get<LookAtTargetController>("Arrow");
  arrow.smooth = true;
  LookAtTargetController::Target = &l.Obj("Chain/B").transform();  // due right
  l.e->Frames(1);
  // Measuring from the identity rotation works because the arrow has not turned before this frame.
  float turned = Quat::Angle(Quat::Identity(), l.Obj("Arrow").transform().rotation());
  EXPECT_NEAR(turned, 9, 0.5) << "a tenth of the 90 degrees at 60 fps";
  LookAtTargetController::Target = nullptr;
  Quat before = l.Obj("Arrow").transform().rotation();
  l.e->Frames(3);
  EXPECT_NEAR(Quat::Angle(before, l.Obj("Arrow").transform().rotation()), 0, 1e-4);
}

}  // namespace
