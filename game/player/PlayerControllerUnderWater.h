#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace fb {
class Rigidbody;
}

namespace game {

// Walk, run and jump on a rigid body, adapted for water: capped speed, fake friction, a push while
// there is input and a lift while under water.
class PlayerControllerUnderWater : public fb::Component {
 public:
  float walkSpeed = 10;
  float runSpeed = 15;
  float AirModifier = 1.5f;  // divisor of walkSpeed; must be positive
  float fakeFriction = 0.86f;
  float jumpForce = 40;
  float isGroundCheck = 1;  // length of the ground ray
  bool canJump = true;
  bool isUnderWater = true;
  fb::Vec3 move;  // local push direction (x, z); set to 10, 10 on the first frame
  bool isMoving = true;
  bool isGrounded = true;

  void Start() override;
  void Update() override;

  float speedLimit() const { return Speed; }

 private:
  fb::Rigidbody* body() const;

  float Speed = 0;
  bool Running = false;
  bool _Jump = false;
};

}  // namespace game
