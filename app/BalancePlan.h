#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One thing to play: a level as the menu offers it. Mission types share the loop levels (a type
// only picks the creature at the level's animal markers), so a loop level is one group played
// under every type; its results pool into one row and the targets are checked per type too.
struct BalanceCase {
  std::string key;    // names the case on a child's command line: "loop:2:5", "challenge:1", ...
  std::string group;  // the table's row: "Loop 5", "Challenge 2", "Endless", "Free Lucky"
  int order = 0;      // the row's place in the table and the plot
  int type = -1;      // mission type of a loop level, else -1
  std::string typeName;
  int level = 0;  // loop level number within its type, else 0

  // The clicks from a fresh start to the case's level, as a scenario script.
  std::string Script() const;
};

// What the content's menu offers, found by starting the game headless and reading the menu:
// mission types, their loop levels, challenges, the direct street level, endless and the free
// mode starts. Whatever levels and buttons the content has are what gets played.
class BalancePlan {
 public:
  static std::optional<BalancePlan> Discover(const std::filesystem::path& contentDir);
  // A case from its key alone (a child run), without starting the game.
  static std::optional<BalanceCase> FromKey(const std::string& key);

  std::vector<BalanceCase> cases;
};
