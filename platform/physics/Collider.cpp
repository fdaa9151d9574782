/*
 * Passes a collider's enable, disable and destroy hooks on to the current physics system, which
 * keeps the matching shape in its world; with none running they change nothing there. It also
 * finds the body a collider belongs to.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace fb {

Rigidbody* Collider::attachedRigidbody() const {
  // The climb starts at the object itself, so its own body wins over an ancestor's, and a disabled
  // Rigidbody is passed over.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* r = dynamic_cast<Rigidbody*>(c.get()); r && r->isActiveAndEnabled()) return r;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) {
    physics->EnableCollider(*this);
  } else if (!warnedNoPhysics_) {
    warnedNoPhysics_ = true;
    gameObject().world().log().Write(
        LogLevel::Warning, TypeName() + " on " + gameObject().path() +
                               ": no physics system is running; the collider does nothing");
  }
}

void Collider::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->DisableCollider(*this);
}

void Collider::OnDestroy() {
  if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->DestroyCollider(*this);
}

}  // namespace fb
