#pragma once
#include "platform/physics/Collider.h"

namespace fb {

// A box of `size` around the collider's center.
class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

 protected:
  ShapeSpec Shape() const override { return ShapeSpec::Box(size * 0.5f, center); }
};

}  // namespace fb
