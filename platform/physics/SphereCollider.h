#pragma once
#include "platform/physics/Collider.h"

namespace fb {

// A sphere around the collider's center; the object's largest scale axis scales its radius.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapeSpec Shape() const override { return ShapeSpec::Sphere(radius, center); }
};

}  // namespace fb
