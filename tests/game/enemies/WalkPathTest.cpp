/*
 * Covers two kinds of route: a walk that brings an animal and removes its parent once its
 * waypoints are gone, and a camera that glides round a loop of waypoints while facing a target.
 * Walks and Follow generate the scenes, and the tests load them, step frames and compare
 * positions, routes and references. As with the path driver, waypoint triggers are delivered by
 * calling OnTriggerEnter directly.
 */
#include <gtest/gtest.h>

#include "game/enemies/CreatPath.h"
#include "game/enemies/CreateAndDrawPath.h"
#include "game/enemies/FollowPath.h"
#include "game/enemies/Movenav.h"
#include "game/enemies/PathManager.h"
#include "game/level/AnimalManager.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;
using game::FollowPath;

namespace {

const std::map<std::string, std::string> kAnimal{
    {"animal", R"({"root": {"name": "Animal", "components": [
    {"type": "AudioSource"}, {"type": "Animator", "fields": {"controller": "animators/hunter.json"}},
    {"type": "ValueBarSpawner"}, {"type": "Movenav"}]}})"}};

// Walk is the only child of Walks with a CreatPath; Bare and Start are there to leave gaps in the
// manager's list. Start also gives the place where the animal appears, well away from both
// waypoints.
std::string Walks() {
  return R"({"name": "Animals", "components": [{"type": "AnimalManager", "fields": {"Animals": ["templates/animal.json"]}}]},
    {"name": "Walks", "components": [{"type": "PathManager"}], "children": [
      {"name": "Walk", "components": [{"type": "CreatPath", "fields": {"DINOPOS": {"ref": "start"}}}],
       "children": [{"name": "A", "position": [0, 0, 10]}, {"name": "B", "position": [0, 0, 20]}]},
      {"name": "Bare"},
      {"name": "Start", "id": "start", "position": [3, 0, 40], "rotation": [0, 90, 0]}]})";
}

TEST(WalkPath, BringsOneAnimalWithTheRouteAndTheManagerKeepsChildSlots) {
  Arena l(Walks(), kAnimal);
  l.Load();
  l.e->Frames(2);
  // The animal template sets no tag, so it is searched for among the untagged objects and picked
  // out by name.
  auto animals = GameObject::FindGameObjectsWithTag("Untagged");
  int count = 0;
  for (GameObject* o : animals)
    if (o->name() == "Animal") {
      ++count;
      EXPECT_NEAR(Vec3::Distance(o->transform().position(), {3, 0, 40}), 0, 1e-4f);
      const auto& route = o->GetComponent<game::Movenav>()->route();
      ASSERT_EQ(route.Length(), 2);
      EXPECT_EQ(route[1].Get(), &l.T("Walks/Walk/B"));
    }
  EXPECT_EQ(count, 1);
  auto& slots = game::PathManager::instance->paths;
  // One slot for each child, in child order, with null where a child has no CreatPath. An index
  // into the list therefore stays equal to the child index.
  ASSERT_EQ(slots.Length(), 3);
  EXPECT_TRUE(slots[0] == Ref<game::CreatPath>(&l.Get<game::CreatPath>("Walks/Walk")));
  EXPECT_TRUE(slots[1] == nullptr);
  EXPECT_TRUE(slots[2] == nullptr);
}

TEST(WalkPath, ItsParentGoesThreeSecondsAfterTheLastWaypointDoes) {
  Arena l(Walks(), kAnimal);
  l.Load();
  l.e->Frames(2);
  GameObject::Destroy(l.Obj("Walks/Walk/A"));
  // The second between the two removals shows that the first one starts no countdown: counted from
  // A, three seconds would be over before the check at 2.9.
  l.e->Seconds(1);
  GameObject::Destroy(l.Obj("Walks/Walk/B"));
  l.e->Frames(1);
  l.e->Seconds(2.9);
  EXPECT_TRUE(l.Exists("Walks"));
  // This brings the time since B went to about 3.1 seconds, just past the limit.
  l.e->Seconds(0.2);
  EXPECT_FALSE(l.Exists("Walks"));
  EXPECT_EQ(l.Errors(), 0u);
}

// A follower at height 7 on a square of waypoints at height 0, each with a "pathCam" trigger.
std::string Follow(bool isleft, bool withTarget = true) {
  std::string wp;
  // The camera starts above the last corner, (0, 0), and heads for the first, 20 units along x.
  const int xz[4][2] = {{20, 0}, {20, 20}, {0, 20}, {0, 0}};
  for (int i = 0; i < 4; ++i)
    wp += std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) +
          R"(", "tag": "pathCam", "position": [)" + std::to_string(xz[i][0]) + ", 0, " +
          std::to_string(xz[i][1]) + "]}";
  return R"({"name": "Loop", "id": "loop", "components": [{"type": "CreateAndDrawPath"}], "children": [)" +
         wp + R"(]},
    {"name": "Look", "tag": ")" +
         std::string(withTarget ? "TargetObject" : "Untagged") + R"(", "position": [10, 0, 10]},
    {"name": "Cam", "position": [0, 7, 0], "components": [
      {"type": "FollowPath", "fields": {"getpath": {"ref": "loop"}, "isleft": )" +
         (isleft ? "true" : "false") + "}}]}";
}

TEST(PathFollower, GlidesAtItsOwnHeightFacingTheTargetAndLoops) {
  Arena l(Follow(false));
  l.Load();
  FollowPath& f = l.Get<FollowPath>("Cam");
  EXPECT_EQ(&f.path(), &l.Get<game::CreateAndDrawPath>("Loop").path) << "shared, not copied";
  float x = l.T("Cam").position().x;
  l.e->Frames(10);
  EXPECT_NEAR(l.T("Cam").position().x - x, 5.4f, 1e-3f) << "0.54 a frame";
  // At 0.54 a frame the 20 units take 38 frames, so 70 in all are enough to arrive. Only x and z
  // follow the waypoint; the height stays 7.
  l.e->Frames(60);
  EXPECT_NEAR(Vec3::Distance(l.T("Cam").position(), {20, 7, 0}), 0, 1e-3f);
  Vec3 toTarget = Vec3{10, 0, 10} - l.T("Cam").position();
  // The direction to the target is (-10, -7, 10), so a dot product of 1 means the camera is
  // pitched down as well as turned.
  EXPECT_NEAR(Vec3::Dot(l.T("Cam").forward(), toTarget.Normalized()), 1, 1e-4f);
  auto& trigger = l.Obj("Loop/W0").AddComponent<BoxCollider>();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    f.OnTriggerEnter(trigger);
    seen.push_back(f.pathpoint);
  }
  // All four children are waypoints here, unlike in CameraPath, which leaves out the last. After
  // index 3 it wraps to 0, and the same trigger works for each step.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
}

TEST(PathFollower, WithIsleftItStaysOnTheFirstWaypointStillFacingTheTarget) {
  Arena l(Follow(true));
  l.Load();
  auto& trigger = l.Obj("Loop/W0").AddComponent<BoxCollider>();
  // Long enough to reach W0, so the trigger call below would move the camera on if isleft did not
  // hold it.
  l.e->Frames(80);
  l.Get<FollowPath>("Cam").OnTriggerEnter(trigger);
  // Moved after arrival, to show that facing is worked out anew even while the camera stands
  // still.
  l.T("Look").SetPosition({20, 0, -30});
  l.e->Frames(1);
  EXPECT_EQ(l.Get<FollowPath>("Cam").pathpoint, 0);
  EXPECT_NEAR(Vec3::Distance(l.T("Cam").position(), {20, 7, 0}), 0, 1e-3f);
  Vec3 toTarget = (Vec3{20, 0, -30} - l.T("Cam").position()).Normalized();
  EXPECT_NEAR(Vec3::Dot(l.T("Cam").forward(), toTarget), 1, 1e-4f);
}

TEST(PathFollower, WithoutATargetObjectItReportsOnceAndStandsStill) {
  Arena l(Follow(false, false));
  l.Load();
  l.e->Frames(30);
  EXPECT_TRUE(l.Logged("TargetObject"));
  // Thirty frames pass with a single error, so the missing target is not reported again on each
  // frame.
  EXPECT_EQ(l.Errors(), 1u);
  EXPECT_NEAR(Vec3::Distance(l.T("Cam").position(), {0, 7, 0}), 0, 1e-4f);
}

}  // namespace
