#include <gtest/gtest.h>

#include "game/enemies/BarSight.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/ValueBarSpawner.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;
using game::BarSight;

namespace {

std::string Hunter(const std::string& name, const std::string& at, const std::string& tag) {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + at +
         R"(, "components": [{"type": "BoxCollider"}, {"type": "ValueBarSpawner"},
           {"type": "BarSight"}]})";
}

// The view at the origin looking down +z; a wall across the line to z = 10 straight ahead, a
// car (a mover) across the line to the right, nothing on the left. Bars float 2 over each.
struct Street : Arena {
  Street()
      : Arena(R"({"name": "View", "position": [0, 1, 0], "components": [{"type": "Camera"}]},
        {"name": "Wall", "position": [0, 2, 5], "components": [
          {"type": "BoxCollider", "fields": {"size": [4, 8, 0.5]}}]},
        {"name": "Car", "tag": "Enemy", "position": [5, 1.5, 5], "components": [
          {"type": "BoxCollider", "fields": {"size": [3, 3, 3]}}]},)" +
              Hunter("Behind", "[0, 0, 10]", "Enemy") + "," +
              Hunter("Open", "[-10, 0, 10]", "Enemy") + "," +
              Hunter("PastCar", "[10, 0, 10]", "Enemy")) {
    InstallPhysics(engine());
    Load();
  }
  bool Shown(const std::string& hunter) {
    return Get<ValueBarSpawner>(hunter).barObject()->activeSelf();
  }
};

TEST(BarSight, HidesABarBehindSceneryAndShowsItInTheOpenOrPastMovers) {
  Street s;
  s.e->Frames(BarSight::kEvery + 1);
  EXPECT_FALSE(s.Shown("Behind"));
  EXPECT_TRUE(s.Get<BarSight>("Behind").blocked());
  EXPECT_TRUE(s.Shown("Open"));
  EXPECT_TRUE(s.Shown("PastCar")) << "a car driving past is no wall";

  // The wall goes: within one turn the bar is back.
  s.Obj("Wall").transform().SetPosition({0, 2, -30});
  s.e->Frames(BarSight::kEvery + 1);
  EXPECT_TRUE(s.Shown("Behind"));
  EXPECT_EQ(s.Errors(), 0u) << s.Log();
}

TEST(BarSight, KeepsTheBarHiddenWhileTheSpawnerIsOff) {
  Street s;
  s.Get<ValueBarSpawner>("Open").SetEnabled(false);
  s.e->Frames(2 * BarSight::kEvery);
  EXPECT_FALSE(s.Shown("Open"));
  s.Get<ValueBarSpawner>("Open").SetEnabled(true);
  s.e->Frames(BarSight::kEvery);
  EXPECT_TRUE(s.Shown("Open"));
}

}  // namespace
