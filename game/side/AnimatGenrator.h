#pragma once
#include "platform/core/Component.h"

namespace game {

// The passenger group of a stop: its children are the waiting passengers, all inactive in the
// scene data. When the group is activated it brings a random number of them to life.
class AnimatGenrator : public fb::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
