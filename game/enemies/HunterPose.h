#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Gives a hunter's model the motion its clips only name: a bobbing gait while it follows, a
// lunge on every attack cycle, a rearing roar and a roll onto its side when it dies. Moves only
// the model child, so colliders and the chase keep the root's pose.
class HunterPose : public fb::Component {
 public:
  fb::TransformRef model;
  float stride = 0.12f;  // bob height of the gait, in model units
  float lunge = 0.9f;    // how far forward the attack thrusts
  float rear = 22;       // degrees the head comes up in a roar

  void LateUpdate() override;
};

}  // namespace game
