/*
 * Counts frame time down from 2 and shows the rest on a label; at zero it allows movement through
 * AllowPlayerMove, whose instance must be set by then, and switches its own object off.
 */
#include "game/level/LevelUpContent.h"

#include "game/level/AllowPlayerMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptValue.h"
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
  debugtext->SetText(FormatFloat(time));
  if (time <= 0) {
    // Refilled so that switching the object on again gives another full delay.
    time = 2;
    AllowPlayerMove::instance->Movementallowed();
    gameObject().SetActive(false);
  }
}

}  // namespace game
