#include <gtest/gtest.h>

#include "game/enemies/SharkMovement.h"
#include "game/level/AllowPlayerMove.h"
#include "platform/core/GameObject.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// A chaser made while the shark is out of sight (the HUD hides it at a level's end and during
// the save-me offer) chases it once it is back, instead of faulting every frame meanwhile.
TEST(Chase, AChaserMadeWhileTheSharkIsHiddenFindsItWhenItIsBack) {
  enemytest::Arena l(R"({"name": "Taxi", "tag": "Enemy", "position": [0, 0, 10],
      "components": [{"type": "SharkMovement", "enabled": false}]})");
  l.Load();
  game::AllowPlayerMove::instance->isMove = true;
  l.Obj("Shark").SetActive(false);
  l.Get<game::SharkMovement>("Taxi").SetEnabled(true);
  l.e->Frames(5);
  EXPECT_EQ(l.Errors(), 0u) << l.Log();
  EXPECT_FLOAT_EQ(l.T("Taxi").position().z, 10);
  l.Obj("Shark").SetActive(true);
  l.e->Frames(10);
  EXPECT_EQ(l.Errors(), 0u) << l.Log();
  EXPECT_LT(l.T("Taxi").position().z, 10) << "on towards the shark";
}

}  // namespace
