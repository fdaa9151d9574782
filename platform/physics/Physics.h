#pragma once
#include <functional>
#include <limits>
#include <optional>

#include "platform/math/Vec3.h"

namespace fb {

class Collider;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;  // never null in a reported hit
  float distance = 0;            // from the ray's origin
  Vec3 point;
  Vec3 normal;
};

// Queries of the running engine's physics world, as game code makes them.
struct Physics {
  // The first solid collider along the ray, triggers ignored; `dir` need not be unit length.
  // Sees the world as the last physics step left it. Nothing without a physics system.
  static std::optional<RaycastHit> Raycast(
      Vec3 origin, Vec3 dir, float maxDistance = std::numeric_limits<float>::infinity());
  // The first solid collider a sphere meets moving along the ray, triggers ignored, and so are the
  // colliders of `ignore` and its descendants (the caster's own body). `distance` is how far the
  // centre gets before it touches. A sphere already touching something it moves away from is
  // free to go.
  static std::optional<RaycastHit> SphereCast(
      Vec3 origin, float radius, Vec3 dir,
      float maxDistance = std::numeric_limits<float>::infinity(),
      const GameObject* ignore = nullptr);
  // The same, looking past every collider `skip` says to (what moves, for a view of the scenery).
  static std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 dir,
                                              float maxDistance,
                                              const std::function<bool(const Collider&)>& skip);
  static Vec3 gravity();
  static void SetGravity(Vec3 g);
};

}  // namespace fb
