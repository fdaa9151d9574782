#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// The level's coin counter: kill and bonus coins, the level total, banked into the wallet when
// the play scene ends.
class CoinManager : public fb::Component {
 public:
  static constexpr int kKillCoins = 15;
  static constexpr int kKillBonus = 5;

  static inline fb::Ref<CoinManager> instance;

  // Counters of this level (read by scripts and the result panel; written through the rules).
  int Coins = 0;
  int CoinsBonus = 0;
  int CoinsCurrentT = 0;  // what is banked: the last refreshed total, doubled by videos since
  int CoinsTotal = 0;     // the wallet after banking

  fb::Ref<fb::Text> CoinsEarn;
  fb::Ref<fb::Text> CoinBonus;
  fb::Ref<fb::Text> TotalR;

  void Start() override;
  void OnDestroy() override;

  void AddCoins(int Amount);
  void AddBonusCoins(int Coinst);
  void UpdateText();
  void DoubleReward();
};

}  // namespace game
