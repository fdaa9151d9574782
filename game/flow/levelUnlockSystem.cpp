/*
 * Opens the locks that saved progress allows and turns button presses into PlayerPrefs entries,
 * followed by a scene load or MenuManager's GameMode. Opening a mission type through LoadKeyLoop
 * stores it and keeps it in keyoverall, which AnimallevelNumber later uses to pick the counter to
 * update, so the type has to be opened before the level is chosen. Where a choice starts play, its
 * entries are written first.
 */
#include "game/flow/levelUnlockSystem.h"

#include <algorithm>
#include <string>

#include "game/ads/AdsScript.h"
#include "game/core/LevelTables.h"
#include "game/core/StringKeys.h"
#include "game/flow/MenuManager.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/WholeNumber.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace game {

using namespace fb;

FB_COMPONENT(levelUnlockSystem) {
  type.Field("Unlock", &levelUnlockSystem::Unlock);
  type.Field("intracable", &levelUnlockSystem::intracable);
  type.Field("UnlockMenu", &levelUnlockSystem::UnlockMenu);
  type.Field("intracableMenu", &levelUnlockSystem::intracableMenu);
  type.Field("LevelTypePanel", &levelUnlockSystem::LevelTypePanel);
  type.Field("AnimalTypePanel", &levelUnlockSystem::AnimalTypePanel);
  type.Field("LevelsPanel", &levelUnlockSystem::LevelsPanel);
  type.ClassField("instance", &levelUnlockSystem::instance);
  type.Operation("LevelUnlockMain", &levelUnlockSystem::LevelUnlockMain);
  type.Operation("LoadAnimalPanel", &levelUnlockSystem::LoadAnimalPanel);
  type.Operation("LoadKeyLoop", &levelUnlockSystem::LoadKeyLoop);
  type.Operation("AnimallevelNumber", &levelUnlockSystem::AnimallevelNumber);
  type.Operation("SetLevelNumber", &levelUnlockSystem::SetLevelNumber);
  type.Operation("SetChallengeLevel", &levelUnlockSystem::SetChallengeLevel);
  type.Operation("SetMissionType", &levelUnlockSystem::SetMissionType);
  type.Operation("LoadKeyEndless", &levelUnlockSystem::LoadKeyEndless);
  type.Operation("LoadLevel", &levelUnlockSystem::LoadLevel);
}

namespace {

// A button's argument outside its table is a fault of the scene data. It is refused before
// anything is stored, so a half-written choice never reaches the play scene.
bool InRange(int value, int lo, int hi, const char* what) {
  if (value >= lo && value <= hi) return true;
  Debug::LogError(std::string(what) + " " + std::to_string(value) + " is outside " +
                  std::to_string(lo) + " to " + std::to_string(hi) + "; nothing stored");
  return false;
}

// How many leading entries of a lock list a stored count opens, kept inside the list.
int OpenCount(int wanted, int length, const char* what) {
  // A zero or negative count comes back unchanged, and the callers' loops then open nothing.
  if (wanted <= length) return wanted;
  Debug::LogWarning(std::string(what) + " " + std::to_string(wanted) + " is past the " +
                    std::to_string(length) + " listed; opening all of them");
  return length;
}

// A timed level of the play scene, reached through the loading scene.
void PlayTimed(const std::string& levelKey, int level, int seconds) {
  PlayerPrefs::SetInt(levelKey, level);
  PlayModeSelector::Remember(levelKey == StringKeys::Key_Challenge);
  PlayerPrefs::SetInt(StringKeys::Key_Time, 1);
  PlayerPrefs::SetInt(StringKeys::Key_Timer, seconds);
  PlayerPrefs::SetInt(StringKeys::Key_Loading, 2);
  // Loaded last, so the entries above are in place when the next scene starts.
  SceneManager::LoadScene(0);
}

}  // namespace

// Both time lists are copied from LevelTables, and their lengths set the ranges the level methods
// accept.
levelUnlockSystem::levelUnlockSystem()
    : arrLoop(std::vector<int>(LevelTables::loopTimes.begin(), LevelTables::loopTimes.end())),
      arrSurvival(std::vector<int>(LevelTables::challengeTimes.begin(),
                                   LevelTables::challengeTimes.end())) {}

void levelUnlockSystem::Awake() {
  instance = this;
}

void levelUnlockSystem::Start() {
  // Until a mission type is opened, a level choice updates the counter of type 0.
  keyoverall = 0;
  LevelUnlockMain();
}

// Only opens, never locks again: with 3 bought, entries 0 to 2 lose their mark and become
// clickable, and the rest stay as the scene has them. intracableMenu needs an entry for each one
// opened.
void levelUnlockSystem::LevelUnlockMain() {
  int bought = PlayerPrefs::GetInt(StringKeys::Key_Level_TypeOverAll, 0);
  int n = OpenCount(bought, UnlockMenu.Length(), "mission types bought");
  for (int i = 0; i < n; ++i) {
    UnlockMenu[i]->SetActive(false);
    intracableMenu[i]->SetInteractable(true);
  }
}

void levelUnlockSystem::LoadAnimalPanel(int key) {
  // LoadKeyLoop checks the key again, but checking here first keeps the panels unchanged when it
  // is refused.
  if (!InRange(key, 0, 12, "mission type")) return;
  AllActiveFals();
  LoadKeyLoop(key);
  // Has to follow LoadKeyLoop, which hides this panel; LevelsPanel stays on beside it.
  AnimalTypePanel->SetActive(true);
}

void levelUnlockSystem::LoadKeyLoop(int key) {
  if (!InRange(key, 0, 12, "mission type")) return;
  PlayerPrefs::SetInt(StringKeys::Key_LevelType, key);
  keyoverall = key;
  AllActiveFals();
  LevelsPanel->SetActive(true);
  // Locks everything first, because the type shown before may have had more levels open than this
  // one.
  Alllocked();
  lockUnLock(PlayerPrefs::GetInt(StringKeys::Key_Levels_Max[key], 0));
}

void levelUnlockSystem::AnimallevelNumber(int level) {
  if (!InRange(level, 1, arrLoop.Length(), "level")) return;
  PlayerPrefs::SetInt(StringKeys::Key_Loop, level);
  PlayModeSelector::Remember(false);
  PlayerPrefs::SetInt(StringKeys::Key_Time, 1);
  // Levels count from 1 here, so level 1 takes arrLoop[0].
  PlayerPrefs::SetInt(StringKeys::Key_Timer, arrLoop[level - 1]);
  PlayerPrefs::SetInt(StringKeys::Key_Levels[keyoverall], level);
  MenuManager::instance->GameMode();
}

// Counts from 0, unlike AnimallevelNumber: a 3 takes arrLoop[3] here and arrLoop[2] there.
void levelUnlockSystem::SetLevelNumber(int levelnumber) {
  if (!InRange(levelnumber, 0, arrLoop.Length() - 1, "level")) return;
  PlayTimed(StringKeys::Key_Loop, levelnumber, arrLoop[levelnumber]);
}

void levelUnlockSystem::SetChallengeLevel(int levelnumber) {
  if (!InRange(levelnumber, 0, arrSurvival.Length() - 1, "challenge")) return;
  PlayTimed(StringKeys::Key_Challenge, levelnumber, arrSurvival[levelnumber]);
}

// Stores the type alone; keyoverall keeps the one last opened through LoadKeyLoop.
void levelUnlockSystem::SetMissionType(int levelnumber) {
  PlayerPrefs::SetInt(StringKeys::Key_LevelType, levelnumber);
}

void levelUnlockSystem::LoadKeyEndless() {
  // The timed modes store 1 here along with a Key_Timer value; endless stores 0 and leaves
  // Key_Timer as it was.
  PlayerPrefs::SetInt(StringKeys::Key_Time, 0);
  PlayerPrefs::SetInt(StringKeys::Key_LevelType, 0);
  PlayerPrefs::SetInt(StringKeys::Key_Loading, 2);
  MenuManager::instance->GameMode();
}

void levelUnlockSystem::LoadLevel(int level) {
  SceneManager::LoadScene(level);
  AdsScript::ShowAdStub();
}

void levelUnlockSystem::Alllocked() {
  for (int i = 0; i < Unlock.Length(); ++i) {
    Unlock[i]->SetActive(true);
    intracable[i]->SetInteractable(false);
  }
}

void levelUnlockSystem::lockUnLock(int Current) {
  // Level 1 has no entry in the lists, so a limit of 4 opens 3 entries, levels 2 to 4; a stored 0
  // gives -1 and opens none.
  int n = OpenCount(SaturatingAdd(Current, -1), Unlock.Length(), "level unlock limit");
  for (int i = 0; i < n; ++i) {
    Unlock[i]->SetActive(false);
    intracable[i]->SetInteractable(true);
  }
}

void levelUnlockSystem::AllActiveFals() {
  LevelTypePanel->SetActive(false);
  AnimalTypePanel->SetActive(false);
  LevelsPanel->SetActive(false);
}

}  // namespace game
