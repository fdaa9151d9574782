#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/StoreKey.h"

namespace game {

// The preference-store keys the components share. Each key is the StoreKey of a fixed name; the
// names keep their historic spellings (and some differ from the member) because saved progress
// lives under their hashes. Built once, never changed.
class StringKeys {
 public:
  static inline const std::string Key_LevelType = StoreKey("Key_LevelType");
  static inline const std::string Key_CashtOTAL = StoreKey("Key_CashtOTAL");
  static inline const std::string Key_PlayerSelected = StoreKey("Key_PlayerSelected");
  static inline const std::string Key_Restart = StoreKey("Key_Restart");
  static inline const std::string Key_Challenge = StoreKey("Key_Survival");
  static inline const std::string Key_Loop = StoreKey("Key_Loop");
  static inline const std::string Key_Loop_Sound = StoreKey("Key_Sound");
  static inline const std::string Key_Loading = StoreKey("Key_Loading");
  static inline const std::string Key_Timer = StoreKey("Key_Timer");
  static inline const std::string Key_Time = StoreKey("Key_Time");
  static inline const std::string Key_Envoirment = StoreKey("Key_Envoirment");
  static inline const std::string Key_Cars = StoreKey("Key_Cars");
  static inline const std::string Key_Custom_Cars = StoreKey("Key_Custom_Cars");
  static inline const std::string Key_UI = StoreKey("Key_UI");
  static inline const std::string Key_Level_TypeOverAll = StoreKey("Key_Level_TypeOverAll");

  // Level counter per mission type 0..12. Entry 12 is built from "Level3" again, so types 2 and
  // 12 share one stored counter; existing saves depend on that.
  static inline const std::array<std::string, 13> Key_Levels{
      StoreKey("Level1"), StoreKey("Level2"),  StoreKey("Level3"),  StoreKey("Level4"),
      StoreKey("Level5"), StoreKey("Level6"),  StoreKey("Level7"),  StoreKey("Level8"),
      StoreKey("Level9"), StoreKey("Level10"), StoreKey("Level11"), StoreKey("Level12"),
      StoreKey("Level3")};
  // Unlock limit per mission type; entry 12 shares "Level3_Max" the same way.
  static inline const std::array<std::string, 13> Key_Levels_Max{
      StoreKey("Level1_Max"),  StoreKey("Level2_Max"),  StoreKey("Level3_Max"),
      StoreKey("Level4_Max"),  StoreKey("Level5_Max"),  StoreKey("Level6_Max"),
      StoreKey("Level7_Max"),  StoreKey("Level8_Max"),  StoreKey("Level9_Max"),
      StoreKey("Level10_Max"), StoreKey("Level11_Max"), StoreKey("Level12_Max"),
      StoreKey("Level3_Max")};

  // Cap of the per-type level counters in Key_Levels.
  static constexpr int time = 10;

  struct KeyMember {
    std::string member;      // "Key_CashtOTAL", "Key_Levels[2]"
    std::string hashedName;  // the name the key is built from
    std::string storeKey;
  };
  // Every key member in declaration order, array entries one by one (for tools and scripts).
  static const std::vector<KeyMember>& Members();
  // The store key of a member name as listed by Members(); nullopt for anything else.
  static std::optional<std::string> StoreKeyOfMember(std::string_view member);
};

}  // namespace game
