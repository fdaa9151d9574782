#pragma once
// Internal to platform/physics.
#include <memory>

#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;

namespace fb {

// Makes Bullet shapes from shape descriptions, with the owner's scale baked in.
class ShapeBuilder {
 public:
  // Null when the description is usable, else why not.
  static const char* Check(const ShapeSpec& desc);
  // The shape for `desc` at `scale` (finite), or null when Check fails.
  static std::unique_ptr<btCollisionShape> Build(const ShapeSpec& desc, Vec3 scale);
};

}  // namespace fb
