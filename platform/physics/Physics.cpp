/*
 * Answers game code's ray casts, sphere casts and gravity calls through the current PhysicsSystem,
 * looked up again on each call, so no state is held here. The physics world names what a cast hit
 * by collider id, and Find turns that id back into the component.
 */
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace fb {

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 dir, float maxDistance) {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (!physics) return std::nullopt;
  std::optional<RayHit> hit = physics->world().Raycast(origin, dir, maxDistance);
  if (!hit) return std::nullopt;
  // Null when the id's component no longer resolves; the hit is then dropped, so a reported one
  // has a collider.
  Collider* collider = physics->Find(hit->collider);
  if (!collider) return std::nullopt;
  return RaycastHit{collider, hit->distance, hit->point, hit->normal};
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 dir,
                                              float maxDistance, const GameObject* ignore) {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (!physics) return std::nullopt;
  std::function<bool(ColliderId)> skip;
  if (ignore) {
    skip = [physics, ignore](ColliderId id) {
      Collider* c = physics->Find(id);
      // Climbs from the collider's object to the root: with `ignore` a car, a collider on its
      // wheel matches at the second object. An id with no component is not skipped.
      for (const GameObject* o = c ? &c->gameObject() : nullptr; o; o = o->parent())
        if (o == ignore) return true;
      return false;
    };
  }
  std::optional<RayHit> hit = physics->world().SphereCast(origin, radius, dir, maxDistance, skip);
  if (!hit) return std::nullopt;
  Collider* collider = physics->Find(hit->collider);
  if (!collider) return std::nullopt;
  return RaycastHit{collider, hit->distance, hit->point, hit->normal};
}

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 dir,
                                              float maxDistance,
                                              const std::function<bool(const Collider&)>& skip) {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (!physics) return std::nullopt;
  std::function<bool(ColliderId)> skipId;
  // Calling an empty std::function throws, so an empty `skip` gets no wrapper.
  if (skip) {
    // Holds `skip` by reference, so the wrapper must not outlive this call.
    skipId = [physics, &skip](ColliderId id) {
      Collider* c = physics->Find(id);
      return c && skip(*c);
    };
  }
  std::optional<RayHit> hit = physics->world().SphereCast(origin, radius, dir, maxDistance, skipId);
  if (!hit) return std::nullopt;
  Collider* collider = physics->Find(hit->collider);
  if (!collider) return std::nullopt;
  return RaycastHit{collider, hit->distance, hit->point, hit->normal};
}

Vec3 Physics::gravity() {
  PhysicsSystem* physics = PhysicsSystem::Current();
  return physics ? physics->world().GetGravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
  // Without a system the value is dropped, and gravity() still gives its default.
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->world().SetGravity(g);
}

}  // namespace fb
