#pragma once
#include "platform/core/Component.h"

namespace game {

// Removes its object `dest` seconds of game time after its first frame.
class Destroys : public fb::Component {
 public:
  float dest = 2;

  void Start() override;
};

}  // namespace game
