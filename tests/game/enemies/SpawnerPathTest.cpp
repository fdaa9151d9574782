/*
 * Checks how targets are brought into a level and how they follow their waypoints. Activating the
 * spawner draws a template from one of two lists, chosen by the saved character, and gives the new
 * target a path from the pool. CameraPath then steers towards the current waypoint and moves on
 * when a trigger tagged Path is entered. The last child of a path is an end marker and is left out
 * of the loop. Scenes are built as JSON text, and nothing spawns until a test calls Activate().
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/StringKeys.h"
#include "game/enemies/CameraPath.h"
#include "game/enemies/CarSpawner.h"
#include "game/enemies/EnemPathManager.h"
#include "game/enemies/ZombiesManager.h"
#include "game/level/AllowPlayerMove.h"
#include "platform/core/SceneBuild.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;
using game::CameraPath;
using game::StringKeys;

namespace {

// The root object carries the template's name, so a spawned target's name tells which template was
// drawn.
std::string Kind(const std::string& kind) {
  return R"({"root": {"name": ")" + kind + R"(", "tag": "Enemy", "components": [
    {"type": "CameraPath", "fields": {"isEnemy": true}}]}})";
}

const std::map<std::string, std::string> kTemplates{
    {"carA", Kind("carA")}, {"carB", Kind("carB")}, {"monA", Kind("monA")}, {"monB", Kind("monB")}};

// A pool of two paths (only the first is ever drawn), each with three waypoints and an end
// marker; the spawner starts inactive, as the kill counter brings it.
std::string Pool(int paths = 2, int children = 4) {
  std::string pool;
  for (int p = 0; p < paths; ++p) {
    std::string wp;
    // Only the first waypoint starts switched on. Along P0 they stand at z = 10, 20, 30 and 40,
    // which the driving test relies on.
    for (int i = 0; i < children; ++i)
      wp += std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) +
            R"(", "tag": "Path", "active": )" + (i == 0 ? "true" : "false") + R"(, "position": [)" +
            std::to_string(p * 100) + ", 0, " + std::to_string(10 * (i + 1)) + "]}";
    pool += std::string(p ? "," : "") + R"({"name": "P)" + std::to_string(p) +
            R"(", "position": [)" + std::to_string(p * 100) +
            R"(, 0, 0], "rotation": [0, 0, 0], "children": [)" + wp + "]}";
  }
  return R"({"name": "Pool", "components": [{"type": "EnemPathManager"}], "children": [)" + pool +
         R"(]},
    {"name": "Targets", "active": false, "components": [{"type": "CarSpawner", "fields": {
      "Cars": ["templates/carA.json", "templates/carB.json"],
      "Monsters": ["templates/monA.json", "templates/monB.json"]}}]})";
}

struct Spawning : Arena {
  explicit Spawning(const std::string& extra = Pool()) : Arena(extra, kTemplates) {}
  std::vector<GameObject*> Targets() { return GameObject::FindGameObjectsWithTag("Enemy"); }
  void Activate() { Obj("Targets").SetActive(true); }
};

TEST(TargetSpawner, TheSelectedCharacterPicksVehiclesOrMonsters) {
  // -1 leaves the preference unset, which must act like characters 0 and 1; 2 and 5 draw from
  // Monsters.
  for (auto [selected, kind] : std::vector<std::pair<int, std::string>>{
           {-1, "carA"}, {0, "carA"}, {1, "carA"}, {2, "monA"}, {5, "monA"}}) {
    Spawning l;
    if (selected >= 0) l.SetPref(StringKeys::Key_PlayerSelected, selected);
    l.Load();
    l.Activate();
    auto targets = l.Targets();
    ASSERT_EQ(targets.size(), 1u) << "selected " << selected;
    EXPECT_EQ(targets[0]->name(), kind) << "selected " << selected;
  }
}

TEST(TargetSpawner, EachActivationBringsOneTargetOnTheFirstPathAndNeverTheLastEntry) {
  Spawning l;
  l.Load();
  std::set<std::string> kinds;
  // The spawner switches itself off while being activated, so every Activate() is a fresh
  // activation. Forty draws make it very unlikely that a second template or path would go unseen
  // if it could be drawn.
  for (int i = 0; i < 40; ++i) {
    l.Activate();
    EXPECT_FALSE(l.Obj("Targets").activeSelf());
    ASSERT_EQ(l.Targets().size(), static_cast<size_t>(i + 1));
    GameObject* t = l.Targets().back();
    kinds.insert(t->name());
    EXPECT_NEAR(t->transform().position().x, 0, 1e-4f) << "the pool's last path is never drawn";
    EXPECT_EQ(t->GetComponent<CameraPath>()->Path.Length(), 3);
    l.e->Frames(1);
  }
  EXPECT_EQ(kinds, std::set<std::string>{"carA"});
  EXPECT_EQ(l.Errors(), 0u);
}

TEST(TargetSpawner, EmptyListsAndShortPathsAreReportedAndTheLevelPlaysOn) {
  struct Case {
    std::string scene;
    const char* fault;
  };
  std::string empty = Pool();
  // The searched text must match Pool() to the character; otherwise find() returns npos and
  // replace() throws.
  empty.replace(empty.find(R"("templates/monA.json", "templates/monB.json")"),
                std::string(R"("templates/monA.json", "templates/monB.json")").size(), "");
  // No character is selected here, which draws from Cars, yet the empty Monsters list must still
  // be reported.
  for (const Case& c : std::vector<Case>{{empty, "Monsters is empty"},
                                         {Pool(1, 1), "needs at least two children"},
                                         {Pool(0), "the path pool is empty"}}) {
    Spawning l(c.scene);
    l.Load();
    l.Activate();
    l.e->Frames(30);
    EXPECT_TRUE(l.Logged(c.fault)) << c.fault;
    size_t errors = l.Errors();
    l.e->Seconds(3);
    EXPECT_EQ(l.Errors(), errors) << c.fault << ": reported when met, not every frame";
    EXPECT_TRUE(game::AllowPlayerMove::instance->isMove) << "the level goes on";
  }
}

// One trigger on the second child serves for every step, so advancing depends on the Path tag and
// not on which waypoint was touched. With three waypoints the index goes 1, 2, back to 0, then 1.
TEST(PathDriver, LoopsOverAllButTheLastChildAndOnlyPathTriggersMoveItOn) {
  Spawning l;
  l.Load();
  l.Activate();
  CameraPath& d = *l.Targets()[0]->GetComponent<CameraPath>();
  auto& path = l.Obj("Pool/P0");
  GameObject& other = CreateObject(l.engine().world(), "Bumper");
  auto& bumper = other.AddComponent<BoxCollider>();
  Spawn(l.engine().world(), other);
  auto& trigger =
      *path.GetChild(1).AddComponent<BoxCollider>().gameObject().GetComponent<BoxCollider>();

  d.OnTriggerEnter(bumper);
  EXPECT_EQ(d.Currentpoint, 0) << "an untagged trigger does not advance";
  EXPECT_TRUE(path.GetChild(0).activeSelf());
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    d.OnTriggerEnter(trigger);
    seen.push_back(d.Currentpoint);
    EXPECT_TRUE(path.GetChild(d.Currentpoint).activeSelf());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_FALSE(path.GetChild(0).activeSelf()) << "left behind";
  EXPECT_FALSE(path.GetChild(3).activeSelf()) << "the end marker is never a waypoint";
}

// The step is 0.08 a frame at either rate: 30 frames give 2.4 and 60 give 4.8, with a tolerance of
// just over one step. Six seconds allow 14.4 even in the slower run, so z = 10 means it halted at
// the first waypoint.
TEST(PathDriver, DrivesAFixedStepPerFrameAndStopsOnAWaypointWithoutTrigger) {
  for (auto [fps, perSecond] : std::vector<std::pair<int, float>>{{30, 2.4f}, {60, 4.8f}}) {
    Spawning l;
    l.Fps(fps);
    l.Load();
    l.Activate();
    GameObject& t = *l.Targets()[0];
    l.e->Seconds(1);
    EXPECT_NEAR(t.transform().position().z, perSecond, 0.09f) << fps << " fps";
    l.e->Seconds(5);
    EXPECT_NEAR(t.transform().position().z, 10, 1e-4f) << "no trigger: it arrives and stays";
    EXPECT_EQ(t.GetComponent<CameraPath>()->Currentpoint, 0);
  }
}

// The bus stands exactly on A, so the direction to its waypoint has no length and can give no
// heading; the 45 degrees it was placed with must last. Three children give a length of 2, as End
// is not a waypoint.
TEST(PathDriver, OwnPathReplacesAHandedOverOneAndStandingOnTheWaypointKeepsTheHeading) {
  Spawning l(Pool() + R"(, {"name": "Own", "id": "own", "children": [
      {"name": "A", "position": [5, 0, 0]}, {"name": "B", "position": [5, 0, 5]}, {"name": "End"}]},
    {"name": "Bus", "rotation": [0, 45, 0], "position": [5, 0, 0], "components": [
      {"type": "CameraPath", "fields": {"PathGet": {"ref": "own"}}}]})");
  l.Load();
  CameraPath& d = l.Get<CameraPath>("Bus");
  ASSERT_EQ(d.Path.Length(), 2);
  EXPECT_EQ(d.Path[0].Get(), &l.T("Own/A"));
  Quat heading = l.T("Bus").rotation();
  l.e->Frames(20);
  EXPECT_NEAR(Quat::Angle(heading, l.T("Bus").rotation()), 0, 1e-3f);
}

// Paths outlive the targets that use them. The first target's advance switches waypoint 0 off, so
// the next one, which starts there, has to switch it on again.
TEST(PathDriver, ATargetOnAReusedPathFindsItsFirstWaypointSwitchedOn) {
  Spawning l;
  l.Load();
  l.Activate();
  GameObject& first = *l.Targets()[0];
  auto& path = l.Obj("Pool/P0");
  auto& trigger = path.GetChild(0).AddComponent<BoxCollider>();
  first.GetComponent<CameraPath>()->OnTriggerEnter(trigger);  // on to waypoint 1
  ASSERT_FALSE(path.GetChild(0).activeSelf());
  GameObject::Destroy(first);
  l.e->Frames(1);
  l.Activate();
  EXPECT_TRUE(path.GetChild(0).activeSelf());
}

// Lists of three and two give all but their last entry, while a list of one still gives its only
// entry. The many draws are there so that both possible strong templates turn up.
TEST(StrengthRegistry, NeverDrawsTheLastTemplateOfAList) {
  Spawning l(R"({"name": "Z", "components": [{"type": "ZombiesManager", "fields": {
    "averageZombies": ["templates/carA.json"],
    "midumZombies": ["templates/carA.json", "templates/carB.json"],
    "strongZombie": ["templates/carA.json", "templates/monA.json", "templates/monB.json"]}}]})");
  l.Load();
  auto& z = *game::ZombiesManager::instance;
  std::set<std::string> strong;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(z.ReturnAvergarZombie().path(), "templates/carA.json");
    EXPECT_EQ(z.ReturnMidumZombie().path(), "templates/carA.json");
    strong.insert(z.ReturnStrongZombie().path());
  }
  EXPECT_EQ(strong, (std::set<std::string>{"templates/carA.json", "templates/monA.json"}));
}

}  // namespace
