#pragma once
#include <string>

#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"

namespace fb {

class GameObject;

// What a collision hook learns about the other side of a solid contact.
struct Collision {
  Collider& collider;  // the other side's collider
  // The other side's velocity relative to this side's, as they were when the step began: the
  // speed of the impact, not what the solver left of it.
  Vec3 relativeVelocity;

  GameObject& gameObject() const { return collider.gameObject(); }
  const std::string& tag() const { return collider.tag(); }
};

}  // namespace fb
