/*
 * Checks the records that transform changes leave behind: an object's own stamp, its world stamp,
 * which also follows its ancestors, and the world's list of moved transforms. The stamp tests read
 * Transform::Now() just before a change and compare stamps with that reading, so a changed object
 * must come out strictly later and an untouched one must not. The list test drains the list first,
 * then compares exactly what each take hands over, order included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

// The engine is built on content's path, so content is declared first: members are torn down in
// reverse, and the engine goes before its folder.
struct TransformChange : ::testing::Test {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e = std::make_unique<fbtest::TestEngine>(content.path(), 50);
  World& world() { return (*e)->world(); }
};

// Physics skips whatever has no stamp later than its last look, so a write that takes no stamp
// leaves a body or collider behind without a trace.
TEST_F(TransformChange, EveryWriteStampsTheObjectAndReachesItsDescendants) {
  GameObject& root = world().CreateObject("Root");
  GameObject& mid = world().CreateObject("Mid");
  GameObject& leaf = world().CreateObject("Leaf");
  mid.SetParent(&root);
  leaf.SetParent(&mid);
  world().Spawn(root);
  GameObject& other = world().CreateObject("Other");
  world().Spawn(other);

  // Each entry pairs the name printed on failure with one writing call. A new Transform setter is
  // covered only once it is added here.
  const std::vector<std::pair<std::string, std::function<void(Transform&)>>> writes = {
      {"SetLocalPosition",
       [](Transform& t) {
         t.SetLocalPosition({1, 0, 0});
       }},
      {"SetLocalRotation",
       [](Transform& t) {
         t.SetLocalRotation(Quat::Euler({0, 30, 0}));
       }},
      {"SetLocalScale",
       [](Transform& t) {
         t.SetLocalScale({2, 2, 2});
       }},
      {"SetLocalEulerAngles",
       [](Transform& t) {
         t.SetLocalEulerAngles({0, 45, 0});
       }},
      {"SetPosition",
       [](Transform& t) {
         t.SetPosition({0, 3, 0});
       }},
      {"SetRotation",
       [](Transform& t) {
         t.SetRotation(Quat::Euler({10, 0, 0}));
       }},
      {"SetPositionAndRotation", [](Transform& t) { t.SetPositionAndRotation({}, {}); }},
      {"Rotate",
       [](Transform& t) {
         t.Rotate({0, 5, 0}, Space::World);
       }},
      {"RotateAround", [](Transform& t) { t.RotateAround({}, Vec3::Up(), 10); }},
      {"LookAt",
       [](Transform& t) {
         t.LookAt(Vec3{5, 0, 5});
       }},
      {"Translate",
       [](Transform& t) {
         t.Translate({0, 0, 1});
       }},
  };
  for (GameObject* written : {&root, &mid, &leaf}) {
    for (const auto& [name, write] : writes) {
      // Read afresh for each write, so a stamp left by the previous entry cannot satisfy the
      // checks below.
      const uint64_t before = Transform::Now();
      write(written->transform());
      EXPECT_GT(written->transform().changedAt(), before) << name << " on " << written->name();
      // In each round leaf is the written object or lies below it, so its world stamp must move.
      // other is a separate root and must keep its stamp, and so must root when the write is to
      // mid or leaf, since changes travel down and not up.
      EXPECT_GT(leaf.transform().worldChangedAt(), before) << name << " on " << written->name();
      EXPECT_LE(other.transform().worldChangedAt(), before) << name << " on " << written->name();
      if (written != &root) EXPECT_LE(root.transform().worldChangedAt(), before) << name;
    }
  }
}

TEST_F(TransformChange, NewParentsStampTheObjectWhicheverWayItsPoseIsKept) {
  GameObject& a = world().CreateObject("A");
  GameObject& b = world().CreateObject("B");
  GameObject& child = world().CreateObject("Child");
  world().Spawn(a);
  world().Spawn(b);
  world().Spawn(child);
  for (bool keepWorldPose : {true, false}) {
    const uint64_t before = Transform::Now();
    // child starts without a parent, so the first pass puts it under a with keepWorldPose true,
    // and the second moves it from a to b with keepWorldPose false.
    child.SetParent(child.parent() == &a ? &b : &a, keepWorldPose);
    EXPECT_GT(child.transform().changedAt(), before) << keepWorldPose;
  }
  const uint64_t before = Transform::Now();
  child.SetParent(nullptr, false);
  EXPECT_GT(child.transform().changedAt(), before);

  // A copy spawned under a live object is somewhere new too.
  GameObject& copy = world().CreateObject("Copy");
  const uint64_t beforeSpawn = Transform::Now();
  world().Spawn(copy, &a);
  EXPECT_GT(copy.transform().worldChangedAt(), beforeSpawn);
}

// Physics visits only what this list names: a write missing from it leaves a body or collider
// behind, and a freed transform left on it would be read after it is gone.
TEST_F(TransformChange, TheWorldListsEachWrittenTransformOnceUntilTakenAndDropsFreedOnes) {
  GameObject& a = world().CreateObject("A");
  GameObject& b = world().CreateObject("B");
  GameObject& gone = world().CreateObject("Gone");
  world().Spawn(a);
  world().Spawn(b);
  world().Spawn(gone);
  // The first take clears out whatever creating and spawning put on the list, so the comparisons
  // below see just the writes that follow.
  std::vector<Transform*> moved;
  world().TakeMovedTransforms(moved);

  b.transform().SetLocalPosition({1, 0, 0});
  gone.transform().SetLocalScale({2, 2, 2});
  a.transform().SetRotation(Quat::Euler({0, 10, 0}));
  b.transform().SetPosition({2, 0, 0});
  GameObject::Destroy(gone);
  world().EndOfFrame();  // frees it
  world().TakeMovedTransforms(moved);
  // The writes went b, gone, a, b: b is listed once, at the place of its first write, and gone has
  // dropped out, which leaves b, then a.
  EXPECT_EQ(moved, (std::vector<Transform*>{&b.transform(), &a.transform()}));

  // moved still holds two pointers here, so a take must replace the vector's contents, not append
  // to them.
  world().TakeMovedTransforms(moved);
  EXPECT_TRUE(moved.empty());
  a.transform().SetLocalPosition({0, 1, 0});
  world().TakeMovedTransforms(moved);
  EXPECT_EQ(moved, std::vector<Transform*>{&a.transform()});

  // A transform noted quiet is taken off the list but not handed over; the others are.
  a.transform().SetMirrorNote(7);
  a.transform().SetLocalPosition({0, 2, 0});
  b.transform().SetLocalPosition({0, 2, 0});
  world().TakeMovedTransforms(moved, 7);
  EXPECT_EQ(moved, std::vector<Transform*>{&b.transform()});
  world().TakeMovedTransforms(moved);
  EXPECT_TRUE(moved.empty());
  a.transform().SetLocalPosition({0, 3, 0});
  // a was given note 7, which does not match the 8 passed here, so it is handed over like any
  // other.
  world().TakeMovedTransforms(moved, 8);
  EXPECT_EQ(moved, std::vector<Transform*>{&a.transform()});
}

}  // namespace
