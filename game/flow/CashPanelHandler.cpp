/*
 * Shows the cash total and pays out rewards. CashAdd opens the reward panel, adds to Wallet and
 * refreshes the text at once, while Update catches changes made elsewhere by comparing Wallet's
 * revision with the one last shown.
 */
#include "game/flow/CashPanelHandler.h"

#include <string>

#include "game/flow/Wallet.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(CashPanelHandler) {
  type.Field("CastTotalText", &CashPanelHandler::CastTotalText);
  type.Field("Cashpanel", &CashPanelHandler::Cashpanel);
  type.ClassField("instance", &CashPanelHandler::instance);
  type.Operation("UpdateCashText", &CashPanelHandler::UpdateCashText);
  type.Operation("CashAdd", &CashPanelHandler::CashAdd);
  type.Operation("CashPanelShow", &CashPanelHandler::CashPanelShow);
}

void CashPanelHandler::Start() {
  // The handler started last takes the slot, and PanelOpen reports on its panel.
  instance = this;
  UpdateCashText();
}

void CashPanelHandler::Update() {
  if (shownRevision_ != Wallet::revision()) UpdateCashText();
}

void CashPanelHandler::UpdateCashText() {
  // Recorded along with the text, so Update does nothing until the revision moves again.
  shownRevision_ = Wallet::revision();
  CastTotalText->SetText(std::to_string(Wallet::Cash()));
}

void CashPanelHandler::CashAdd(int cashtadd) {
  Cashpanel->SetActive(true);
  Wallet::Add(cashtadd);
  UpdateCashText();
}

void CashPanelHandler::CashPanelShow() {
  CashAdd(50);
}

}  // namespace game
