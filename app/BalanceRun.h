#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/BalancePlan.h"

enum class BalancePlayer { Idle, Random, Autopilot };

// What one play of a level came to, as a child run prints it and the report reads it back.
struct BalanceResult {
  std::string error;  // the level could not be reached; nothing else is set
  bool won = false;
  bool bus = false;  // the level is a bus route
  double clock = 0;  // on the clock when the level opened
  double left = 0;   // on the clock when it ended
  int kills = 0;
  int damage = 0;   // health lost, summed over every hit
  std::string end;  // "won", "clock" (the clock or the shark's health ran out), "timeout"

  std::string Line() const;
  static std::optional<BalanceResult> Parse(const std::string& output);
};

// One headless play of one level by one player, in this process: the menu clicks that open the
// level, then the player's input every frame until the level is won or lost.
class BalanceRun {
 public:
  BalanceRun(std::filesystem::path contentDir, BalanceCase c, BalancePlayer player, uint64_t seed)
      : contentDir_(std::move(contentDir)), case_(std::move(c)), player_(player), seed_(seed) {}

  BalanceResult Play();

  static std::optional<BalancePlayer> PlayerNamed(const std::string& name);
  static const char* Name(BalancePlayer p);

 private:
  std::filesystem::path contentDir_;
  BalanceCase case_;
  BalancePlayer player_;
  uint64_t seed_;
};
