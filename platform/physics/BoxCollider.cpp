#include "platform/physics/BoxCollider.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(BoxCollider) {
  type.Field("isTrigger", &BoxCollider::isTrigger);
  type.Field("center", &BoxCollider::center);
  type.Field("size", &BoxCollider::size);
}

}  // namespace fb
