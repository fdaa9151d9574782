/*
 * Rebuilds the waypoint list from the direct children, in child order, on waking; whatever the
 * field held before is dropped.
 */
#include "game/enemies/CreateAndDrawPath.h"

#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(CreateAndDrawPath) {
  type.Field("path", &CreateAndDrawPath::path);
}

void CreateAndDrawPath::Awake() {
  path.Clear();
  for (int i = 0; i < transform().childCount(); ++i)
    path.Add(TransformRef(transform().GetChild(i)));
}

}  // namespace game
