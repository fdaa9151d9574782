/*
 * Bites enemies in a small arena and checks what follows: life bar, collider, removal, coins, the
 * level's end and the saved wallet. Damage goes in through TakeDamage, and the next frame clears
 * away the dead object. CoinManager keeps the sums its labels show and banks them when a scene
 * request and one more frame unload the level.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/core/StringKeys.h"
#include "game/enemies/CoinManager.h"
#include "game/enemies/EnemyDemageHandler.h"
#include "game/level/LevelContrller.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/UIManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "platform/ui/ValueBar.h"
#include "platform/ui/ValueBarSpawner.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;
using game::CoinManager;
using game::EnemyDemageHandler;
using game::StringKeys;

namespace {

std::string Target(const std::string& name, int life) {
  return R"({"name": ")" + name + R"(", "tag": "Enemy", "components": [
    {"type": "BoxCollider"}, {"type": "ValueBarSpawner"},
    {"type": "EnemyDemageHandler", "fields": {"Life": )" +
         std::to_string(life) + "}}]}";
}

struct Targets : Arena {
  explicit Targets(int lifeA = 30, int lifeB = 30)
      : Arena(Target("CarA", lifeA) + "," + Target("CarB", lifeB)) {
    Load();
  }
  EnemyDemageHandler& Life(const std::string& name) { return Get<EnemyDemageHandler>(name); }
  std::string Label(const std::string& name) { return Get<Text>("Coins/" + name).text; }
  // 1000 is more than any life used here, so one bite kills; the frame then removes the object
  // before the caller looks.
  void Kill(const std::string& name) {
    Life(name).TakeDamage(1000);
    e->Frames(1);
  }
};

// Bites add up within one frame: a life of 40 bitten three times by 15 goes to 25, 10, then -5,
// and the bar keeps the negative value. Exactly 0 kills too.
TEST(EnemyLife, BitesLowerLifeAndTheBarAndKillAtZeroOrBelow) {
  struct Case {
    int life;
    std::vector<int> bites;
    int bar;
    bool killed;
  };
  for (const Case& c : std::vector<Case>{{30, {15}, 15, false},
                                         {30, {15, 15}, 0, true},
                                         {20, {30}, -10, true},
                                         {40, {15, 15, 15}, -5, true}}) {
    Targets l(c.life);
    EXPECT_EQ(l.Get<ValueBarSpawner>("CarA").bar()->maxValue, c.life);
    EnemyDemageHandler& target = l.Life("CarA");
    ValueBar& bar = *l.Get<ValueBarSpawner>("CarA").bar();
    BoxCollider& box = l.Get<BoxCollider>("CarA");
    for (int b : c.bites) target.TakeDamage(b);
    // Bar and box are read before the next frame, because a killed car is destroyed in it and
    // these references would dangle.
    EXPECT_EQ(bar.currentValue, c.bar) << "life " << c.life;
    EXPECT_EQ(!box.enabled(), c.killed);
    l.e->Frames(1);
    EXPECT_EQ(!l.Exists("CarA"), c.killed) << "life " << c.life;
  }
}

TEST(EnemyLife, AKillPaysCoinsAndCountsForTheLevel) {
  Targets l;
  l.Kill("CarA");
  EXPECT_EQ(l.Label("Earn"), "15");
  EXPECT_EQ(l.Label("Bonus"), "5");
  EXPECT_EQ(l.Label("Total"), "20");
  EXPECT_TRUE(game::UIManager::isLevelend);  // the level's single kill is done
  l.Kill("CarB");
  EXPECT_EQ(l.Label("Earn"), "30");
  EXPECT_EQ(l.Label("Bonus"), "10");
  EXPECT_EQ(l.Label("Total"), "40");
  EXPECT_EQ(l.Errors(), 0u);
}

// A hunter's kill pays like a target's but never ends the level; nor does a target's kill where
// the arrow points at a gate (the level is won at its last gate).
TEST(EnemyLife, OnlyATargetKillInAHuntEndsTheLevel) {
  struct Case {
    const char* name;
    std::string extra;
    bool ends;
  };
  const std::string hunter = R"({"name": "CarA", "tag": "Enemy", "components": [
    {"type": "BoxCollider"}, {"type": "ValueBarSpawner"},
    {"type": "Animator", "fields": {"controller": "animators/hunter.json"}},
    {"type": "Movenav", "fields": {"life": 30}},
    {"type": "EnemyDemageHandler", "fields": {"Life": 30}}]})";
  const std::string gate = R"({"name": "Gate", "components": [{"type": "CheckPoint"}]})";
  for (const Case& c :
       std::vector<Case>{{"target", Target("CarA", 30), true},
                         {"hunter", hunter, false},
                         {"target on a gates level", Target("CarA", 30) + "," + gate, false}}) {
    Arena l(c.extra);
    l.Load();
    // The static target points into this case's arena, so it has to be cleared before the arena is
    // destroyed at the end of the loop body.
    if (l.Exists("Gate")) game::LookAtTargetController::Target = &l.T("Gate");
    l.Get<EnemyDemageHandler>("CarA").TakeDamage(1000);
    l.e->Frames(1);
    EXPECT_EQ(l.Get<Text>("Coins/Total").text, "20") << c.name;
    EXPECT_EQ(game::UIManager::isLevelend, c.ends) << c.name;
    game::LookAtTargetController::Target = nullptr;
  }
}

// The first bite takes life to 0, but the object stays until the frame runs, so the second still
// reaches it. 15 coins and a total of 15 + 5 show one payment.
TEST(EnemyLife, ASecondBiteInTheKillingFramePaysNothingMore) {
  Targets l;
  EnemyDemageHandler& target = l.Life("CarA");
  target.TakeDamage(30);
  target.TakeDamage(30);
  l.e->Frames(1);
  EXPECT_EQ(CoinManager::instance->Coins, 15);
  EXPECT_EQ(l.Label("Total"), "20");
}

// Doubling touches only the total, 20 to 40. The second kill builds the total anew from the sums;
// adding 20 to the doubled value would have given 60.
TEST(CoinRewards, DoublingLastsUntilTheNextKillRecountsTheTotal) {
  Targets l;
  l.Kill("CarA");
  CoinManager::instance->DoubleReward();
  EXPECT_EQ(l.Label("Total"), "40");
  EXPECT_EQ(l.Label("Earn"), "15");
  l.Kill("CarB");
  EXPECT_EQ(l.Label("Total"), "40");  // 30 + 10, the doubling is gone
}

// From 20, the 26th doubling gives 1342177280 and the 27th would pass INT_MAX, so the later rounds
// must hold at the cap. Adding the wallet's 1000 must stop there too.
TEST(CoinRewards, RepeatedDoublingStopsAtTheLargestWalletInsteadOfWrapping) {
  Targets l;
  l.Kill("CarA");
  for (int i = 0; i < 40; ++i) CoinManager::instance->DoubleReward();
  EXPECT_EQ(CoinManager::instance->CoinsCurrentT, INT_MAX);
  l.SetPref(StringKeys::Key_CashtOTAL, 1000);
  l.engine().RequestScene(2);
  l.e->Frames(1);
  EXPECT_EQ(l.Pref(StringKeys::Key_CashtOTAL), INT_MAX);
}

TEST(CoinRewards, UnloadBanksTheLevelTotalOntoTheWalletAsItIsThen) {
  struct Case {
    const char* what;
    int kills;
    bool doubled;
    int otherWriter;
    int banked;
  };
  for (const Case& c : std::vector<Case>{{"no kill", 0, false, 0, 0},
                                         {"one kill doubled", 1, true, 0, 40},
                                         {"two kills, wallet grew meanwhile", 2, false, 20, 40}}) {
    Targets l;
    l.SetPref(StringKeys::Key_CashtOTAL, 100);
    if (c.kills > 0) l.Kill("CarA");
    if (c.kills > 1) l.Kill("CarB");
    if (c.doubled) CoinManager::instance->DoubleReward();
    // Changes the wallet between the kills and the unload. In the last case it holds 120 by then,
    // so banking 40 gives 160; a balance remembered from the level's start would give 140.
    l.SetPref(StringKeys::Key_CashtOTAL, 100 + c.otherWriter);
    l.engine().RequestScene(2);
    l.e->Frames(1);
    EXPECT_EQ(l.Pref(StringKeys::Key_CashtOTAL), 100 + c.otherWriter + c.banked) << c.what;
    EXPECT_EQ(CoinManager::instance->CoinsCurrentT, 0) << c.what << ": the new level starts at 0";
  }
}

}  // namespace
