#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Watched.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsTypes.h"

namespace fb {

class PhysicsSystem;
class Rigidbody;

// A shape in the running engine's physics world, at its object's transform. The component's own
// enabled flag switches it on and off; an inactive object's collider is off. On an object with
// a Rigidbody (its own or an ancestor's) it is part of that body; without one it follows its
// object's transform at every physics step.
//
// Shape fields (sizes, center) and the object's scale are read when the collider is switched
// on; switch it off and on again to apply new ones. A change of isTrigger applies at the next
// physics step.
class Collider : public Component {
 public:
  Watched<bool> isTrigger = false;
  Vec3 center;  // offset from the object's origin, in its local space

  // The nearest enabled Rigidbody on this object or an ancestor; null when there is none.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  // The shape in the object's local space, before its scale.
  virtual ShapeSpec Shape() const = 0;

 private:
  friend class PhysicsSystem;

  ColliderId worldId_;  // null until made, or when the shape was unusable
  bool appliedTrigger_ = false;
  ShapeSpec appliedShape_;  // what worldId_ was made from, to tell when it must be remade
  Vec3 appliedScale_{1, 1, 1};
  BodyId body_;         // the body it was last attached to
  SlotId rigidbody_;    // that body's component
  Vec3 localPosition_;  // pose relative to the body's object, when on a descendant
  Quat localRotation_;
  bool localKnown_ = false;  // false: place it on its body at the next step
  bool ownBody_ = false;     // on the body of its own object, so it moves with it
  Vec3 syncedPosition_;      // its object's pose last given to the world, while without a body
  Quat syncedRotation_;
  uint64_t syncedAt_ = 0;  // the transform's change stamp when its pose was last compared
  bool poseKnown_ = false;
  bool listed_ = false;     // known to the physics system
  uint32_t listIndex_ = 0;  // place in its list, while listed
  uint64_t visitedAt_ = 0;  // the step that last chose to look at it
  bool warnedNoPhysics_ = false;
};

}  // namespace fb
