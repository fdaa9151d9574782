#pragma once
#include "platform/core/Component.h"
#include "platform/core/List.h"

namespace game {

// Flight-style swimmer: roll, yaw and pitch torques from the axes and thrust from "Jump", all
// scaled by the body's mass.
class CharacterMotion : public fb::Component {
 public:
  int force = 30;
  fb::List<float> PYR;  // roll, yaw, pitch strengths

  void FixedUpdate() override;
};

}  // namespace game
