#include "platform/physics/BoxCollider.h"

#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(BoxCollider) {
  // Fields of the base need the derived type spelled out.
  type.Field("isTrigger", static_cast<Watched<bool> BoxCollider::*>(&BoxCollider::isTrigger));
  type.Field("center", static_cast<Vec3 BoxCollider::*>(&BoxCollider::center));
  type.Field("size", &BoxCollider::size);
}

}  // namespace fb
