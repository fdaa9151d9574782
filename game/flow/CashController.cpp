/*
 * Sells mission types against the cash held by Wallet and keeps the displayed total current.
 * Unlock checks the order first and the price second, and a refusal opens the message panel
 * without changing any stored value. A purchase raises the stored count, notifies
 * levelUnlockSystem, then stores the reduced cash.
 */
#include "game/flow/CashController.h"

#include <string>

#include "game/core/LevelTables.h"
#include "game/core/StringKeys.h"
#include "game/flow/Wallet.h"
#include "game/flow/levelUnlockSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(CashController) {
  type.Field("cashtext", &CashController::cashtext);
  type.Field("paneltext", &CashController::paneltext);
  type.Field("panel", &CashController::panel);
  type.Operation("Unlock", &CashController::Unlock);
  type.Operation("PanelbUTTON", &CashController::PanelbUTTON);
}

// Amount is not a registered field; its prices are copied from LevelTables.
CashController::CashController()
    : Amount(std::vector<int>(LevelTables::typePrices.begin(), LevelTables::typePrices.end())) {}

void CashController::Start() {
  ShowCash();
}

void CashController::Update() {
  // Comparing revisions avoids rebuilding the text every frame.
  if (shownRevision_ != Wallet::revision()) ShowCash();
}

void CashController::ShowCash() {
  shownRevision_ = Wallet::revision();
  cashtext->SetText(Wallet::prefix() + std::to_string(Wallet::Cash()));
}

void CashController::Unlock(int levelnumber) {
  // Nothing stored reads as 0, so the first purchase must be levelnumber 1.
  int bought = PlayerPrefs::GetInt(StringKeys::Key_Level_TypeOverAll, 0);
  int cash = Wallet::Cash();
  Debug::Log(std::to_string(bought) + "current");
  Debug::Log(std::to_string(levelnumber) + "levelNumber");
  // Types are sold strictly in order: only the next one in line can be bought.
  if (levelnumber != static_cast<long long>(bought) + 1) {
    panel->SetActive(true);
    paneltext->SetText("Need To Unlock Level Number  " + std::to_string(levelnumber) + "  First");
    return;
  }
  // The count bought doubles as the index of the next price: with 2 bought, only levelnumber 3
  // gets this far, and it costs Amount[2].
  int price = Amount[bought];
  // Cash equal to the price is enough. With 300 in cash and a price of 500, the message asks for
  // 200 more.
  if (cash < price) {
    panel->SetActive(true);
    paneltext->SetText("Need More  " + std::to_string(price - cash) + " Cash To Unlock ");
    return;
  }
  PlayerPrefs::SetInt(StringKeys::Key_Level_TypeOverAll, bought + 1);
  levelUnlockSystem::instance->LevelUnlockMain();
  Wallet::Store(static_cast<long long>(cash) - price);
  ShowCash();
}

void CashController::PanelbUTTON() {
  panel->SetActive(false);
}

}  // namespace game
