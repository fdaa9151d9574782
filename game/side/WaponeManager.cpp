/*
 * Makes an empty component type known to the registry.
 */
#include "game/side/WaponeManager.h"

#include "platform/data/ComponentRegistry.h"

namespace game {

FB_COMPONENT(WaponeManager) {}

}  // namespace game
