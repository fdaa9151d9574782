#pragma once
#include <string>

namespace game {

// What a session came to, seen from outside the game frame by frame: levels won, levels lost on
// the clock, save-me offers continued, targets killed, and the wallet's cash earned and spent.
class SessionTally {
 public:
  // After every frame.
  void Observe();
  // A fresh start on the same save: the wallet as found is not cash earned or spent.
  void Rebase();
  std::string Summary() const;

  int won = 0;
  int lost = 0;       // a save-me offer that ran out: the end panel came up
  int continued = 0;  // a save-me offer taken: play went on
  int kills = 0;
  long long earned = 0;
  long long spent = 0;

 private:
  bool levelEnded_ = false;
  bool saveMe_ = false;
  const void* coinsOf_ = nullptr;
  int coins_ = 0;
  bool walletSeen_ = false;
  int wallet_ = 0;
};

}  // namespace game
