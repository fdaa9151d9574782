#pragma once
#include <filesystem>
#include <string>

// `floodbite balance`: plays every level the menu offers with three input-only players on
// several seeds, in child processes over the cores, then prints the table, writes the plot and
// checks the targets. Exit status: 0 every target holds, 1 some level misses, 2 bad arguments or
// content the menu cannot be read from.
struct BalanceOptions {
  int seeds = 10;
  int jobs = 0;  // 0: one per core
  std::filesystem::path out = "balance";
  std::string only;  // comma-separated case keys or row names; empty: everything
  std::filesystem::path contentDir;
  // A child run: play this one case (its key) and print the result line.
  std::string play;
  std::string player;
  unsigned long long seed = 1;
};

class BalanceCommand {
 public:
  static int Run(const BalanceOptions& o);

 private:
  static int PlayOne(const BalanceOptions& o);
};
