#include "platform/physics/CapsuleCollider.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(CapsuleCollider) {
  type.Field("isTrigger", &CapsuleCollider::isTrigger);
  type.Field("center", &CapsuleCollider::center);
  type.Field("radius", &CapsuleCollider::radius);
  type.Field("height", &CapsuleCollider::height);
}

}  // namespace fb
