/*
 * Start makes one delayed destroy call with `dest` as the wait; nothing runs per frame.
 */
#include "game/side/Destroys.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(Destroys) {
  type.Field("dest", &Destroys::dest);
}

void Destroys::Start() {
  GameObject::Destroy(gameObject(), dest);
}

}  // namespace game
