#pragma once
#include <limits>
#include <optional>

#include "platform/math/Vec3.h"

namespace fb {

class Collider;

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
  static Vec3 gravity();
  static void SetGravity(Vec3 g);
};

}  // namespace fb
