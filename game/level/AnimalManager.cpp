/*
 * Picks a template by the stored mission type. Awake sets the starting index, and each request
 * rereads the type but redraws the index only for types 10 and 13; other types return the index
 * already held.
 */
#include "game/level/AnimalManager.h"

#include "game/core/StringKeys.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(AnimalManager) {
  type.Field("Animals", &AnimalManager::Animals);
  type.Field("whattoload", &AnimalManager::whattoload);
  type.Field("current", &AnimalManager::current);
  type.ClassField("instance", &AnimalManager::instance);
}

void AnimalManager::Awake() {
  current = 0;
  instance = this;
  int type = PlayerPrefs::GetInt(StringKeys::Key_LevelType, 0);
  // Types above 9 have no template of their own and keep index 0 from above.
  if (type <= 9) current = type;
}

const TemplateRef& AnimalManager::ReturnCurrentAnimal() {
  whattoload = PlayerPrefs::GetInt(StringKeys::Key_LevelType, 0);
  if (whattoload == 10) {
    current = Random::Range(0, 9);
  } else if (whattoload == 13) {
    current = Random::Range(0, PlayerPrefs::GetInt(StringKeys::Key_Level_TypeOverAll, 0));
  }
  return Animals[current];
}

}  // namespace game
