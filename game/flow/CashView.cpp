/*
 * Shows the cash total and redraws it when Wallet's revision changes.
 */
#include "game/flow/CashView.h"

#include <string>

#include "game/flow/Wallet.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(CashView) {
  type.Field("cashText", &CashView::cashText);
}

void CashView::Start() {
  shownRevision_ = Wallet::revision();
  cashText->SetText(Wallet::prefix() + std::to_string(Wallet::Cash()));
}

void CashView::Update() {
  // Start doubles as the redraw; it records the new revision, which ends the mismatch.
  if (shownRevision_ != Wallet::revision()) Start();
}

}  // namespace game
