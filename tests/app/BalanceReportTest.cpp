/*
 * Feeds made-up runs to BalanceReport and looks for the expected text among the misses it returns,
 * then checks the text forms of results and plans. Plays makes a group of runs for one level,
 * player and type; Misses joins groups into one report; Names searches the outcome. No game is
 * played, so the win rates and times are exact.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BalancePlan.h"
#include "app/BalanceReport.h"

namespace {

using Run = BalanceReport::Run;

// `wins` of `runs` plays of a loop level won with `left` of `clock` seconds on the clock.
std::vector<Run> Plays(int level, BalancePlayer p, int runs, int wins, double clock, double left,
                       int type = 0) {
  // The key holds type before level: type 1, level 2 gives "loop:1:2". The type name is set by
  // hand because misses for a single type are later looked up by it.
  auto c = BalancePlan::FromKey("loop:" + std::to_string(type) + ":" + std::to_string(level));
  c->typeName = "type " + std::to_string(type);
  std::vector<Run> out;
  // The first `wins` runs are won and the rest run out of clock with nothing left, so 10 runs with
  // 3 wins is exactly 30%.
  for (int i = 0; i < runs; ++i) {
    BalanceResult r;
    r.won = i < wins;
    r.end = r.won ? "won" : "clock";
    r.clock = clock;
    r.left = r.won ? left : 0;
    out.push_back({*c, p, static_cast<uint64_t>(i + 1), r});
  }
  return out;
}

// Levels and types must be in the same report to be compared with one another.
std::vector<std::string> Misses(std::vector<std::vector<Run>> parts) {
  std::vector<Run> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return BalanceReport(all).Misses();
}

// Matches part of a message, so other misses in the same report do not disturb a check.
bool Names(const std::vector<std::string>& misses, const std::string& text) {
  return std::any_of(misses.begin(), misses.end(),
                     [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

TEST(BalanceReport, TargetsAtTheirEdges) {
  // Idle never wins, random one in five, the autopilot nine in ten with a fifth left: all hold.
  auto holds = Misses({Plays(1, BalancePlayer::Idle, 10, 0, 100, 0),
                       Plays(1, BalancePlayer::Random, 10, 2, 100, 50),
                       Plays(1, BalancePlayer::Autopilot, 10, 9, 100, 20)});
  // The message is evaluated only on failure, when the list has a front.
  EXPECT_TRUE(holds.empty()) << holds.front();

  // Each case lies just past one edge: a win too many for idle and random, a win too few for the
  // autopilot, or 19 s left where 20 s still holds.
  struct Case {
    BalancePlayer player;
    int wins;
    double left;
    const char* named;
  } cases[] = {
      {BalancePlayer::Idle, 1, 50, "Loop 1 idle: wins 10%"},
      {BalancePlayer::Random, 3, 50, "Loop 1 random: wins 30%"},
      {BalancePlayer::Autopilot, 8, 50, "Loop 1 autopilot: wins 80%"},
      {BalancePlayer::Autopilot, 10, 19, "19 s of 100 s left"},
  };
  for (const Case& c : cases) {
    auto misses = Misses({Plays(1, c.player, 10, c.wins, 100, c.left)});
    EXPECT_TRUE(Names(misses, c.named)) << c.named;
  }
}

TEST(BalanceReport, TimeToWinRisesWithTheLevelPerType) {
  // Time to win is clock minus time left: 100 - 70 = 30 s for level 1 and 200 - 150 = 50 s for
  // level 2, which rises although the clocks differ.
  auto rising = Misses({Plays(1, BalancePlayer::Autopilot, 4, 4, 100, 70),
                        Plays(2, BalancePlayer::Autopilot, 4, 4, 200, 150)});
  EXPECT_TRUE(rising.empty());
  // Level 2 won as fast as level 1 (30 s): a miss for the pooled levels.
  auto flat = Misses({Plays(1, BalancePlayer::Autopilot, 4, 4, 100, 70),
                      Plays(2, BalancePlayer::Autopilot, 4, 4, 200, 170)});
  EXPECT_TRUE(Names(flat, "Loop 2 autopilot: won in 30 s, not longer than Loop 1 (30 s)"));
  // Pooled the levels rise; one type alone wins level 2 faster than its level 1.
  auto oneType = Misses({Plays(1, BalancePlayer::Autopilot, 4, 4, 100, 80, 0),
                         Plays(2, BalancePlayer::Autopilot, 4, 4, 200, 100, 0),
                         Plays(1, BalancePlayer::Autopilot, 4, 4, 100, 50, 1),
                         Plays(2, BalancePlayer::Autopilot, 4, 4, 200, 160, 1)});
  // Type 0 goes from 20 s to 100 s and type 1 from 50 s to 40 s. Together they average 35 s and
  // then 70 s, so only the check per type can find this miss.
  EXPECT_TRUE(Names(oneType, "type 1: Loop 2 autopilot: won in 40 s, not longer than Loop 1"));
  EXPECT_FALSE(Names(oneType, "type 0:"));
}

TEST(BalanceReport, ALevelNotReachedIsAMissAndResultsReadBack) {
  auto runs = Plays(3, BalancePlayer::Autopilot, 10, 10, 100, 60);
  // One of ten winning runs is replaced by a blank result with an error, which must be reported
  // apart from the win rate.
  runs[0].result = BalanceResult{};
  runs[0].result.error = "no such button";
  EXPECT_TRUE(Names(BalanceReport(runs).Misses(), "1 of 10 runs could not reach the level"));

  BalanceResult r;
  r.won = r.bus = true;
  r.end = "won";
  r.clock = 170;
  r.left = 12.5;
  r.kills = 2;
  r.damage = 35;
  // The result line has to be found among other output, here after a line of noise.
  auto back = BalanceResult::Parse("floodbite: noise\n" + r.Line() + "\n");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Line(), r.Line());
  EXPECT_FALSE(BalanceResult::Parse("balance-result end=won won=1"));  // cut short
  EXPECT_FALSE(BalanceResult::Parse("nothing here"));
  // A key with a line break or with a type that is not a number gives no plan.
  EXPECT_FALSE(BalancePlan::FromKey("free:Hunt\nquit"));
  EXPECT_FALSE(BalancePlan::FromKey("loop:x:1"));
}

}  // namespace
