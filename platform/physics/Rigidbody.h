#pragma once
#include "platform/core/Component.h"
#include "platform/core/Watched.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace fb {

class PhysicsSystem;

// Puts its object under the physics world's control. A dynamic body moves its object's transform
// after each physics step; a transform set by game code in between teleports it. A kinematic
// body follows its object's transform (or MovePosition / MoveRotation), pushing what it meets.
// The colliders of the object and of descendants without a Rigidbody of their own make its shape.
//
// The body exists while the component is enabled on an active object; switched off and on again
// it starts at rest. Velocities and forces given before then are applied when it is made. Fields
// written directly take effect at the next physics step; the setters act at once.
class Rigidbody : public Component {
 public:
  Watched<float> mass = 1;
  Watched<float> drag = 0;  // linear damping per second
  Watched<float> angularDrag = 0.05f;
  Watched<bool> useGravity = true;
  Watched<bool> isKinematic = false;

  // World frame, metres per second.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  // World frame, degrees per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 degreesPerSecond);

  // Force: spread over the next step (velocity changes by F / m * dt). Impulse: at once (J / m).
  // Relative variants are in the body's own frame. Kinematic bodies take none.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  void SetKinematic(bool kinematic);
  void SetUseGravity(bool on);
  void SetMass(float m);

  // Where the body goes in the next step; its transform follows after that step. A kinematic
  // body travels there (pushing what is in the way), a dynamic one is put there.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend class PhysicsSystem;

  struct Pending {
    Vec3 force, impulse, torque, torqueImpulse;  // world frame
  };
  void Apply(Vec3 world, ForceMode mode, bool torque);
  void NoteMove();  // the physics system writes it back after the next step

  BodyId body_;
  bool listed_ = false;
  uint32_t listIndex_ = 0;  // place in the physics system's list, while listed
  uint64_t visitedAt_ = 0;  // the step that last chose to look at it
  bool warnedNoPhysics_ = false;
  // What the body was last given, to notice fields written directly.
  float appliedMass_ = 1, appliedDrag_ = 0, appliedAngularDrag_ = 0.05f;
  bool appliedGravity_ = true, appliedKinematic_ = false;
  // The pose last written to (dynamic) or taken from (kinematic) the transform.
  Vec3 syncedPosition_;
  Quat syncedRotation_;
  uint64_t syncedAt_ = 0;  // the transform's change stamp when that pose was last compared
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vec3 movePosition_;
  Quat moveRotation_;
  // Its velocity as the last step began, for collision reports. The world keeps a dynamic body's;
  // it is held here for a kinematic one, and for one taken out of the world since.
  Vec3 stepVelocity_;
  bool stepVelocityHeld_ = true;
  // While there is no body.
  Vec3 velocity_, angularVelocity_;  // angular in radians per second
  Pending pending_;
};

}  // namespace fb
