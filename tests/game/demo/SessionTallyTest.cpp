#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "app/AutopilotDriver.h"
#include "app/GameSetup.h"
#include "game/core/StringKeys.h"
#include "game/demo/SessionTally.h"
#include "game/level/UIManager.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "tests/support/PlayScene.h"

using game::SessionTally;
using game::StringKeys;
using game::UIManager;

namespace {

// The shipped play scene on loop level 1, with the given clock.
std::unique_ptr<fb::Engine> LevelOne(const fbtest::TempDir& save, int limit) {
  return fbtest::StartLevel(save, StringKeys::Key_Loop, 1, limit);
}

TEST(SessionTally, AWonLevelCountsOnceWithItsKill) {
  fbtest::TempDir save;
  auto e = LevelOne(save, 40);
  AutopilotDriver pilot(std::cout);
  SessionTally tally;
  for (int f = 0; f < 45 * 30 && !UIManager::isLevelend; ++f) {
    pilot.Steer(*e);
    e->RunFrames(1);
    tally.Observe();
  }
  ASSERT_TRUE(UIManager::isLevelend);
  // The end panel stays up: still one win, not one a frame.
  for (int f = 0; f < 30; ++f) {
    e->RunFrames(1);
    tally.Observe();
  }
  EXPECT_EQ(tally.won, 1);
  EXPECT_EQ(tally.lost, 0);
  EXPECT_EQ(tally.kills, 1);
}

// The clock runs out and the save-me offer opens: an offer left to run out is one loss, one
// taken is one continue and no loss.
TEST(SessionTally, AnExpiredSaveMeIsALossAndATakenOneAContinue) {
  for (bool take : {false, true}) {
    fbtest::TempDir save;
    auto e = LevelOne(save, 4);
    SessionTally tally;
    // Looping on the spot, away from the target, until well into the save-me offer.
    e->input().SetAxisSource("test", "Vertical", 1);
    bool taken = false;
    for (int f = 0; f < 20 * 30; ++f) {
      e->RunFrames(1);
      tally.Observe();
      if (take && !taken && UIManager::instance->issaveme) {
        EXPECT_EQ(tally.lost + tally.continued, 0) << "an open offer is no outcome yet";
        UIManager::instance->SaveMeHadler();
        taken = true;
      }
    }
    EXPECT_EQ(tally.lost, take ? 0 : 1) << take;
    EXPECT_EQ(tally.continued, take ? 1 : 0) << take;
    EXPECT_EQ(tally.won, 0);
    EXPECT_EQ(tally.kills, 0);
  }
}

TEST(SessionTally, TheWalletSplitsIntoEarnedAndSpent) {
  fbtest::TempDir save;
  auto e = LevelOne(save, 40);
  auto& prefs = e->prefs();
  SessionTally tally;
  tally.Observe();
  prefs.SetInt(StringKeys::Key_CashtOTAL, 1200);
  tally.Observe();
  prefs.SetInt(StringKeys::Key_CashtOTAL, 200);
  tally.Observe();
  prefs.SetInt(StringKeys::Key_CashtOTAL, 260);
  tally.Observe();
  EXPECT_EQ(tally.earned, 1260);
  EXPECT_EQ(tally.spent, 1000);
  // What a fresh start finds in the wallet was neither earned nor spent in this session.
  prefs.SetInt(StringKeys::Key_CashtOTAL, 5000);
  tally.Rebase();
  tally.Observe();
  EXPECT_EQ(tally.earned, 1260);
  EXPECT_EQ(tally.spent, 1000);
}

}  // namespace
