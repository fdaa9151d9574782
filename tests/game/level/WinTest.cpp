#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "app/AutopilotDriver.h"
#include "app/GameSetup.h"
#include "game/core/LevelTables.h"
#include "game/core/StringKeys.h"
#include "game/level/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/ValueBar.h"
#include "tests/support/PlayScene.h"

using game::LevelTables;
using game::StringKeys;
using game::UIManager;

namespace {

struct Played {
  bool won = false;
  double seconds = 0;
};

// Plays the shipped play scene with the given level chosen, steered by the autopilot, until it is
// won or its time limit is over.
Played PlayLevel(bool challenge, int index, int limit) {
  fbtest::TempDir save;
  auto e = fbtest::StartLevel(save, challenge ? StringKeys::Key_Challenge : StringKeys::Key_Loop,
                              index, limit);
  AutopilotDriver pilot(std::cout);
  Played p;
  int frames = 0;
  while (frames < (limit + 3) * 30 && !UIManager::isLevelend) {
    pilot.Steer(*e);
    e->RunFrames(1);
    ++frames;
    if (UIManager::instance && UIManager::instance->issaveme) break;
  }
  p.won = UIManager::isLevelend;
  p.seconds = frames / 30.0;
  return p;
}

// Each loop level must be won within the limit the menu stores for it (child k is level k; the
// endless arena, child 0, within the shortest limit of all).
TEST(Levels, EveryLoopLevelCanBeWonInItsTime) {
  for (int k = 0; k <= 13; ++k) {
    int limit = LevelTables::loopTimes[static_cast<std::size_t>(k == 0 ? 0 : k - 1)];
    Played p = PlayLevel(false, k, limit);
    EXPECT_TRUE(p.won) << "loop level " << k << " not won in " << limit << " s (played "
                       << p.seconds << " s)";
    if (p.won) {
      EXPECT_LE(p.seconds, limit) << "loop level " << k;
    }
    std::cout << "loop level " << k << ": " << (p.won ? "won" : "lost") << " after " << p.seconds
              << " s of " << limit << "\n";
  }
}

TEST(Levels, EveryChallengeCanBeWonInItsTime) {
  for (int c = 0; c < 4; ++c) {
    int limit = LevelTables::challengeTimes[static_cast<std::size_t>(c)];
    Played p = PlayLevel(true, c, limit);
    EXPECT_TRUE(p.won) << "challenge " << c << " not won in " << limit << " s (played " << p.seconds
                       << " s)";
    std::cout << "challenge " << c << ": " << (p.won ? "won" : "lost") << " after " << p.seconds
              << " s of " << limit << "\n";
  }
}

}  // namespace
