/*
 * Registers a component without fields or operations, so data can name it.
 */
#include "game/side/StartRaceMod.h"

#include "platform/data/ComponentRegistry.h"

namespace game {

FB_COMPONENT(StartRaceMod) {}

}  // namespace game
