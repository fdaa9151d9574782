#include "platform/physics/SphereCollider.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(SphereCollider) {
  type.Field("isTrigger", &SphereCollider::isTrigger);
  type.Field("center", &SphereCollider::center);
  type.Field("radius", &SphereCollider::radius);
}

}  // namespace fb
