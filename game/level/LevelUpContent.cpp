/*
 * Shows a countdown on a label and, when it runs out, allows movement and switches its own object
 * off.
 */
#include "game/level/LevelUpContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level/AllowPlayerMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(LevelUpContent) {
  type.Field("time", &LevelUpContent::time);
  type.Field("debugtext", &LevelUpContent::debugtext);
}

void LevelUpContent::Start() {
  time = 2;
}

void LevelUpContent::Update() {
  time -= Time::deltaTime();
  // Whole seconds, counted up as a countdown reads: 2, then 1.
  debugtext->SetText(std::to_string(static_cast<int>(std::ceil(std::max(time, 0.0f)))));
  if (time <= 0) {
    // Refilled before the object goes off, so that if it is switched on again it counts from two
    // instead of finishing on its first update.
    time = 2;
    AllowPlayerMove::instance->Movementallowed();
    gameObject().SetActive(false);
  }
}

}  // namespace game
