/*
 * Deactivates the object carrying the component, which hides everything beneath it as well.
 */
#include "game/flow/CashPanel.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

FB_COMPONENT(CashPanel) {
  type.Operation("Click", &CashPanel::Click);
}

void CashPanel::Click() {
  gameObject().SetActive(false);
}

}  // namespace game
