#pragma once
#include "platform/core/Component.h"

namespace game {

// Applies the player's stored sound choice to the listener volume on scenes without the switch.
class SmartSound : public fb::Component {
 public:
  void Awake() override;
};

}  // namespace game
