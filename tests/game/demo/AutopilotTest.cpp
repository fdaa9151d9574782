#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "app/AutopilotDriver.h"
#include "app/GameSetup.h"
#include "game/core/StringKeys.h"
#include "game/demo/Autopilot.h"
#include "game/enemies/CameraPath.h"
#include "game/enemies/EnemyDemageHandler.h"
#include "game/enemies/Movenav.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/AnimalManager.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/LoopMissions.h"
#include "game/level/UIManager.h"
#include "game/player/PlayerFishController.h"
#include "game/player/TrexButtonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/World.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateRef.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/ValueBar.h"
#include "tests/support/PlayScene.h"

using game::StringKeys;
using game::UIManager;

namespace {

// A hunter to set down in the shark's way: mission types pick targets, the wolf lies in wait.
fb::TemplateRef Wolf(fb::Engine& e) {
  return fb::TemplateRef(e.loader().LoadFile("templates/hunter_wolf.json"),
                         "templates/hunter_wolf.json");
}

struct Outcome {
  int hits = 0;          // health lost to hunters, in bites of 10
  bool through = false;  // the first gate was reached (the run stops there)
};

// The shipped play scene on a level of gates, with a hunter set down halfway to the first gate,
// straight in the shark's way. The pilot steers for a while; what did it cost?
Outcome GatesWithHunterInTheWay(bool dodge) {
  fbtest::TempDir save;
  auto e = fbtest::StartLevel(save, StringKeys::Key_Loop, 2, 110, 2);
  // The start countdown holds the shark; the hunter is set down once it may swim.
  auto& go = game::AllowPlayerMove::instance;
  for (int f = 0; f < 10 * 30 && !(go && go->isMove); ++f) e->RunFrames(1);

  fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
  fb::GameObject* first = FindByPath(e->world(), "LoopLevels/Level2/Checkpoints/Gate0");
  fb::Transform* gate = first ? &first->transform() : nullptr;
  // The arrow points at the chain's first gate.
  game::LookAtTargetController::Target = gate;
  EXPECT_TRUE(shark && gate);
  if (!shark || !gate) return {};
  // Thirty units short of the gate, facing it, the hunter halfway.
  fb::Vec3 to = gate->position();
  fb::Vec3 back = shark->transform().position() - to;
  back.y = 0;
  fb::Vec3 from = to + back.Normalized() * 30;
  from.y = shark->transform().position().y;
  shark->transform().SetPosition(from);
  shark->transform().SetRotation(fb::Quat::LookRotation(to - from, fb::Vec3::Up()));
  fb::Vec3 halfway = fb::Vec3::Lerp(from, to, 0.5f);
  halfway.y = from.y;
  fb::GameObject::Instantiate(Wolf(*e), halfway,
                              fb::Quat::LookRotation(from - halfway, fb::Vec3::Up()));

  game::Autopilot pilot;
  pilot.dodge = dodge;
  game::LoopMissions* chain = gate->parent()->gameObject().GetComponent<game::LoopMissions>();
  int health = UIManager::instance->PlayerHealth->currentValue;
  Outcome run;
  for (int f = 0; f < 20 * 30 && !UIManager::isLevelend && !run.through; ++f) {
    auto axes = pilot.Steer();
    e->input().SetAxisSource("pilot", "Horizontal", axes ? axes->horizontal : 0);
    e->input().SetAxisSource("pilot", "Vertical", axes ? axes->vertical : 0);
    e->RunFrames(1);
    if (chain && chain->current > 0) run.through = true;
  }
  run.hits = (health - UIManager::instance->PlayerHealth->currentValue) / 10;
  EXPECT_EQ(e->log().Count(fb::LogLevel::Error), 0u);
  return run;
}

TEST(Autopilot, SwervesAroundAHunterInItsWayAndGoesOnToTheGate) {
  Outcome straight = GatesWithHunterInTheWay(false);
  Outcome dodging = GatesWithHunterInTheWay(true);
  EXPECT_GT(straight.hits, 0) << "the hunter must be a real threat on the straight line";
  EXPECT_LT(dodging.hits, straight.hits);
  EXPECT_TRUE(dodging.through) << "after the swerve the pilot resumes its course";
}

// On a level of gates a hunter close in the shark's way has the pilot hold the boost button while
// it swerves, pressed on the HUD so that a recording of the run holds the press too; once the
// hunter is left behind, let go.
TEST(Autopilot, HoldsTheBoostButtonWhileAHunterIsCloseOnTheWayToAGate) {
  fbtest::TempDir save;
  auto e = fbtest::StartLevel(save, StringKeys::Key_Loop, 2, 110, 2);
  auto& go = game::AllowPlayerMove::instance;
  for (int f = 0; f < 10 * 30 && !(go && go->isMove); ++f) e->RunFrames(1);
  int downs = 0, ups = 0;
  e->input().SetJournal([&](const fb::InputEvent& ev) {
    downs += ev.kind == fb::InputEvent::Kind::UiDown;
    ups += ev.kind == fb::InputEvent::Kind::UiUp;
  });
  fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
  ASSERT_TRUE(shark && game::TrexButtonController::instance);
  auto* fish = shark->GetComponent<game::PlayerFishController>();
  fb::Transform& at = shark->transform();
  fb::Transform* gate = game::LookAtTargetController::Target.Get();
  ASSERT_TRUE(gate);
  fb::Vec3 ahead = at.position() + (gate->position() - at.position()).Normalized() * 5;
  fb::GameObject& hunter = fb::GameObject::Instantiate(Wolf(*e), ahead, at.rotation());

  AutopilotDriver pilot(std::cout);
  auto steer = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      pilot.Steer(*e);
      e->RunFrames(1);
    }
  };
  steer(3);
  EXPECT_TRUE(game::TrexButtonController::instance->boosting());
  EXPECT_EQ(fish->activeForwarSpeed, 5);
  EXPECT_EQ(downs, 1);
  // Left far behind: the button is let go and the shark swims at its own speed again.
  hunter.transform().SetPosition(at.position() - at.forward() * 40);
  steer(3);
  EXPECT_FALSE(game::TrexButtonController::instance->boosting());
  EXPECT_EQ(fish->activeForwarSpeed, 3);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(e->log().Count(fb::LogLevel::Error), 0u);
}

// On a hunt, the level's target is steered for even when a hunter is nearer: the hunters never
// tire, and turning to trade bites with them loses the level.
TEST(Autopilot, HuntsTheTargetRatherThanTheNearerHunter) {
  fbtest::TempDir save;
  auto e = fbtest::StartLevel(save, StringKeys::Key_Loop, 1, 40, 3);
  fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
  std::vector<fb::GameObject*> enemies = fb::GameObject::FindGameObjectsWithTag("Enemy");
  ASSERT_TRUE(shark);
  ASSERT_EQ(enemies.size(), 1u) << "the level's lone target";
  fb::Transform& at = shark->transform();
  fb::Vec3 right = at.right();
  fb::GameObject& hunter = fb::GameObject::Instantiate(Wolf(*e), at.position(), at.rotation());
  for (bool dodge : {true, false}) {
    SCOPED_TRACE(dodge ? "dodging" : "straight");
    hunter.transform().SetPosition(at.position() - right * 4);
    enemies[0]->transform().SetPosition(at.position() + right * 10);
    game::Autopilot pilot;
    pilot.dodge = dodge;
    auto axes = pilot.Steer();
    ASSERT_TRUE(axes);
    // Without the swerves it goes for the nearest, as before.
    if (dodge)
      EXPECT_GT(axes->horizontal, 0.5f);
    else
      EXPECT_LT(axes->horizontal, -0.5f);
  }
  EXPECT_EQ(e->log().Count(fb::LogLevel::Error), 0u);
}

// A pier stands between the shark and the target: the pilot finds its way over or round it and
// bites, rather than pressing its nose to the pier's face for the rest of the level.
TEST(Autopilot, GetsRoundASolidBetweenItAndTheTarget) {
  fbtest::TempDir save;
  auto e = fbtest::StartLevel(save, StringKeys::Key_Loop, 6, 250, 3);
  auto& go = game::AllowPlayerMove::instance;
  for (int f = 0; f < 10 * 30 && !(go && go->isMove); ++f) e->RunFrames(1);
  fb::GameObject* shark = fb::GameObject::FindWithTag("Player");
  fb::GameObject* target = nullptr;
  for (fb::GameObject* o : fb::GameObject::FindGameObjectsWithTag("Enemy"))
    if (o->GetComponent<game::EnemyDemageHandler>() && !o->GetComponent<game::Movenav>())
      target = o;
  ASSERT_TRUE(shark && target);
  // The first pier runs x 6 to 12, z 12 to 40; the shark at its west face, the target parked east.
  shark->transform().SetPosition({4, -1, 22});
  shark->transform().SetRotation(fb::Quat::LookRotation({1, 0, 0}, fb::Vec3::Up()));
  target->GetComponent<game::CameraPath>()->SetEnabled(false);
  target->transform().SetPosition({15, -2, 24});
  int life = target->GetComponent<game::EnemyDemageHandler>()->Life;
  game::Autopilot pilot;
  for (int f = 0; f < 20 * 30 && target->GetComponent<game::EnemyDemageHandler>()->Life == life;
       ++f) {
    auto axes = pilot.Steer();
    e->input().SetAxisSource("pilot", "Horizontal", axes ? axes->horizontal : 0);
    e->input().SetAxisSource("pilot", "Vertical", axes ? axes->vertical : 0);
    e->RunFrames(1);
  }
  EXPECT_LT(target->GetComponent<game::EnemyDemageHandler>()->Life, life);
  EXPECT_EQ(e->log().Count(fb::LogLevel::Error), 0u);
}

}  // namespace
