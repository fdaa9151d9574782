/*
 * Decides whether the play scene opens as a challenge or a loop level, and activates the matching
 * holder on Awake. ChallengeChosen settles it in steps: Key_Time must be 1, then the key written
 * by Remember decides, and without that key the stored limit is compared with the two level
 * tables.
 */
#include "game/level/PlayModeSelector.h"

#include "game/core/LevelTables.h"
#include "game/core/StringKeys.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using namespace fb;

FB_COMPONENT(PlayModeSelector) {
  type.Field("LoopLevels", &PlayModeSelector::LoopLevels);
  type.Field("ChallengeLevels", &PlayModeSelector::ChallengeLevels);
}

void PlayModeSelector::Remember(bool challenge) {
  PlayerPrefs::SetInt(kChallengeKey, challenge ? 1 : 0);
}

bool PlayModeSelector::ChallengeChosen() {
  if (PlayerPrefs::GetInt(StringKeys::Key_Time, 0) != 1) return false;
  if (PlayerPrefs::HasKey(kChallengeKey)) return PlayerPrefs::GetInt(kChallengeKey, 0) == 1;
  // A missing limit reads as -1 while an index outside its table reads as -2, so two absent values
  // do not match each other.
  int limit = PlayerPrefs::GetInt(StringKeys::Key_Timer, -1);
  int challenge = PlayerPrefs::GetInt(StringKeys::Key_Challenge, 0);
  int loop = PlayerPrefs::GetInt(StringKeys::Key_Loop, 0);
  auto entry = [](const auto& table, int i) {
    return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)] : -2;
  };
  // When both choices fit the stored limit, the loop level wins.
  return limit == entry(LevelTables::challengeTimes, challenge) &&
         limit != entry(LevelTables::loopTimes, loop);
}

void PlayModeSelector::Awake() {
  (ChallengeChosen() ? ChallengeLevels : LoopLevels)->SetActive(true);
}

}  // namespace game
