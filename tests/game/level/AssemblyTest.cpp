/*
 * Checks how a level scene is put together from stored preferences: which animal is drawn, which
 * level and challenge children are switched on, where the car starts, and whether the session
 * counts as a challenge. Level, the shared base, runs the engine, and Assembly adds the scene and
 * the animal templates. Each test stores its preferences and any random seed before Load, since
 * the components act on them while the scene starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/StringKeys.h"
#include "game/level/AnimalManager.h"
#include "game/level/PlayModeSelector.h"
#include "game/level/loopParent.h"
#include "tests/game/level/LevelFixture.h"

using namespace fb;
using game::StringKeys;
using leveltest::Level;

namespace {

// Ten animal templates told apart by name, a marker, a level holder and a start handler.
struct Assembly : Level {
  // Static because its result is passed to the base constructor, before any member of Assembly
  // exists.
  static std::string Scene() {
    std::string animals;
    for (int i = 0; i < 10; ++i)
      animals += std::string(i ? "," : "") + R"({"template": "templates/a)" + std::to_string(i) +
                 R"(.json"})";
    // The holders' children all start inactive, so an active one must have been switched on by
    // loopParent. The four car poses stand at x = 5 to 8, away from the car's own 0, so x tells
    // which pose was taken.
    return R"({"objects": [
      {"name": "Animals", "components": [{"type": "AnimalManager", "fields": {"Animals": [)" +
           animals + R"(]}}]},
      {"name": "Levels", "components": [{"type": "loopParent"}], "children": [
        {"name": "L0", "active": false}, {"name": "L1", "active": false},
        {"name": "L2", "active": false, "children": [
          {"name": "Marker", "position": [1, 2, 3], "components": [{"type": "AnimalInitializer"}]}]}]},
      {"name": "Challenges", "components": [{"type": "loopParent", "fields": {"ischallenge": true}}],
       "children": [{"name": "C0", "active": false}, {"name": "C1", "active": false}]},
      {"name": "Arrow", "id": "arrow"}, {"name": "Mission", "id": "mission"},
      {"name": "Car", "id": "car"},
      {"name": "P0", "id": "p0", "position": [5, 0, 0]}, {"name": "P1", "id": "p1", "position": [6, 0, 0]},
      {"name": "P2", "id": "p2", "position": [7, 0, 0]}, {"name": "P3", "id": "p3", "position": [8, 0, 0]},
      {"name": "Start", "components": [{"type": "StartHandler", "fields": {"ARROW": {"ref": "arrow"},
        "mISSION": {"ref": "mission"}, "Car": {"ref": "car"},
        "carpositions": [{"ref": "p0"}, {"ref": "p1"}, {"ref": "p2"}, {"ref": "p3"}]}}]}]})";
  }
  // The templates are written after the base is built, which is early enough because nothing loads
  // them before Load. Template i is turned by i * 10 degrees, giving each a rotation of its own.
  Assembly() : Level(Scene()) {
    for (int i = 0; i < 10; ++i)
      content.Write("templates/a" + std::to_string(i) + ".json",
                    R"({"root": {"name": "animal)" + std::to_string(i) + R"(", "rotation": [0, )" +
                        std::to_string(i * 10) + R"(, 0]}})");
  }
  // Asks the manager anew on each call, so for the random types repeated calls sample the draw.
  std::string Picked() { return game::AnimalManager::instance->ReturnCurrentAnimal().path(); }
};

// Type 3 gives the animal at index 3, while 11, 12 and 20 give the first one. Type 13 draws from
// as many animals as were bought: 3 allows indices 0 to 2, and 0 still yields the first.
TEST(Assembly, MissionTypesPickTheirAnimal) {
  struct Case {
    int type, overall;
    std::set<std::string> allowed;
  } const cases[] = {
      {3, 0, {"templates/a3.json"}},
      {11, 0, {"templates/a0.json"}},
      {12, 0, {"templates/a0.json"}},
      {20, 0, {"templates/a0.json"}},
      {13, 0, {"templates/a0.json"}},
      {13, 3, {"templates/a0.json", "templates/a1.json", "templates/a2.json"}},
  };
  for (const Case& c : cases) {
    Assembly a;
    a.SetPref(StringKeys::Key_LevelType, c.type);
    a.SetPref(StringKeys::Key_Level_TypeOverAll, c.overall);
    a.Load();
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) seen.insert(a.Picked());
    for (auto& s : seen) EXPECT_TRUE(c.allowed.count(s)) << c.type << " gave " << s;
    // Only here must every allowed animal turn up. With even draws, 60 tries miss one of three
    // about once in ten billion runs.
    if (c.type == 13 && c.overall == 3) {
      EXPECT_EQ(seen.size(), 3u);
    }
  }
  Assembly ten;
  ten.SetPref(StringKeys::Key_LevelType, 10);
  ten.Load();
  std::set<std::string> seen;
  for (int i = 0; i < 300; ++i) seen.insert(ten.Picked());
  EXPECT_EQ(seen.size(), 9u) << "type 10 draws from the first nine";
  EXPECT_FALSE(seen.count("templates/a9.json"));
}

// Loop 2 switches on L2, the one child holding a marker, and type 4 selects animal4.
TEST(Assembly, HoldersSwitchOnTheStoredLevelAndTheMarkerBecomesTheAnimal) {
  Assembly a;
  a.SetPref(StringKeys::Key_Loop, 2);
  a.SetPref(StringKeys::Key_LevelType, 4);
  a.Load();
  EXPECT_TRUE(a.Active("Levels/L2"));
  EXPECT_FALSE(a.Active("Levels/L0"));
  EXPECT_TRUE(a.Active("Challenges/C0")) << "a missing key switches on child 0";
  EXPECT_FALSE(a.Active("Levels/L2/Marker"));
  GameObject& animal = a.Obj("animal4");
  Vec3 p = animal.transform().position();
  // The marker's 1, 2 and 3 add up to 6, so the animal stands where the marker was.
  EXPECT_NEAR(p.x + p.y + p.z, 6, 1e-5);
  // The marker sets no rotation; 40 degrees is template 4's own, 4 * 10.
  EXPECT_NEAR(animal.transform().eulerAngles().y, 40, 1e-3);
}

TEST(Assembly, RandomMissionStartsTheCarOnAnyPoseButTheLast) {
  std::set<float> xs;
  for (int seed = 0; seed < 40; ++seed) {
    Assembly a;
    a.SetPref(StringKeys::Key_LevelType, 13);
    // Must come before Load, because the pose is drawn while the scene starts.
    a.engine().random().Seed(static_cast<uint64_t>(seed));
    a.Load();
    xs.insert(a.Obj("Car").transform().position().x);
    EXPECT_FALSE(a.Active("Arrow"));
    EXPECT_FALSE(a.Active("Mission"));
  }
  // Set equality proves two things: 40 seeds reach each of the first three poses, and none reaches
  // the fourth at x = 8.
  EXPECT_EQ(xs, (std::set<float>{5, 6, 7}));
  Assembly other;
  other.SetPref(StringKeys::Key_LevelType, 9);
  other.Load();
  EXPECT_TRUE(other.Active("Arrow"));
  EXPECT_EQ(other.Obj("Car").transform().position().x, 0);
}

// The stored flag decides when present, but only in a timed session: with time 0 the answer is no,
// even if the flag is 1. Without the flag, a limit that differs from the stored loop level's own
// means a challenge. Loop 5 has 250, so 120 is a challenge and 250 is not.
TEST(PlayModeSelector, TheMenusChoiceTellsAChallengeFromALoopLevelAndOldSavesTheLimit) {
  // Marks a case whose key is left out altogether; the value itself is never stored.
  constexpr int kAbsent = -1;
  struct Case {
    int flag, time, timer, challenge, loop;
    bool challengeChosen;
  } const cases[] = {
      {1, 1, 400, 2, 8, true},   // challenge 2 after Next: loop 8 has the same limit
      {0, 1, 120, 0, 5, false},  // a level whose clock matches a challenge's
      {1, 0, 120, 0, 5, false},  // endless after a challenge
      // Saves from before the choice was kept: the stored limit decides.
      {kAbsent, 1, 120, 0, 5, true},   // a challenge: 120 is no loop limit
      {kAbsent, 1, 250, 0, 5, false},  // loop level 5
      {kAbsent, 1, 400, 2, 8, false},  // both fit: the loop level
      {kAbsent, 1, 400, 2, 3, true},   // challenge 2
      {kAbsent, 0, 120, 0, 5, false},  // endless or free play
  };
  for (const Case& c : cases) {
    // An object without components is enough, as the answer comes from the preferences alone.
    Level l(R"({"objects": [{"name": "S"}]})");
    if (c.flag != kAbsent) l.SetPref(game::PlayModeSelector::kChallengeKey, c.flag);
    l.SetPref(StringKeys::Key_Time, c.time);
    l.SetPref(StringKeys::Key_Timer, c.timer);
    l.SetPref(StringKeys::Key_Challenge, c.challenge);
    l.SetPref(StringKeys::Key_Loop, c.loop);
    l.Load();
    EXPECT_EQ(game::PlayModeSelector::ChallengeChosen(), c.challengeChosen)
        << c.flag << " " << c.timer;
  }
}

}  // namespace
