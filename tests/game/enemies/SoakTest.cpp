#include <gtest/gtest.h>

#include "game/core/StringKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/core/Time.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;

namespace {

size_t Count(const char* tag) {
  return GameObject::FindGameObjectsWithTag(tag).size();
}

// The shipped street arena: targets on their loops, hunters, wanderers, a drone, bombs every two
// seconds, the level HUD and the real shark, left alone for ten minutes of game time.
TEST(Soak, TenMinutesOfTargetsHuntersAndBombsLogNoFault) {
  fbtest::TestEngine e(FB_CONTENT_DIR, 30);
  ASSERT_TRUE(e->LoadSceneFile("scenes/enemies_arena.json"));
  e.Seconds(20);
  EXPECT_GE(Count("Enemy"), 4u) << "a target and the hunters";
  size_t maxBombs = 0;
  for (int minute = 0; minute < 10; ++minute) {
    e.Seconds(58);
    maxBombs = std::max(maxBombs, Count("Bomb"));
  }
  EXPECT_NEAR(Time::time(), 600, 1);
  // About 300 bombs fell; each goes off where it lands and is cleared, so few are around at once.
  EXPECT_GT(maxBombs, 0u);
  EXPECT_LT(maxBombs, 30u);
  std::string errors;
  for (auto& line : e->log().Lines())
    if (line.level != LogLevel::Info) errors += line.text + "\n";
  EXPECT_EQ(errors, "");
}

// The ninth loop level of the play scene, which drops bombs on its hunters and targets: the idle
// shark is hunted down, the offer runs out and the level fails, and nothing faults on the way.
TEST(Soak, TenMinutesOfTheBombedLoopLevelLogNoFault) {
  fbtest::TestEngine e(FB_CONTENT_DIR, 30);
  e->prefs().SetInt(game::StringKeys::Key_Loop, 8);
  e->prefs().SetInt(game::StringKeys::Key_Time, 1);
  e->prefs().SetInt(game::StringKeys::Key_Timer, 400);
  e->RequestScene(2);
  e.Seconds(30);
  ASSERT_EQ(e->activeScene(), 2);
  ASSERT_NE(FindByPath(e->world(), "LoopLevels/Level8/Bombs"), nullptr);
  EXPECT_GE(Count("Enemy"), 2u);
  e.Seconds(570);
  std::string errors;
  for (auto& line : e->log().Lines())
    if (line.level != LogLevel::Info) errors += line.text + "\n";
  EXPECT_EQ(errors, "");
}

}  // namespace
