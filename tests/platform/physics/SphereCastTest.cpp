#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/PhysicsWorld.h"

namespace fb {
namespace {

const Quat kIdentity{};

class SphereCastTest : public ::testing::Test {
 protected:
  ColliderId Box(Vec3 half, Vec3 pos, bool trigger = false) {
    return world.CreateCollider(ShapeSpec::Box(half), trigger, pos, kIdentity, Vec3::One(), 0);
  }
  PhysicsWorld world;
};

// A wall whose near face is at z = 10, 4 wide and 4 high around the x axis; a trigger before it.
TEST_F(SphereCastTest, SweptSphereStopsWhereItsSurfaceMeetsTheFirstSolid) {
  ColliderId wall = Box({2, 2, 1}, {0, 0, 11});
  Box({5, 5, 0.5f}, {0, 0, 5}, true);
  struct Case {
    const char* name;
    Vec3 origin;
    float radius;
    Vec3 dir;
    float maxDistance;
    float expected;  // negative: no hit
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"head on: the centre stops a radius before the face", {0, 0, 0}, 1, {0, 0, 1}, inf, 9},
      {"direction need not be unit length", {0, 0, 0}, 0.5f, {0, 0, 7}, 20, 9.5f},
      {"too short to reach", {0, 0, 0}, 1, {0, 0, 1}, 8.5f, -1},
      {"beside the wall, clear by more than the radius", {3.5f, 0, 0}, 1, {0, 0, 1}, inf, -1},
      // A ray from here passes the wall's edge at x = 2; the sphere's flank clips it.
      {"grazing the edge: a ray would miss",
       {2.5f, 0, 0},
       1,
       {0, 0, 1},
       inf,
       10 - std::sqrt(0.75f)},
      {"moving away", {0, 0, 0}, 1, {0, 0, -1}, inf, -1},
      {"zero radius", {0, 0, 0}, 0, {0, 0, 1}, inf, -1},
      {"zero direction", {0, 0, 0}, 1, {0, 0, 0}, inf, -1},
      {"not finite", {0, NAN, 0}, 1, {0, 0, 1}, inf, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = world.SphereCast(c.origin, c.radius, c.dir, c.maxDistance);
    if (c.expected < 0) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, c.expected, 0.02f);
    EXPECT_NEAR(hit->point.z, 10, 0.02f);
    EXPECT_LT(hit->normal.z, -0.4f);  // facing the sphere
  }
}

// A sphere resting on a floor must be able to slide along it and lift off it, yet not sink in.
TEST_F(SphereCastTest, SphereTouchingASolidIsFreeToLeaveButNotToEnter) {
  Box({10, 0.5f, 10}, {0, -0.5f, 0});  // top at y = 0
  const Vec3 resting{0, 1, 0};
  EXPECT_FALSE(world.SphereCast(resting, 1, {0, 1, 0}, 5).has_value());
  EXPECT_FALSE(world.SphereCast(resting, 1, {1, 0.2f, 0}, 5).has_value());
  auto down = world.SphereCast(resting, 1, {0, -1, 0}, 5);
  ASSERT_TRUE(down.has_value());
  EXPECT_NEAR(down->distance, 0, 0.02f);
  EXPECT_NEAR(down->normal.y, 1, 1e-3f);
}

// Colliders on one body are told apart, and the skipped one is looked through.
TEST_F(SphereCastTest, ReportsTheChildOfABodyAndLooksThroughSkippedColliders) {
  BodySpec d;
  d.position = {0, 0, 0};
  d.kinematic = true;
  BodyId body = world.CreateBody(d);
  ColliderId near = Box({1, 1, 0.5f}, {0, 0, 5});
  ColliderId far = Box({1, 1, 0.5f}, {0, 0, 9});
  world.AttachCollider(body, near);
  world.AttachCollider(body, far);
  ColliderId behind = Box({1, 1, 0.5f}, {0, 0, 14});

  auto hit = world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, near);
  EXPECT_NEAR(hit->distance, 4, 0.02f);

  hit =
      world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, [&](ColliderId id) { return id == near; });
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, far);
  EXPECT_NEAR(hit->distance, 8, 0.02f);

  hit = world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100,
                         [&](ColliderId id) { return world.GetBody(id) == body; });
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, behind);

  world.SetColliderEnabled(behind, false);
  EXPECT_FALSE(world
                   .SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100,
                               [&](ColliderId id) { return world.GetBody(id) == body; })
                   .has_value());
}

// The world's bounds clip unbounded casts; a collider made since the last step must count in them.
TEST_F(SphereCastTest, UnboundedCastsSeeAColliderMadeBeforeAnyStep) {
  const float inf = std::numeric_limits<float>::infinity();
  Box({2, 2, 1}, {0, 0, 41});
  auto ray = world.Raycast({0, 0, 0}, {0, 0, 1}, inf);
  ASSERT_TRUE(ray.has_value());
  EXPECT_NEAR(ray->distance, 40, 0.01f);
  PhysicsWorld fresh;
  fresh.CreateCollider(ShapeSpec::Box({2, 2, 1}), false, {0, 0, 41}, kIdentity, Vec3::One(), 0);
  auto sweep = fresh.SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, inf);
  ASSERT_TRUE(sweep.has_value());
  EXPECT_NEAR(sweep->distance, 39.75f, 0.02f);
}

}  // namespace
}  // namespace fb
