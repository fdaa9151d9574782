#pragma once
#include "platform/core/Component.h"

namespace game {

// Keeps exactly one copy of its object across scene loads: a later copy with the same tag goes.
class DontDestroy : public fb::Component {
 public:
  void Awake() override;
};

}  // namespace game
