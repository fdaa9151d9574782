#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class ValueBar;
}

namespace game {

// A killable enemy's life: shown on its floating bar, paid out in coins when it reaches zero. The
// kill of a target (no hunter's brain beside it) counts for the level.
class EnemyDemageHandler : public fb::Component {
 public:
  int Life = 0;  // starting value from the template; may go below zero on the killing bite

  void Start() override;
  void TakeDamage(int amount);

 private:
  fb::Ref<fb::ValueBar> bar;
  bool killed_ = false;  // a second bite in the killing frame must not pay or count again
};

}  // namespace game
