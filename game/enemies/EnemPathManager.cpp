/*
 * Publishes itself as the shared instance on waking, then hands out a random child on request. A
 * pool without children throws a Fault, and the last of two or more is never drawn.
 */
#include "game/enemies/EnemPathManager.h"

#include "game/enemies/PickBelowLast.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(EnemPathManager) {
  type.ClassField("instance", &EnemPathManager::instance);
}

void EnemPathManager::Awake() {
  instance = this;
}

Transform& EnemPathManager::ReturnPath() {
  return transform().GetChild(PickBelowLast(transform().childCount(), "the path pool"));
}

}  // namespace game
