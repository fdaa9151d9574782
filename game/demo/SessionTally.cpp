#include "game/demo/SessionTally.h"

#include "game/core/StringKeys.h"
#include "game/enemies/CoinManager.h"
#include "game/level/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void SessionTally::Observe() {
  UIManager* ui = UIManager::instance.Get();
  bool ended = ui && UIManager::isLevelend;
  bool saveMe = ui && ui->issaveme;
  if (ended && !levelEnded_) ++won;
  // The offer's outcome decides: a continue hides the end panel, an expired offer shows it.
  if (ui && saveMe_ && !saveMe) ++(ui->levelfaildplane->activeSelf() ? lost : continued);
  levelEnded_ = ended;
  saveMe_ = saveMe;

  // Each level starts its own coin count; a kill pays a fixed sum into it.
  CoinManager* coins = CoinManager::instance.Get();
  if (coins != coinsOf_ || (coins && coins->Coins < coins_)) {
    coinsOf_ = coins;
    coins_ = 0;
  }
  if (coins && coins->Coins > coins_) {
    kills += (coins->Coins - coins_) / CoinManager::kKillCoins;
    coins_ = coins->Coins;
  }

  int wallet = fb::PlayerPrefs::GetInt(StringKeys::Key_CashtOTAL, 0);
  if (walletSeen_) {
    if (wallet > wallet_) earned += static_cast<long long>(wallet) - wallet_;
    if (wallet < wallet_) spent += static_cast<long long>(wallet_) - wallet;
  }
  walletSeen_ = true;
  wallet_ = wallet;
}

void SessionTally::Rebase() {
  wallet_ = fb::PlayerPrefs::GetInt(StringKeys::Key_CashtOTAL, 0);
  walletSeen_ = true;
  levelEnded_ = saveMe_ = false;
  coinsOf_ = nullptr;
}

std::string SessionTally::Summary() const {
  return "levels won " + std::to_string(won) + ", lost on the clock " + std::to_string(lost) +
         ", continued " + std::to_string(continued) + "; kills " + std::to_string(kills) +
         "; cash earned " + std::to_string(earned) + ", spent " + std::to_string(spent);
}

}  // namespace game
