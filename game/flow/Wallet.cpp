/*
 * Keeps the cash total under one PlayerPrefs key, with Store as the only writer here.
 */
#include "game/flow/Wallet.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/core/StringKeys.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

int Wallet::Cash() {
  int cash = PlayerPrefs::GetInt(StringKeys::Key_CashtOTAL, 0);
  if (cash >= 0) return cash;
  Debug::LogWarning("stored cash total " + std::to_string(cash) + " is negative; counting it as 0");
  return 0;
}

int Wallet::Store(long long cash) {
  int stored = static_cast<int>(std::clamp<long long>(cash, INT_MIN, INT_MAX));
  PlayerPrefs::SetInt(StringKeys::Key_CashtOTAL, stored);
  ++revision_;
  return stored;
}

// The sum is formed in long long: INT_MAX plus 1 reaches Store as 2147483648 and is clamped to
// 2147483647 instead of overflowing.
int Wallet::Add(long long amount) {
  return Store(static_cast<long long>(Cash()) + amount);
}

}  // namespace game
