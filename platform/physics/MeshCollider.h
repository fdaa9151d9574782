#pragma once
#include "platform/physics/Collider.h"

namespace fb {

// The shape of the model its object's MeshRenderer shows: the box of its bounds, or with
// `convex` the hull of its vertices. Without a renderer or a model it is a unit box. The model
// is read when the collider is switched on, so a renderer must come with the object.
class MeshCollider : public Collider {
 public:
  bool convex = false;

 protected:
  ShapeSpec Shape() const override;
};

}  // namespace fb
