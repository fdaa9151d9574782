/*
 * Registers the component type, exposing no fields or operations for it.
 */
#include "game/side/UiControler.h"

#include "platform/data/ComponentRegistry.h"

namespace game {

FB_COMPONENT(UiControler) {}

}  // namespace game
