#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Gives a hunter's model the motion its clips only name: a swim cycle while it follows (the tail
// sweeping, the legs paddling in turn, the body swaying against the tail), a lunge with the jaws
// gaping and snapping shut on every attack cycle, a rearing roar with the jaws wide and a roll
// onto its side when it dies. Moves only the model and its joints, so colliders and the chase
// keep the root's pose. The joints are optional: a model without them sways whole.
class HunterPose : public fb::Component {
 public:
  fb::TransformRef model;
  fb::TransformRef tail;       // turns about its up axis
  fb::TransformRef jaw;        // hinged at its back; positive pitch opens it
  fb::TransformRef legsFront;  // paddle about their right axis, front and back in turn
  fb::TransformRef legsBack;
  float stride = 0.12f;  // bob height of the gait, in model units
  float lunge = 0.9f;    // how far forward the attack thrusts
  float rear = 22;       // degrees the head comes up in a roar
  float strokes = 5;     // swim cycles over the follow clip (two footsteps each)
  float tailSwing = 24;  // degrees of the tail's sweep
  float legSwing = 35;   // degrees of the legs' paddle
  float jawOpen = 30;    // degrees at the widest gape
  float sway = 6;        // degrees the body turns against the tail

  void LateUpdate() override;

  float jawAngle() const { return jawAngle_; }
  float tailAngle() const { return tailAngle_; }

 private:
  float jawAngle_ = 0;
  float tailAngle_ = 0;
};

}  // namespace game
