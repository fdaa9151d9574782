/*
 * Publishes itself as instance on Awake, then resets the selection to the first child and moves
 * player there, so a Selected value from the scene is overwritten. ReturnSelected looks the child
 * up anew on each call.
 */
#include "game/level/PositionManager.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"

namespace game {

using namespace fb;

FB_COMPONENT(PositionManager) {
  type.Field("Selected", &PositionManager::Selected);
  type.Field("player", &PositionManager::player);
  type.ClassField("instance", &PositionManager::instance);
}

void PositionManager::Awake() {
  instance = this;
  Selected = 0;
  Debug::Log("position type" + std::to_string(Selected));
  player->SetPosition(transform().GetChild(Selected).position());
}

Transform& PositionManager::ReturnSelected() {
  return transform().GetChild(Selected);
}

}  // namespace game
