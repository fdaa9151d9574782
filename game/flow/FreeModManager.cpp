/*
 * Writes free mode's choices to PlayerPrefs, where they outlast the scene change. The first three
 * setters store one value each and stay in the scene; LoadFreeMod stores the rest and leaves it,
 * so the other choices have to be made before it.
 */
#include "game/flow/FreeModManager.h"

#include "game/core/StringKeys.h"
#include "game/level/PlayModeSelector.h"
#include "platform/core/SceneManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(FreeModManager) {
  type.Operation("LoadCartype", &FreeModManager::LoadCartype);
  type.Operation("LoadFreeUI", &FreeModManager::LoadFreeUI);
  type.Operation("LoadEnvoirment", &FreeModManager::LoadEnvoirment);
  type.Operation("LoadFreeMod", &FreeModManager::LoadFreeMod);
  type.Operation("loadlevel", &FreeModManager::loadlevel);
}

void FreeModManager::LoadCartype(int car) {
  PlayerPrefs::SetInt(StringKeys::Key_Cars, car);
}

void FreeModManager::LoadFreeUI(int cartype) {
  PlayerPrefs::SetInt(StringKeys::Key_UI, cartype);
}

void FreeModManager::LoadEnvoirment(int key_envoirment) {
  PlayerPrefs::SetInt(StringKeys::Key_Envoirment, key_envoirment);
}

void FreeModManager::LoadFreeMod(int cartype) {
  PlayerPrefs::SetInt(StringKeys::Key_LevelType, cartype);
  // Untimed: the clock keeps the play scene's value instead of the last timed pick's limit.
  PlayerPrefs::SetInt(StringKeys::Key_Time, 0);
  PlayModeSelector::Remember(false);
  // Must be stored before the scene change: Loading reads it in Awake, opens scene 2 after 3
  // seconds and resets the key to 1.
  PlayerPrefs::SetInt(StringKeys::Key_Loading, 2);
  SceneManager::LoadScene(0);
}

// Goes straight to the given build index and leaves the routing key untouched.
void FreeModManager::loadlevel(int level) {
  SceneManager::LoadScene(level);
}

}  // namespace game
