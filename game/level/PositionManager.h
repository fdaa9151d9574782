#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class Transform;
}

namespace game {

// Holder of the start points (its children); moves `player` to the selected one.
class PositionManager : public fb::Component {
 public:
  static inline fb::Ref<PositionManager> instance;
  int Selected = 0;
  fb::TransformRef player;

  void Awake() override;
  fb::Transform& ReturnSelected();
};

}  // namespace game
