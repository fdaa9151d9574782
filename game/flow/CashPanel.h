#pragma once
#include "platform/core/Component.h"

namespace game {

// Close behaviour of a panel: its close button hides the panel carrying this.
class CashPanel : public fb::Component {
 public:
  void Click();
};

}  // namespace game
