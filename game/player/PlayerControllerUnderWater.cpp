/*
 * Drives a rigid body from keys and axes, once per frame. Update first derives the speed limit
 * from the previous frame's flags, then refreshes those flags, caps and damps the velocity, and
 * finally adds the push and the jump or lift. Start checks the setup, and body supplies the
 * Rigidbody or raises a fault.
 */
#include "game/player/PlayerControllerUnderWater.h"

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerControllerUnderWater) {
  type.Field("walkSpeed", &PlayerControllerUnderWater::walkSpeed);
  type.Field("runSpeed", &PlayerControllerUnderWater::runSpeed);
  type.Field("AirModifier", &PlayerControllerUnderWater::AirModifier);
  type.Field("fakeFriction", &PlayerControllerUnderWater::fakeFriction);
  type.Field("jumpForce", &PlayerControllerUnderWater::jumpForce);
  type.Field("isGroundCheck", &PlayerControllerUnderWater::isGroundCheck);
  type.Field("canJump", &PlayerControllerUnderWater::canJump);
  type.Field("isUnderWater", &PlayerControllerUnderWater::isUnderWater);
  type.Field("move", &PlayerControllerUnderWater::move);
  type.Field("isMoving", &PlayerControllerUnderWater::isMoving);
  type.Field("isGrounded", &PlayerControllerUnderWater::isGrounded);
}

Rigidbody* PlayerControllerUnderWater::body() const {
  Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb)
    throw MissingReferenceFault("PlayerControllerUnderWater needs a Rigidbody on its object");
  return rb;
}

void PlayerControllerUnderWater::Start() {
  // Called for its check alone, so a missing Rigidbody is reported at Start.
  body();
  move.x = 10;
  move.z = 10;
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(AirModifier > 0)) {
    // A divisor of 0 or below would make the speed limit infinite or negative; refuse the data.
    SetEnabled(false);
    throw Fault("AirModifier must be positive (is " + std::to_string(AirModifier) +
                "); the controller is switched off");
  }
}

void PlayerControllerUnderWater::Update() {
  Rigidbody& rb = *body();
  Transform& t = transform();

  // The limit of this frame comes from the flags the previous frame left.
  Speed = (Running && isMoving && isGrounded) ? runSpeed : walkSpeed / AirModifier;

  isGrounded = Physics::Raycast(t.position(), Vec3::Down(), isGroundCheck).has_value();
  Running = Input::GetKey("LeftShift");
  _Jump = Input::GetKeyDown("Space");

  const float h = Input::GetAxis("Horizontal");
  const float v = Input::GetAxis("Vertical");
  // Axis values between -0.1 and 0.1 count as no input. A jump press alone counts as moving.
  isMoving = h >= 0.1f || h <= -0.1f || v >= 0.1f || v <= -0.1f || _Jump;

  Vec3 vel = rb.velocity();
  // The cap covers vertical speed too, but the friction below damps only x and z. With the default
  // walk limit, 10 / 1.5 or about 6.67, a level speed of 10 drops to 6.67 and then to about 5.73.
  if (vel.Magnitude() > Speed) vel = vel.Normalized() * Speed;
  vel.x *= fakeFriction;
  vel.z *= fakeFriction;
  rb.SetVelocity(vel);

  // Normalizing leaves only the ratio of x to z: 10 and 10 become about 0.71 each, and Speed alone
  // sets the strength.
  const Vec3 push = t.TransformDirection(Vec3{move.x, 0, move.z}.Normalized());
  if (isMoving) rb.AddForce(push * Speed, ForceMode::Force);

  if ((isGrounded && canJump && _Jump) || isUnderWater)
    rb.AddForce(t.up() * jumpForce, ForceMode::Impulse);
}

}  // namespace game
