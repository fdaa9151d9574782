#pragma once
#include "platform/core/Component.h"

namespace game {

// Named in scene data; it has no behaviour.
class WaponeManager : public fb::Component {};

}  // namespace game
