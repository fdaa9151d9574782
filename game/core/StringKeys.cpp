/*
 * Serves tools and scripts that know a key only by its member name. The table is built on the
 * first call to Members() and reused afterwards, and StoreKeyOfMember() searches it from the
 * front. A key added to the class needs its own add line here before it can be looked up.
 */
#include "game/core/StringKeys.h"

#include <algorithm>
#include <utility>

namespace game {

const std::vector<StringKeys::KeyMember>& StringKeys::Members() {
  // Built from the members themselves, so the listing cannot drift from the keys in use.
  static const std::vector<KeyMember> members = [] {
    std::vector<KeyMember> list;
    // Nothing checks hashedName against key, so it must repeat the exact string given to StoreKey
    // in the class.
    auto add = [&list](std::string member, std::string hashedName, const std::string& key) {
      list.push_back({std::move(member), std::move(hashedName), key});
    };
    add("Key_LevelType", "Key_LevelType", Key_LevelType);
    add("Key_CashtOTAL", "Key_CashtOTAL", Key_CashtOTAL);
    add("Key_PlayerSelected", "Key_PlayerSelected", Key_PlayerSelected);
    add("Key_Restart", "Key_Restart", Key_Restart);
    add("Key_Challenge", "Key_Survival", Key_Challenge);
    add("Key_Loop", "Key_Loop", Key_Loop);
    add("Key_Loop_Sound", "Key_Sound", Key_Loop_Sound);
    add("Key_Loading", "Key_Loading", Key_Loading);
    add("Key_Timer", "Key_Timer", Key_Timer);
    add("Key_Time", "Key_Time", Key_Time);
    add("Key_Envoirment", "Key_Envoirment", Key_Envoirment);
    add("Key_Cars", "Key_Cars", Key_Cars);
    add("Key_Custom_Cars", "Key_Custom_Cars", Key_Custom_Cars);
    add("Key_UI", "Key_UI", Key_UI);
    add("Key_Level_TypeOverAll", "Key_Level_TypeOverAll", Key_Level_TypeOverAll);
    for (size_t i = 0; i < Key_Levels.size(); ++i) {
      // Index 12 maps back to 3: i = 2 and i = 12 both give "Level3", matching the class, so the
      // two entries carry the same storeKey.
      const size_t level = i == 12 ? 3 : i + 1;
      add("Key_Levels[" + std::to_string(i) + "]", "Level" + std::to_string(level), Key_Levels[i]);
    }
    for (size_t i = 0; i < Key_Levels_Max.size(); ++i) {
      const size_t level = i == 12 ? 3 : i + 1;
      add("Key_Levels_Max[" + std::to_string(i) + "]", "Level" + std::to_string(level) + "_Max",
          Key_Levels_Max[i]);
    }
    return list;
  }();
  return members;
}

std::optional<std::string> StringKeys::StoreKeyOfMember(std::string_view member) {
  const auto& members = Members();
  const auto it = std::find_if(members.begin(), members.end(),
                               [member](const KeyMember& m) { return m.member == member; });
  // The match is exact: "Key_Levels[2]" is found, while "Key_Levels" and the hashed name
  // "Key_Survival" give nullopt.
  if (it == members.end()) return std::nullopt;
  return it->storeKey;
}

}  // namespace game
