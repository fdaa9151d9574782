/*
 * Serves random enemy templates from three lists, one per strength. Each getter passes its list's
 * name to PickBelowLast, so the Fault thrown for an empty list says which one needs filling.
 */
#include "game/enemies/ZombiesManager.h"

#include "game/enemies/PickBelowLast.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(ZombiesManager) {
  type.Field("averageZombies", &ZombiesManager::averageZombies);
  type.Field("midumZombies", &ZombiesManager::midumZombies);
  type.Field("strongZombie", &ZombiesManager::strongZombie);
  type.ClassField("instance", &ZombiesManager::instance);
}

void ZombiesManager::Awake() {
  instance = this;
}

// The result refers to the entry inside the list, so it must not be held across changes to that
// list.
const TemplateRef& ZombiesManager::ReturnAvergarZombie() const {
  return PickBelowLast(averageZombies, "averageZombies");
}

const TemplateRef& ZombiesManager::ReturnMidumZombie() const {
  return PickBelowLast(midumZombies, "midumZombies");
}

const TemplateRef& ZombiesManager::ReturnStrongZombie() const {
  return PickBelowLast(strongZombie, "strongZombie");
}

}  // namespace game
