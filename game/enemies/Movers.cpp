/*
 * Tells moving things from scenery by a rigidbody, or failing that by a known tag or movement
 * component.
 */
#include "game/enemies/Movers.h"

#include "game/enemies/CameraPath.h"
#include "game/enemies/FollowPath.h"
#include "game/enemies/SharkMovement.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

bool Movers::Has(const fb::Collider& c) {
  if (c.attachedRigidbody()) return true;
  // Climbs to the root, since the collider may sit on a child of the object that carries the tag
  // or component.
  for (const fb::GameObject* o = &c.gameObject(); o; o = o->parent()) {
    for (const char* tag : {"Enemy", "Player", "Bomb", "STAG", "Change"})
      if (o->CompareTag(tag)) return true;
    if (o->GetComponent<SharkMovement>() || o->GetComponent<CameraPath>() ||
        o->GetComponent<FollowPath>())
      return true;
  }
  return false;
}

}  // namespace game
