/*
 * Reads the stored environment index once in Awake and instantiates that list entry. With nothing
 * stored the index is 0, so the list needs at least one entry.
 */
#include "game/level/EnvoirmentManager.h"

#include "game/core/StringKeys.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(EnvoirmentManager) {
  type.Field("Envoirments", &EnvoirmentManager::Envoirments);
  type.Field("loader", &EnvoirmentManager::loader);
}

void EnvoirmentManager::Awake() {
  loader = PlayerPrefs::GetInt(StringKeys::Key_Envoirment, 0);
  GameObject::Instantiate(Envoirments[loader]);
}

}  // namespace game
