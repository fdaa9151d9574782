#pragma once
#include "platform/core/Component.h"

namespace game {

// Spins its object about the world up axis through its own position.
class RotateThisObject : public fb::Component {
 public:
  float speed = 0;  // degrees per second

  void Update() override;
};

}  // namespace game
