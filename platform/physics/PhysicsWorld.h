#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace fb {

// A rigid-body world that knows nothing of scene objects. Colliders are shapes at an owner's pose;
// a collider attached to a body moves with it, one without a body stays where its owner last put
// it (SetColliderPose). Calls with null or dead handles do nothing and getters return defaults;
// calls with non-finite numbers are ignored, so a bad value never reaches the solver.
//
// Contacts are pairs of colliders: a trigger pair is any overlap with a trigger on either side;
// a collision pair is a solid contact with a dynamic body on at least one side. Both report
// enter once, stay every step, exit once. A collider switched off or destroyed leaves its pairs,
// which then exit at the next step.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 GetGravity() const;
  void SetGravity(Vec3 gravity);  // default (0, -9.81, 0)

  // --- Colliders ---
  // Null when a shape description is usable, else the reason, for the caller's log.
  static const char* CheckShape(const ShapeSpec& shape);
  // A collider at its owner's pose; the scale is baked into the shape. Null when CheckShape
  // fails or the pose is not finite.
  ColliderId CreateCollider(const ShapeSpec& shape, bool isTrigger, Vec3 position, Quat rotation,
                            Vec3 scale, uint64_t user);
  void DestroyCollider(ColliderId id);
  bool IsValid(ColliderId id) const;
  // It touched something at the last step, so its pairs will report an exit when it goes.
  bool HasContacts(ColliderId id) const;
  bool IsTrigger(ColliderId id) const;
  bool IsColliderEnabled(ColliderId id) const;
  // Switching off a solid collider reshapes its body, unless the body is about to be destroyed:
  // then the body keeps its shape until the next step or ray, and is reshaped there if it stayed.
  void SetColliderEnabled(ColliderId id, bool enabled, bool bodyGoing = false);
  // The owner's world pose. For a collider on a body this places it relative to the body, so
  // call it only when the owner moved relative to its body.
  void SetColliderPose(ColliderId id, Vec3 position, Quat rotation);
  uint64_t UserData(ColliderId id) const;
  BodyId GetBody(ColliderId id) const;  // null when the collider has none

  // --- Rigid bodies ---
  BodyId CreateBody(const BodySpec& desc);  // null when the pose is not finite
  // Its colliders stay, as colliders without a body where the body left them. When the caller
  // knows they are destroyed in the same removal (collidersGoing), they are only let go of:
  // placed nowhere and kept out of the world until they go.
  void DestroyBody(BodyId id, bool collidersGoing = false);
  bool IsValid(BodyId id) const;
  uint64_t UserData(BodyId id) const;
  // The collider keeps its current world pose and from now on moves with the body; solid ones
  // become part of the body's shape. Moves it off any body it was on.
  void AttachCollider(BodyId body, ColliderId collider);

  Vec3 GetPosition(BodyId id) const;
  Quat GetRotation(BodyId id) const;
  // Teleports a dynamic body; a kinematic body moves there at the next step and pushes what
  // it meets on the way, its velocity following from the move.
  void SetPose(BodyId id, Vec3 position, Quat rotation);
  // World frame, angular in radians per second. A kinematic body reports its last step's motion.
  Vec3 GetVelocity(BodyId id) const;
  // The velocity a body had as the last step began (before its drag) if it was dynamic then.
  Vec3 GetStepStartVelocity(BodyId id) const;
  void SetVelocity(BodyId id, Vec3 velocity);
  Vec3 GetAngularVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, Vec3 velocity);
  float GetMass(BodyId id) const;
  void SetMass(BodyId id, float mass);
  bool IsKinematic(BodyId id) const;
  void SetKinematic(BodyId id, bool kinematic);
  bool UsesGravity(BodyId id) const;
  void SetUseGravity(BodyId id, bool useGravity);
  float GetDrag(BodyId id) const;
  void SetDrag(BodyId id, float drag);
  float GetAngularDrag(BodyId id) const;
  void SetAngularDrag(BodyId id, float drag);

  // Kinematic bodies take no forces. Relative variants are in the body's own frame.
  void AddForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId id, Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(BodyId id, Vec3 torque, ForceMode mode = ForceMode::Force);

  // --- Simulation ---
  // Exactly one step of dt seconds (dt > 0), then this step's contacts are ready.
  void Step(float dt);
  // The last step's contact events, sorted by kind, then a, then b.
  const std::vector<ContactEvent>& Contacts() const;
  // The last step's contacts are the step before's, every one of them a stay both times.
  bool ContactsRepeated() const;
  // The dynamic bodies the last step may have moved: those awake when it began or ended.
  // Sleeping bodies keep their pose, so only these need writing back.
  const std::vector<BodyId>& MovedBodies() const;
  // Seconds spent inside Bullet's own step, summed over every step so far: the yardstick the
  // rest of the physics phase is measured against.
  double SolverSeconds() const;
  // The first solid collider along the ray; triggers are ignored. dir need not be unit length;
  // maxDistance may be infinite.
  std::optional<RayHit> Raycast(Vec3 origin, Vec3 dir, float maxDistance) const;
  // The first solid collider a sphere of the radius meets as it moves along the ray, triggers
  // ignored, and colliders `skip` answers true for. The hit's distance is how far the sphere's
  // centre travels before it touches; point and normal are on the surface it meets. Colliders the
  // sphere already overlaps at the start are not reported when it moves away from them, so a
  // caster resting against a wall can still slide off it.
  std::optional<RayHit> SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance,
                                   const std::function<bool(ColliderId)>& skip = {}) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fb
