/*
 * Forwards a component's motion calls to its physics body while one exists, and stores them in the
 * component while none does. Each accessor asks WorldOf for the world holding body_ and falls back
 * to velocity_, angularVelocity_ or pending_ when it gets null. The four force calls meet in
 * Apply, which takes world-frame vectors. Move requests are only recorded here and announced to
 * the physics system, which also makes and removes the body through the enable and disable hooks.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/PhysicsSystem.h"

namespace fb {

FB_COMPONENT(Rigidbody) {
  type.Field("mass", &Rigidbody::mass);
  type.Field("drag", &Rigidbody::drag);
  type.Field("angularDrag", &Rigidbody::angularDrag);
  type.Field("useGravity", &Rigidbody::useGravity);
  type.Field("isKinematic", &Rigidbody::isKinematic);
}

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The world holding this body, or null while it has none.
PhysicsWorld* WorldOf(BodyId body) {
  // Looked up afresh on each call, so a handle whose body has gone gives null instead of being
  // used.
  PhysicsSystem* physics = PhysicsSystem::Current();
  return physics && physics->world().IsValid(body) ? &physics->world() : nullptr;
}

}  // namespace

Vec3 Rigidbody::velocity() const {
  if (PhysicsWorld* w = WorldOf(body_)) return w->GetVelocity(body_);
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (!Finite(v)) return;
  if (PhysicsWorld* w = WorldOf(body_)) {
    w->SetVelocity(body_, v);
  } else {
    velocity_ = v;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (PhysicsWorld* w = WorldOf(body_)) return w->GetAngularVelocity(body_) * kRadToDeg;
  // Both branches hold radians per second and convert on the way out: a stored pi reads as 180.
  return angularVelocity_ * kRadToDeg;
}

void Rigidbody::SetAngularVelocity(Vec3 degreesPerSecond) {
  if (!Finite(degreesPerSecond)) return;
  Vec3 radians = degreesPerSecond * kDegToRad;
  if (PhysicsWorld* w = WorldOf(body_)) {
    w->SetAngularVelocity(body_, radians);
  } else {
    angularVelocity_ = radians;
  }
}

void Rigidbody::Apply(Vec3 v, ForceMode mode, bool torque) {
  // Pending slots are sums, so one NaN let in here would spoil whatever is added later.
  if (!Finite(v)) return;
  if (PhysicsWorld* w = WorldOf(body_)) {
    if (torque) {
      w->AddTorque(body_, v, mode);
    } else {
      w->AddForce(body_, v, mode);
    }
    return;
  }
  if (isKinematic) return;
  // Calls before the body exists add up per slot: forces of 3 and 4 along x leave 7. A mode other
  // than Force lands in an impulse slot.
  Vec3& slot = torque ? (mode == ForceMode::Force ? pending_.torque : pending_.torqueImpulse)
                      : (mode == ForceMode::Force ? pending_.force : pending_.impulse);
  slot += v;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  Apply(force, mode, false);
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
  PhysicsWorld* w = WorldOf(body_);
  // Turned into world frame at the time of the call, so a pending force keeps its direction if the
  // object rotates afterwards.
  Apply((w ? w->GetRotation(body_) : transform().rotation()) * force, mode, false);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  Apply(torque, mode, true);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  PhysicsWorld* w = WorldOf(body_);
  Apply((w ? w->GetRotation(body_) : transform().rotation()) * torque, mode, true);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (PhysicsWorld* w = WorldOf(body_)) {
    w->SetKinematic(body_, kinematic);
    // Recorded as already given, so the field doesn't look like a direct write later.
    appliedKinematic_ = kinematic;
  }
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity = on;
  if (PhysicsWorld* w = WorldOf(body_)) {
    w->SetUseGravity(body_, on);
    appliedGravity_ = on;
  }
}

void Rigidbody::SetMass(float m) {
  if (!std::isfinite(m)) return;
  mass = m;
  if (PhysicsWorld* w = WorldOf(body_)) {
    w->SetMass(body_, m);
    appliedMass_ = m;
  }
}

void Rigidbody::MovePosition(Vec3 position) {
  if (!Finite(position)) return;
  NoteMove();
  hasMovePosition_ = true;
  movePosition_ = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w))
    return;
  NoteMove();
  hasMoveRotation_ = true;
  moveRotation_ = rotation.Normalized();
}

void Rigidbody::NoteMove() {
  // Must run before the caller raises its own flag. MovePosition followed by MoveRotation then
  // announces the component once, not twice.
  if (hasMovePosition_ || hasMoveRotation_) return;
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->MoveRequested(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) {
    physics->EnableBody(*this);
  } else if (!warnedNoPhysics_) {
    // Set once and not cleared here, so repeated enabling doesn't flood the log.
    warnedNoPhysics_ = true;
    gameObject().world().log().Write(
        LogLevel::Warning,
        "Rigidbody on " + gameObject().path() + ": no physics system is running; it does nothing");
  }
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->DisableBody(*this);
}

void Rigidbody::OnDestroy() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->DisableBody(*this);
}

}  // namespace fb
