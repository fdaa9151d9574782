/*
 * Reads the stored character index, 0 when none is stored, and instantiates that entry of Items on
 * Awake. SpawnPlayer is also registered as an operation and uses whatever index current then
 * holds.
 */
#include "game/level/PlayerSpawner.h"

#include "game/core/StringKeys.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayerSpawner) {
  type.Field("Items", &PlayerSpawner::Items);
  type.Field("current", &PlayerSpawner::current);
  type.Operation("SpawnPlayer", &PlayerSpawner::SpawnPlayer);
}

void PlayerSpawner::Awake() {
  current = PlayerPrefs::GetInt(StringKeys::Key_PlayerSelected, 0);
  SpawnPlayer();
}

void PlayerSpawner::SpawnPlayer() {
  GameObject::Instantiate(Items[current]);
}

}  // namespace game
