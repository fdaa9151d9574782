#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// Shows ":" and the stored cash total once, when it starts.
class CashView : public fb::Component {
 public:
  fb::Ref<fb::Text> cashText;

  void Start() override;
};

}  // namespace game
