#include "platform/physics/CapsuleCollider.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(CapsuleCollider) {
  // Fields of the base need the derived type spelled out.
  type.Field("isTrigger",
             static_cast<Watched<bool> CapsuleCollider::*>(&CapsuleCollider::isTrigger));
  type.Field("center", static_cast<Vec3 CapsuleCollider::*>(&CapsuleCollider::center));
  type.Field("radius", &CapsuleCollider::radius);
  type.Field("height", &CapsuleCollider::height);
}

}  // namespace fb
