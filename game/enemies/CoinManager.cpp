#include "game/enemies/CoinManager.h"

#include <climits>
#include <string>

#include "game/core/StringKeys.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

namespace {

// The wallet is a 32-bit store value: repeated doubling or a huge bound argument stops at the
// largest amount instead of wrapping into debt.
int SaturatedAdd(int a, int b) {
  long long s = static_cast<long long>(a) + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}

}  // namespace

FB_COMPONENT(CoinManager) {
  type.Field("Coins", &CoinManager::Coins);
  type.Field("CoinsBonus", &CoinManager::CoinsBonus);
  type.Field("CoinsCurrentT", &CoinManager::CoinsCurrentT);
  type.Field("CoinsTotal", &CoinManager::CoinsTotal);
  type.Field("CoinsEarn", &CoinManager::CoinsEarn);
  type.Field("CoinBonus", &CoinManager::CoinBonus);
  type.Field("TotalR", &CoinManager::TotalR);
  type.ClassField("instance", &CoinManager::instance);
  type.Operation("AddCoins", &CoinManager::AddCoins);
  type.Operation("AddBonusCoins", &CoinManager::AddBonusCoins);
  type.Operation("UpdateText", &CoinManager::UpdateText);
  type.Operation("DoubleReward", &CoinManager::DoubleReward);
}

void CoinManager::Start() {
  instance = this;
  Coins = 0;
  CoinsBonus = 0;
  CoinsCurrentT = 0;
}

void CoinManager::AddCoins(int Amount) {
  Coins = SaturatedAdd(Coins, Amount);
}

void CoinManager::AddBonusCoins(int Coinst) {
  CoinsBonus = SaturatedAdd(CoinsBonus, Coinst);
}

void CoinManager::UpdateText() {
  CoinsEarn->SetText(std::to_string(Coins));
  CoinBonus->SetText(std::to_string(CoinsBonus));
  CoinsCurrentT = SaturatedAdd(Coins, CoinsBonus);
  TotalR->SetText(std::to_string(CoinsCurrentT));
}

void CoinManager::DoubleReward() {
  CoinsCurrentT = SaturatedAdd(CoinsCurrentT, CoinsCurrentT);
  TotalR->SetText(std::to_string(CoinsCurrentT));
}

void CoinManager::OnDestroy() {
  // Read the wallet now, not at level start, so cash other writers banked meanwhile is kept.
  CoinsTotal = SaturatedAdd(PlayerPrefs::GetInt(StringKeys::Key_CashtOTAL, 0), CoinsCurrentT);
  PlayerPrefs::SetInt(StringKeys::Key_CashtOTAL, CoinsTotal);
  Coins = 0;
  CoinsBonus = 0;
}

}  // namespace game
