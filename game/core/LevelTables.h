#pragma once
#include <array>

namespace game {

// Fixed tables that components copy into their own fields when constructed.
struct LevelTables {
  // Time limit in seconds of each loop level, by level index.
  static constexpr std::array<int, 13> loopTimes{40,  110, 140, 170, 210, 250, 300,
                                                 340, 400, 440, 480, 520, 560};
  // Time limit in seconds of each challenge level.
  static constexpr std::array<int, 4> challengeTimes{120, 120, 400, 120};
  // Cash price of the next mission type, by number of types already bought.
  static constexpr std::array<int, 10> typePrices{1000,  1500,  2000,  5000,  8000,
                                                  10000, 12000, 15000, 18000, 20000};
  // Bite force per bite level.
  static constexpr std::array<int, 3> biteForces{15, 20, 30};
};

}  // namespace game
