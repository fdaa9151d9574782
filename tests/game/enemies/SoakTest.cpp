#include <gtest/gtest.h>

#include "game/enemies/CarSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;

namespace {

size_t Count(const char* tag) { return GameObject::FindGameObjectsWithTag(tag).size(); }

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

}  // namespace
