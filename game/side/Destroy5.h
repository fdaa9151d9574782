#pragma once
#include "platform/core/Component.h"

namespace game {

// Removes its object `delay` seconds of game time after its first frame.
class Destroy5 : public fb::Component {
 public:
  float delay = 0;

  void Start() override;
};

}  // namespace game
