/*
 * Registers the lens settings as named component fields and finds the camera to draw with by a
 * depth-first walk of the current world, made afresh on each call.
 */
#include "platform/render/Camera.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/data/ComponentRegistry.h"

namespace fb {

FB_COMPONENT(Camera) {
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::Main() {
  World* w = CurrentWorld();
  if (!w) return nullptr;
  // Held in a std::function because the lambda has to call itself by name.
  std::function<Camera*(GameObject*)> walk = [&](GameObject* o) -> Camera* {
    // An inactive object ends the walk for its whole subtree.
    if (!o->activeInHierarchy()) return nullptr;
    for (auto& c : o->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) return cam;
    for (GameObject* ch : o->children())
      if (Camera* cam = walk(ch)) return cam;
    return nullptr;
  };
  for (GameObject* r : SceneRoots(*w))
    if (Camera* cam = walk(r)) return cam;
  return nullptr;
}

}  // namespace fb
