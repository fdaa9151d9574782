#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Text;
}

namespace game {

// How far the player is from the mission's goal, in whole units and "m"; still once the level
// stops.
class DistanceManager : public fb::Component {
 public:
  fb::Ref<fb::Text> distText;

  void Update() override;
};

}  // namespace game
