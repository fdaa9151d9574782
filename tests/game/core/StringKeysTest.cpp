/*
 * Pins the store keys of the named constants, the list that describes them and the lookup by
 * member name. kScalars and the two level tables hold the expected values, and the tests compare
 * StringKeys with them entry by entry. Both level arrays have 13 slots for 12 distinct levels,
 * since the last slot repeats the third; the counts and loop limits below follow from that.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/StringKeys.h"

namespace game {
namespace {

// Expected keys come from a separate implementation of the hash; saved progress is stored under
// exactly these, so a changed spelling or hash shows up here.
struct ScalarCase {
  const char* member;
  // A pointer, not a copy: this table may be initialised before the strings in StringKeys are, and
  // the address is valid even then.
  const std::string* value;
  // The name that is hashed, which can differ from the member: Key_Challenge hashes "Key_Survival"
  // and Key_Loop_Sound hashes "Key_Sound".
  const char* hashedName;
  const char* key;
};

// Row order matters: the test of Members() compares it position by position.
const ScalarCase kScalars[] = {
    {"Key_LevelType", &StringKeys::Key_LevelType, "Key_LevelType", "1574684484"},
    {"Key_CashtOTAL", &StringKeys::Key_CashtOTAL, "Key_CashtOTAL", "-952553405"},
    {"Key_PlayerSelected", &StringKeys::Key_PlayerSelected, "Key_PlayerSelected", "802064418"},
    {"Key_Restart", &StringKeys::Key_Restart, "Key_Restart", "-1915820977"},
    {"Key_Challenge", &StringKeys::Key_Challenge, "Key_Survival", "862871356"},
    {"Key_Loop", &StringKeys::Key_Loop, "Key_Loop", "-647199980"},
    {"Key_Loop_Sound", &StringKeys::Key_Loop_Sound, "Key_Sound", "1518745611"},
    {"Key_Loading", &StringKeys::Key_Loading, "Key_Loading", "-2045385002"},
    {"Key_Timer", &StringKeys::Key_Timer, "Key_Timer", "-1378150597"},
    {"Key_Time", &StringKeys::Key_Time, "Key_Time", "488747469"},
    {"Key_Envoirment", &StringKeys::Key_Envoirment, "Key_Envoirment", "1916118655"},
    {"Key_Cars", &StringKeys::Key_Cars, "Key_Cars", "1167709255"},
    {"Key_Custom_Cars", &StringKeys::Key_Custom_Cars, "Key_Custom_Cars", "-1417401233"},
    {"Key_UI", &StringKeys::Key_UI, "Key_UI", "-9413840"},
    {"Key_Level_TypeOverAll", &StringKeys::Key_Level_TypeOverAll, "Key_Level_TypeOverAll",
     "-2078373530"},
};

// "Level1" ... "Level12" and "Level1_Max" ... "Level12_Max".
const char* const kLevelKeys[12] = {"-210929929", "192354598",   "-1373729343", "-614214456",
                                    "2114668899", "-1777013870", "951869485",   "998923652",
                                    "-567160289", "1684659559",  "1684659558",  "1684659557"};
// Index i belongs to level i + 1, so entry 0 is "Level1_Max" and entry 11 is "Level12_Max".
const char* const kLevelMaxKeys[12] = {"685535410", "1493396119", "-1993710468", "1331255649",
                                       "361254470", "1169115179", "1976975888",  "1591637749",
                                       "621636570", "1677385288", "1677380041",  "1677378886"};

TEST(StringKeysTest, ScalarKeys) {
  for (const ScalarCase& c : kScalars) {
    EXPECT_EQ(*c.value, c.key) << c.member;
  }
}

TEST(StringKeysTest, LevelArraysWithSharedLastEntry) {
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(StringKeys::Key_Levels[i], kLevelKeys[i]) << i;
    EXPECT_EQ(StringKeys::Key_Levels_Max[i], kLevelMaxKeys[i]) << i;
  }
  // Mission types 2 and 12 share one counter and one unlock limit.
  EXPECT_EQ(StringKeys::Key_Levels[12], StringKeys::Key_Levels[2]);
  EXPECT_EQ(StringKeys::Key_Levels_Max[12], StringKeys::Key_Levels_Max[2]);
}

TEST(StringKeysTest, DistinctNamesNeverShareAKey) {
  std::set<std::string> keys;
  for (const ScalarCase& c : kScalars) keys.insert(*c.value);
  // Stops before slot 12, which repeats slot 2 on purpose and would not add a key.
  for (int i = 0; i < 12; ++i) {
    keys.insert(StringKeys::Key_Levels[i]);
    keys.insert(StringKeys::Key_Levels_Max[i]);
  }
  // 15 scalars and two times 12 levels make 39; a collision would leave the set smaller.
  EXPECT_EQ(keys.size(), std::size(kScalars) + 24);
}

TEST(StringKeysTest, MembersListEveryKeyInOrder) {
  const auto& members = StringKeys::Members();
  // 15 scalars plus two arrays of 13 make 41; here the repeated slots count as entries of their
  // own.
  ASSERT_EQ(members.size(), std::size(kScalars) + 26);
  // Runs on through both loops, so the scalars must come first, then Key_Levels, then
  // Key_Levels_Max.
  size_t at = 0;
  for (const ScalarCase& c : kScalars) {
    EXPECT_EQ(members[at].member, c.member);
    EXPECT_EQ(members[at].hashedName, c.hashedName);
    EXPECT_EQ(members[at].storeKey, *c.value);
    ++at;
  }
  for (const char* array : {"Key_Levels", "Key_Levels_Max"}) {
    const bool max = std::string(array) == "Key_Levels_Max";
    const auto& keys = max ? StringKeys::Key_Levels_Max : StringKeys::Key_Levels;
    for (int i = 0; i < 13; ++i, ++at) {
      // Slot 0 gives "Level1" and slot 11 "Level12", but slot 12 gives "Level3", the name slot 2
      // has; the second array adds "_Max".
      const std::string level = "Level" + std::to_string(i == 12 ? 3 : i + 1) + (max ? "_Max" : "");
      EXPECT_EQ(members[at].member, std::string(array) + "[" + std::to_string(i) + "]");
      EXPECT_EQ(members[at].hashedName, level);
      EXPECT_EQ(members[at].storeKey, keys[i]);
    }
  }
  // Hashes each listed name again, so the list cannot pair a name with another name's key.
  for (const auto& m : members) EXPECT_EQ(m.storeKey, StoreKey(m.hashedName)) << m.member;
}

TEST(StringKeysTest, StoreKeyOfMember) {
  EXPECT_EQ(StringKeys::StoreKeyOfMember("Key_CashtOTAL"), "-952553405");
  // The lookup goes by member name, not by the hashed one: Key_Challenge is found, while
  // "Key_Survival" is refused below.
  EXPECT_EQ(StringKeys::StoreKeyOfMember("Key_Challenge"), StringKeys::Key_Challenge);
  EXPECT_EQ(StringKeys::StoreKeyOfMember("Key_Levels[2]"), StringKeys::Key_Levels[2]);
  EXPECT_EQ(StringKeys::StoreKeyOfMember("Key_Levels[12]"), StringKeys::Key_Levels[2]);
  EXPECT_EQ(StringKeys::StoreKeyOfMember("Key_Levels_Max[0]"), StringKeys::Key_Levels_Max[0]);

  // Only an exact member name matches: case and a trailing space count, an array needs an index,
  // 12 is the last one, and "02" is not accepted for 2.
  for (const char* bad : {"", "time", "Key_Survival", "key_cashtotal", "Key_CashtOTAL ",
                          "Key_Levels", "Key_Levels[13]", "Key_Levels[-1]", "Key_Levels[02]",
                          "Key_Levels_Max[99]", "Key_Levels[]"}) {
    // The quotes make the empty name and the trailing space visible in a failure message.
    EXPECT_EQ(StringKeys::StoreKeyOfMember(bad), std::nullopt) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace game
