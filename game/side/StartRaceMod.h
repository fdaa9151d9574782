#pragma once
#include "platform/core/Component.h"

namespace game {

// Named in scene data; it has no behaviour.
class StartRaceMod : public fb::Component {};

}  // namespace game
