/*
 * Hands the whole wait to a delayed destroy in Start, so no countdown runs here.
 */
#include "game/side/Destroy5.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(Destroy5) {
  type.Field("delay", &Destroy5::delay);
}

void Destroy5::Start() {
  GameObject::Destroy(gameObject(), delay);
}

}  // namespace game
