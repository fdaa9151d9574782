/*
 * Forwards game code's queries to the current physics system's world. Without a system a ray hits
 * nothing, gravity reads as a default and setting it has no effect.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsSystem.h"

namespace fb {

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 dir, float maxDistance) {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (!physics) return std::nullopt;
  std::optional<RayHit> hit = physics->world().Raycast(origin, dir, maxDistance);
  if (!hit) return std::nullopt;
  Collider* collider = physics->Find(hit->collider);
  // The world reports an id; when no component answers to it any more, the hit is dropped.
  if (!collider) return std::nullopt;
  return RaycastHit{collider, hit->distance, hit->point, hit->normal};
}

Vec3 Physics::gravity() {
  PhysicsSystem* physics = PhysicsSystem::Current();
  return physics ? physics->world().GetGravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->world().SetGravity(g);
}

}  // namespace fb
