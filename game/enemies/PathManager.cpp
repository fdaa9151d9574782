/*
 * Publishes the shared instance and rebuilds the list on waking. Slot i belongs to child i,
 * because a child without a CreatPath still takes a slot.
 */
#include "game/enemies/PathManager.h"

#include "game/enemies/CreatPath.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(PathManager) {
  type.Field("paths", &PathManager::paths);
  type.ClassField("instance", &PathManager::instance);
}

void PathManager::Awake() {
  instance = this;
  paths.Clear();
  for (int i = 0; i < transform().childCount(); ++i)
    paths.Add(Ref<CreatPath>(transform().GetChild(i).gameObject().GetComponent<CreatPath>()));
}

}  // namespace game
