#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// Shows ":" and the stored cash total, again after every change to it.
class CashView : public fb::Component {
 public:
  fb::Ref<fb::Text> cashText;

  void Start() override;
  void Update() override;

 private:
  int shownRevision_ = -1;
};

}  // namespace game
