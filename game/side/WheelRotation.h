#pragma once
#include "platform/core/Component.h"

namespace game {

// Spins its object about its own forward axis (a wheel whose axle is the local z).
class WheelRotation : public fb::Component {
 public:
  float rotspeed = 100;  // degrees per second

  void Update() override;
};

}  // namespace game
