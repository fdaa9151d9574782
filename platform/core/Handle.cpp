/*
 * Reaches a transform through a weak reference to its object, looked up again on each access, so a
 * destroyed object yields null or a fault.
 */
#include "platform/core/Handle.h"

#include "platform/core/GameObject.h"

namespace fb {

TransformRef::TransformRef(const Transform* t) : obj_(t ? &t->gameObject() : nullptr) {}

Transform* TransformRef::Get() const {
  GameObject* o = obj_.Get();
  return o ? &o->transform() : nullptr;
}

Transform& TransformRef::Checked() const {
  Transform* t = Get();
  if (!t) throw MissingReferenceFault("the transform's object is not set or was destroyed");
  return *t;
}

}  // namespace fb
