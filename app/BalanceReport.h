#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/BalanceRun.h"

// The results of every run, summed up per level and player, judged against the targets and drawn.
class BalanceReport {
 public:
  struct Run {
    BalanceCase c;
    BalancePlayer player;
    uint64_t seed;
    BalanceResult result;
  };
  // One table row: a level (every mission type pooled where they share it) and a player.
  struct Row {
    std::string group;
    int order = 0;
    BalancePlayer player;
    bool bus = false;
    int runs = 0, wins = 0, errors = 0;
    double clock = 0;
    double medianWin = -1;         // seconds on the clock used by the median win; -1 without wins
    double medianLeft = -1;        // seconds left at the median win
    double kills = 0, damage = 0;  // per run
    double rate() const { return runs ? static_cast<double>(wins) / runs : 0; }
  };

  explicit BalanceReport(std::vector<Run> runs);

  void PrintTable(std::ostream& out) const;
  // The levels that miss a target, one line each; none when every target holds.
  std::vector<std::string> Misses() const;
  std::string Svg() const;

  static constexpr double kRandomMax = 0.2;
  static constexpr double kAutopilotMin = 0.9;
  static constexpr double kClockLeftMin = 0.2;

 private:
  static Row Summed(const std::vector<const Run*>& runs);
  std::vector<std::string> Judged(const Row& row, const std::string& where) const;

  std::vector<Run> runs_;
  std::vector<Row> rows_;
};
