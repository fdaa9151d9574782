#pragma once
#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace fb {

// Handle to a collider of a PhysicsWorld. Generation 0 is null; destroying a collider moves its
// slot's generation on, so an old handle never reaches whatever reuses the slot.
struct ColliderId {
  uint32_t index = 0;
  uint32_t gen = 0;

  constexpr bool IsNull() const { return gen == 0; }
  constexpr auto operator<=>(const ColliderId&) const = default;
};

// Handle to a rigid body of a PhysicsWorld; same rules as ColliderId.
struct BodyId {
  uint32_t index = 0;
  uint32_t gen = 0;

  constexpr bool IsNull() const { return gen == 0; }
  constexpr auto operator<=>(const BodyId&) const = default;
};

enum class ShapeKind { Box, Sphere, Capsule, ConvexHull };

// A collider's shape in its owner's local space, before the owner's scale. The scale given when
// the collider is made is baked in: boxes and hulls scale per axis, a sphere's radius by the
// largest axis, a capsule's radius by the larger of x and z and its height by y.
struct ShapeSpec {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
  float radius = 0.5f;                 // Sphere, Capsule
  float height = 2.0f;                 // Capsule: tip to tip, along local y
  std::vector<Vec3> points;            // ConvexHull: any cloud, its hull is used
  Vec3 center;                         // offset from the owner's origin

  static ShapeSpec Box(Vec3 halfExtents, Vec3 center = {}) {
    ShapeSpec d;
    d.kind = ShapeKind::Box;
    d.halfExtents = halfExtents;
    d.center = center;
    return d;
  }
  static ShapeSpec Sphere(float radius, Vec3 center = {}) {
    ShapeSpec d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    d.center = center;
    return d;
  }
  static ShapeSpec Capsule(float radius, float height, Vec3 center = {}) {
    ShapeSpec d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.center = center;
    return d;
  }
  static ShapeSpec ConvexHull(std::vector<Vec3> points, Vec3 center = {}) {
    ShapeSpec d;
    d.kind = ShapeKind::ConvexHull;
    d.points = std::move(points);
    d.center = center;
    return d;
  }
};

// A rigid body's starting state. Mass is clamped to [1e-7, 1e9]; drags below zero count as zero.
struct BodySpec {
  Vec3 position;
  Quat rotation;
  float mass = 1.0f;
  bool kinematic = false;
  bool useGravity = true;
  float drag = 0.0f;          // linear: v *= max(0, 1 - drag * dt) each step
  float angularDrag = 0.05f;  // likewise for angular velocity
  uint64_t user = 0;
};

enum class ForceMode {
  Force,    // spread over the next step: velocity changes by F / m * dt
  Impulse,  // at once: velocity changes by J / m
};

struct RayHit {
  ColliderId collider;
  float distance = 0.0f;  // from the ray's origin along its direction
  Vec3 point;
  Vec3 normal;
};

// Trigger kinds sort before collision kinds, enter before stay before exit.
enum class ContactKind {
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  CollisionEnter,
  CollisionStay,
  CollisionExit,
};

// One pair, reported once per step; the caller delivers it to both sides. a < b. The colliders'
// user data comes along, so an exit can still be routed after one side was destroyed.
struct ContactEvent {
  ContactKind kind = ContactKind::TriggerEnter;
  ColliderId a;
  ColliderId b;
  uint64_t userA = 0;
  uint64_t userB = 0;
};

}  // namespace fb
