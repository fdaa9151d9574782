/*
 * Exposes the movement flag and its two switches to scene data, and publishes the component in
 * Start so other components can reach the flag.
 */
#include "game/level/AllowPlayerMove.h"

#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(AllowPlayerMove) {
  type.Field("isMove", &AllowPlayerMove::isMove);
  type.ClassField("instance", &AllowPlayerMove::instance);
  type.Operation("Movementallowed", &AllowPlayerMove::Movementallowed);
  type.Operation("NotMovementallowed", &AllowPlayerMove::NotMovementallowed);
}

void AllowPlayerMove::Start() {
  instance = this;
}

}  // namespace game
