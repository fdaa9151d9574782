#pragma once
#include "platform/physics/Collider.h"

namespace fb {

// A capsule along the object's local y, `height` from tip to tip.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;

 protected:
  ShapeSpec Shape() const override { return ShapeSpec::Capsule(radius, height, center); }
};

}  // namespace fb
