#include "platform/physics/SphereCollider.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(SphereCollider) {
  // Fields of the base need the derived type spelled out.
  type.Field("isTrigger", static_cast<Watched<bool> SphereCollider::*>(&SphereCollider::isTrigger));
  type.Field("center", static_cast<Vec3 SphereCollider::*>(&SphereCollider::center));
  type.Field("radius", &SphereCollider::radius);
}

}  // namespace fb
