/*
 * Reads the stored level number from the challenge or loop key, as ischallenge says, and activates
 * the child at that index, 0 when nothing is stored. Other children are not switched off here.
 */
#include "game/level/loopParent.h"

#include "game/core/StringKeys.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(loopParent) {
  type.Field("ischallenge", &loopParent::ischallenge);
  type.Field("current", &loopParent::current);
}

void loopParent::Awake() {
  current = PlayerPrefs::GetInt(ischallenge ? StringKeys::Key_Challenge : StringKeys::Key_Loop, 0);
  gameObject().GetChild(current).SetActive(true);
}

}  // namespace game
