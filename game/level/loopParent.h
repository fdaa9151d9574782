#pragma once
#include "platform/core/Component.h"

namespace game {

// Switches on the one child of the level-content holder that the stored level number names.
class loopParent : public fb::Component {
 public:
  bool ischallenge = false;  // true on the holder of challenge levels
  int current = 0;           // the child that was switched on

  void Awake() override;
};

}  // namespace game
