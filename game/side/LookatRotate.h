#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Faces `target` and orbits it about the world up axis at 20 degrees per second, anticlockwise
// seen from above (a fish school circling a wreck).
class LookatRotate : public fb::Component {
 public:
  fb::TransformRef target;

  void Update() override;
};

}  // namespace game
