/*
 * These tests drive a PhysicsWorld from outside: they create colliders and bodies, join the two,
 * move or push them, call Step, and then compare contact events, ray hits, poses and velocities
 * with values worked out by hand. Contact events describe the last step alone, so they have to be
 * read between one Step and the next. Rays and most setters are checked without a step in between,
 * since their effect is expected at once. The fixture supplies one world per test, while
 * table-driven tests build a fresh local world per case so that no contact or velocity carries
 * over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace fb {
namespace {

// Many expected values are worked out from this step length, for example a move of 0.1 per step
// read back as a velocity of 0.1 / 0.02 = 5. Changing it shifts step counts and tolerances
// throughout.
constexpr float kDt = 0.02f;
const Quat kIdentity{};
// 90 degrees about up: forward turns to the right.
const Quat kYaw90{0, std::sqrt(0.5f), 0, std::sqrt(0.5f)};

// Comparing strings rather than enum values makes a failed expectation print readable event names.
std::string Name(ContactKind k) {
  switch (k) {
    case ContactKind::TriggerEnter:
      return "TriggerEnter";
    case ContactKind::TriggerStay:
      return "TriggerStay";
    case ContactKind::TriggerExit:
      return "TriggerExit";
    case ContactKind::CollisionEnter:
      return "CollisionEnter";
    case ContactKind::CollisionStay:
      return "CollisionStay";
    case ContactKind::CollisionExit:
      return "CollisionExit";
  }
  // Reached only for a value that is none of the enumerators above. With no default label,
  // compilers that check switches can still point out an enumerator that was added but not
  // handled.
  return "?";
}

// The last step's events as "Kind" strings for the pair (x, y), in either order.
std::vector<std::string> KindsFor(const PhysicsWorld& w, ColliderId x, ColliderId y) {
  // Order and repeats are kept, so comparing the result with a one-element list also proves that
  // the pair was reported exactly once in the step. An empty result means the pair had no event.
  std::vector<std::string> out;
  for (const ContactEvent& e : w.Contacts())
    if ((e.a == x && e.b == y) || (e.a == y && e.b == x)) out.push_back(Name(e.kind));
  return out;
}

// GoogleTest constructs a new fixture object for each test, so handles and contacts never pass
// from one test to another.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  // The size is given as half extents and the position is in world space. The collider has no body
  // until AttachCollider joins it to one, and it then keeps its offset from that body.
  ColliderId Box(Vec3 half, Vec3 pos, bool trigger = false, uint64_t user = 0) {
    return world.CreateCollider(ShapeSpec::Box(half), trigger, pos, kIdentity, Vec3::One(), user);
  }
  // A 20 x 1 x 20 static floor whose top is at y = 0.
  ColliderId Floor() { return Box({10, 0.5f, 10}, {0, -0.5f, 0}); }
  // Creates a body without any shape, so a test that needs contacts must attach colliders itself.
  // Angular drag is set to zero, and whatever is not set here keeps the BodySpec default.
  BodyId Body(Vec3 pos, bool kinematic = false, float mass = 1) {
    BodySpec d;
    d.position = pos;
    d.mass = mass;
    d.kinematic = kinematic;
    d.angularDrag = 0;
    return world.CreateBody(d);
  }

  PhysicsWorld world;
};

// Each way a mover can pass through: the step at which it enters, every step it stays, and the
// step at which it leaves must be exact, not a step late.
TEST_F(PhysicsWorldTest, MoverThroughTriggerEntersStaysAndExitsOnTheExactSteps) {
  enum class Mover { KinematicSolid, KinematicTrigger, BodilessSolid, KinematicSolidSphere };
  struct Case {
    const char* name;
    Mover mover;
  };
  const Case cases[] = {
      {"kinematic body, solid box, static trigger", Mover::KinematicSolid},
      {"kinematic body, trigger box, static solid", Mover::KinematicTrigger},
      {"collider without a body moved by its owner", Mover::BodilessSolid},
      {"kinematic body, solid sphere, static trigger", Mover::KinematicSolidSphere},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    // Exactly one of the two colliders is a trigger: the zone is one unless the mover is. The same
    // trigger events are expected whichever side carries the flag.
    bool moverIsTrigger = c.mover == Mover::KinematicTrigger;
    // Zone half width 1, mover half width 0.2: they overlap while |x| < 1.2.
    ColliderId zone = w.CreateCollider(ShapeSpec::Box({1, 1, 1}), !moverIsTrigger, {0, 0, 0},
                                       kIdentity, Vec3::One(), 7);
    // On the x axis a sphere of radius 0.2 reaches as far as a box of half width 0.2, so all four
    // cases share the same enter and exit steps.
    ShapeSpec shape = c.mover == Mover::KinematicSolidSphere ? ShapeSpec::Sphere(0.2f)
                                                             : ShapeSpec::Box({0.2f, 0.2f, 0.2f});
    // The steps around each change are k = 17 at -1.25 (outside), k = 18 at -1.15 (inside), k = 41
    // at 1.15 (inside) and k = 42 at 1.25 (outside). The gap of 0.05 to the limit keeps rounding
    // and contact margins from moving an event to another step.
    auto xAt = [](int k) { return -2.95f + 0.1f * k; };  // never within 0.05 of touching
    ColliderId mover =
        w.CreateCollider(shape, moverIsTrigger, {xAt(0), 0, 0}, kIdentity, Vec3::One(), 9);
    BodyId body;
    // In the bodiless case the handle stays null, and the loop below uses that to decide whether
    // to move the collider or the body.
    if (c.mover != Mover::BodilessSolid) {
      BodySpec d;
      d.position = {xAt(0), 0, 0};
      d.kinematic = true;
      body = w.CreateBody(d);
      w.AttachCollider(body, mover);
    }

    std::vector<std::string> seen;
    // Sixty steps carry x from -2.95 to 2.95, so the run starts and ends outside the zone and
    // covers one complete pass.
    for (int k = 0; k < 60; ++k) {
      // The pose is set before the step, so the events of step k must already reflect position k.
      Vec3 p{xAt(k), 0, 0};
      if (body.IsNull()) {
        w.SetColliderPose(mover, p, kIdentity);
      } else {
        w.SetPose(body, p, kIdentity);
      }
      w.Step(kDt);
      bool overlapping = std::fabs(p.x) < 1.2f;
      std::vector<std::string> kinds = KindsFor(w, zone, mover);
      // x = -1.15 at k = 18 is the first overlap, x = 1.25 at k = 42 the first one past it.
      std::vector<std::string> expected;
      // Before step 18 and after step 42 the expected list stays empty, so stray events fail the
      // comparison as well as missing ones.
      if (k == 18) expected = {"TriggerEnter"};
      if (k > 18 && overlapping) expected = {"TriggerStay"};
      if (k == 42) expected = {"TriggerExit"};
      EXPECT_EQ(kinds, expected) << "step " << k << " x " << p.x;
      // Either collider may be side a of an event, so the user value is picked by id instead of by
      // position.
      for (const ContactEvent& e : w.Contacts()) {
        uint64_t zoneUser = e.a == zone ? e.userA : e.userB;
        uint64_t moverUser = e.a == mover ? e.userA : e.userB;
        EXPECT_EQ(zoneUser, 7u);
        EXPECT_EQ(moverUser, 9u);
      }
      seen.insert(seen.end(), kinds.begin(), kinds.end());
    }
    // Stays run from step 19 to step 41 inclusive, which is 41 - 19 + 1 = 23.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "TriggerStay"), 23);
  }
}

TEST_F(PhysicsWorldTest, FallingBodyCollidesWithFloorStaysWhileRestingAndExitsWhenLifted) {
  ColliderId floor = Floor();
  BodyId body = Body({0, 2, 0});
  ColliderId box = Box({0.5f, 0.5f, 0.5f}, {0, 2, 0});
  world.AttachCollider(body, box);

  int enterStep = -1;
  // The loop ends on the step that reports the enter, so the first step of the next loop must
  // already be a stay. The box's underside starts at 2 - 0.5 = 1.5, and sqrt(2 * 1.5 / 9.81) =
  // 0.553 s is about 28 steps, far below the limit of 400.
  for (int k = 0; k < 400 && enterStep < 0; ++k) {
    world.Step(kDt);
    std::vector<std::string> kinds = KindsFor(world, floor, box);
    // Up to the landing a step may report nothing or a single enter. A stay without an enter
    // before it, or a doubled enter, stops the test.
    ASSERT_TRUE(kinds.empty() || kinds == std::vector<std::string>{"CollisionEnter"}) << k;
    if (!kinds.empty()) enterStep = k;
  }
  ASSERT_GE(enterStep, 0);
  // Falling 1.5 m takes about 0.55 s.
  EXPECT_NEAR(enterStep * kDt, 0.55f, 0.1f);

  // Long enough for the body to fall asleep: a sleeping body is still in contact.
  for (int k = 0; k < 300; ++k) {
    world.Step(kDt);
    ASSERT_EQ(KindsFor(world, floor, box), std::vector<std::string>{"CollisionStay"}) << k;
  }
  // At rest the centre lies one half height above the floor's top, hence 0.5.
  EXPECT_NEAR(world.GetPosition(body).y, 0.5f, 0.05f);

  // Gravity and the remaining velocity are taken away before the move so that the body hovers at y
  // = 5. Its exit then comes from the move alone, and nothing new can begin in the second step.
  world.SetUseGravity(body, false);
  world.SetVelocity(body, Vec3::Zero());
  world.SetPose(body, {0, 5, 0}, kIdentity);
  world.Step(kDt);
  EXPECT_EQ(KindsFor(world, floor, box), std::vector<std::string>{"CollisionExit"});
  // An exit is reported for one step only, after which the pair is forgotten.
  world.Step(kDt);
  EXPECT_TRUE(world.Contacts().empty());
}

TEST_F(PhysicsWorldTest, ContactNamesTheTouchingColliderOfABodyWithSeveral) {
  ColliderId floor = Floor();
  BodyId body = Body({0, 1, 0});
  // Two solids on one body: only the lower one reaches the floor; order matters for the mapping.
  ColliderId upper = Box({0.25f, 0.25f, 0.25f}, {0, 1.5f, 0});
  // The lower box spans y from 0.35 to 0.85 and the upper one from 1.25 to 1.75. The one attached
  // second is therefore the one that lands, so a contact that merely named the body's first
  // collider would fail here.
  ColliderId lower = Box({0.25f, 0.25f, 0.25f}, {0, 0.6f, 0});
  world.AttachCollider(body, upper);
  world.AttachCollider(body, lower);

  bool entered = false;
  for (int k = 0; k < 100 && !entered; ++k) {
    world.Step(kDt);
    // Every event up to and including the landing step has to be the enter of floor and lower box.
    // Taking min and max of the ids makes the check independent of which side is a.
    for (const ContactEvent& e : world.Contacts()) {
      ASSERT_EQ(e.kind, ContactKind::CollisionEnter);
      EXPECT_EQ(std::min(e.a, e.b), std::min(floor, lower));
      EXPECT_EQ(std::max(e.a, e.b), std::max(floor, lower));
      entered = true;
    }
  }
  EXPECT_TRUE(entered);

  // Coming from above, the ray meets the upper box first, so this checks the mapping from a hit on
  // the body to its collider for the other shape too.
  auto hit = world.Raycast({0, 5, 0}, Vec3::Down(), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, upper);
}

TEST_F(PhysicsWorldTest, TriggerOnABodyFollowsItAndIgnoresTheBodysOwnColliders) {
  ColliderId zone = Box({2, 0.5f, 2}, {0, 0, 0}, true);
  BodyId body = Body({0, 5, 0});
  ColliderId solid = Box({0.5f, 0.5f, 0.5f}, {0, 5, 0});
  ColliderId sensor = Box({0.6f, 0.6f, 0.6f}, {0, 5, 0}, true);
  world.AttachCollider(body, solid);
  world.AttachCollider(body, sensor);

  bool sensorInZone = false;
  // The sensor's underside starts at 4.4 and the zone's top is at 0.5. Falling 3.9 takes sqrt(2 *
  // 3.9 / 9.81) = 0.89 s, about 45 steps, so 100 are enough. The zone is a trigger and does not
  // stop the body.
  for (int k = 0; k < 100 && !sensorInZone; ++k) {
    world.Step(kDt);
    // The sensor encloses the solid from the start, so if pairs within one body counted, they
    // would show up in the very first step.
    EXPECT_TRUE(KindsFor(world, solid, sensor).empty()) << k;
    sensorInZone = !KindsFor(world, zone, sensor).empty();
  }
  EXPECT_TRUE(sensorInZone);
  // The loop stopped at the first step with an event for this pair, and no step has run since, so
  // the list still holds that first event.
  EXPECT_EQ(KindsFor(world, zone, sensor), std::vector<std::string>{"TriggerEnter"});
}

TEST_F(PhysicsWorldTest, SwitchingAColliderOffGivesTheOtherSideItsExitAtTheNextStep) {
  ColliderId zone = Box({1, 1, 1}, {0, 0, 0}, true);
  ColliderId mover = Box({0.2f, 0.2f, 0.2f}, {0.5f, 0, 0});
  world.Step(kDt);
  // The first step gives the enter. A second one is needed to have a settled stay before the
  // collider is switched off.
  world.Step(kDt);
  ASSERT_EQ(KindsFor(world, zone, mover), std::vector<std::string>{"TriggerStay"});

  world.SetColliderEnabled(mover, false);
  EXPECT_FALSE(world.IsColliderEnabled(mover));
  world.Step(kDt);
  EXPECT_EQ(KindsFor(world, zone, mover), std::vector<std::string>{"TriggerExit"});
  world.Step(kDt);
  EXPECT_TRUE(world.Contacts().empty());

  // The mover has not changed its place, yet the overlap starts anew: switching a collider back on
  // leads to an enter, not to a resumed stay.
  world.SetColliderEnabled(mover, true);
  world.Step(kDt);
  EXPECT_EQ(KindsFor(world, zone, mover), std::vector<std::string>{"TriggerEnter"});
}

// Trigger pairs that only go on leave the last step's events standing, marked as repeated;
// a pair that comes or goes between them is reported in full, and the others still stay.
TEST_F(PhysicsWorldTest, RestingTriggerPairsRepeatTheirStaysUntilAPairComesOrGoes) {
  ColliderId zone = Box({1, 1, 1}, {0, 0, 0}, true, 1);
  ColliderId crate = Box({0.2f, 0.2f, 0.2f}, {0.5f, 0, 0}, false, 2);
  world.Step(kDt);
  world.Step(kDt);
  // The three steps give enter, stay and stay. Only the third follows a step made up of stays
  // alone, so it is the first that can count as a repeat.
  world.Step(kDt);
  EXPECT_TRUE(world.ContactsRepeated());
  EXPECT_EQ(KindsFor(world, zone, crate), std::vector<std::string>{"TriggerStay"});

  // This box spans x from -0.7 to -0.3 and the crate from 0.3 to 0.7. Both lie in the zone without
  // touching each other, so the zone pairs are the only ones.
  ColliderId second = Box({0.2f, 0.2f, 0.2f}, {-0.5f, 0, 0}, false, 3);
  world.Step(kDt);
  EXPECT_FALSE(world.ContactsRepeated());
  EXPECT_EQ(KindsFor(world, zone, second), std::vector<std::string>{"TriggerEnter"});
  EXPECT_EQ(KindsFor(world, zone, crate), std::vector<std::string>{"TriggerStay"});
  world.Step(kDt);
  EXPECT_FALSE(world.ContactsRepeated());  // last step's events held an enter
  EXPECT_EQ(KindsFor(world, zone, second), std::vector<std::string>{"TriggerStay"});
  world.Step(kDt);
  EXPECT_TRUE(world.ContactsRepeated());
  // Repeated events still stand in the list in full, one stay per pair, so a reader need not
  // handle a repeated step differently.
  EXPECT_EQ(world.Contacts().size(), 2u);

  world.SetColliderPose(second, {5, 0, 0}, kIdentity);
  world.Step(kDt);
  EXPECT_FALSE(world.ContactsRepeated());
  EXPECT_EQ(KindsFor(world, zone, second), std::vector<std::string>{"TriggerExit"});
  EXPECT_EQ(KindsFor(world, zone, crate), std::vector<std::string>{"TriggerStay"});
  world.Step(kDt);
  EXPECT_TRUE(KindsFor(world, zone, second).empty());
  EXPECT_EQ(KindsFor(world, zone, crate), std::vector<std::string>{"TriggerStay"});
}

// A collider switched off ahead of its body keeps the body's shape as it was, for the body is
// about to go; should it stay after all, the next step still finds it reshaped.
TEST_F(PhysicsWorldTest, ABodyKeptAfterAColliderWasSwitchedOffAheadOfItIsReshapedAtTheNextStep) {
  ColliderId floor = Floor();
  BodyId body = Body({0, 1, 0});
  // The two boxes are stacked, spanning y from 0 to 1 and from 1 to 2, with the body's origin
  // where they meet. The lower one starts out touching the floor.
  ColliderId low = Box({0.5f, 0.5f, 0.5f}, {0, 0.5f, 0});
  ColliderId high = Box({0.5f, 0.5f, 0.5f}, {0, 1.5f, 0});
  world.AttachCollider(body, low);
  world.AttachCollider(body, high);
  for (int k = 0; k < 50; ++k) world.Step(kDt);
  ASSERT_EQ(KindsFor(world, floor, low), std::vector<std::string>{"CollisionStay"});

  world.SetColliderEnabled(low, false, /*bodyGoing=*/true);
  world.Step(kDt);
  EXPECT_EQ(KindsFor(world, floor, low), std::vector<std::string>{"CollisionExit"});
  // The ray runs at y = 0.5, where the lower box was. After a single step the upper box has fallen
  // only a few millimetres from y = 1, so a hit could only come from the shape that was switched
  // off.
  EXPECT_FALSE(world.Raycast({5, 0.5f, 0}, {-1, 0, 0}, 10).has_value());
  // Falling 1 takes sqrt(2 / 9.81) = 0.45 s, about 23 steps. With the step above, 26 have passed,
  // enough for the enter to be over and a stay to be reported.
  for (int k = 0; k < 25; ++k) world.Step(kDt);  // the upper box falls onto the floor
  EXPECT_EQ(KindsFor(world, floor, high), std::vector<std::string>{"CollisionStay"});
  // The upper box sits 0.5 above the body's origin, so when its centre rests at 0.5 the body
  // itself is at 0.
  EXPECT_NEAR(world.GetPosition(body).y, 0, 0.05f);
}

TEST_F(PhysicsWorldTest, DestroyingTheFloorUnderASleepingBodyReportsExitAndTheBodyFalls) {
  ColliderId floor = Floor();
  BodyId body = Body({0, 0.5f, 0});
  ColliderId box = Box({0.5f, 0.5f, 0.5f}, {0, 0.5f, 0}, false, 42);
  world.AttachCollider(body, box);
  for (int k = 0; k < 300; ++k) world.Step(kDt);  // asleep by now
  ASSERT_EQ(KindsFor(world, floor, box), std::vector<std::string>{"CollisionStay"});
  float restY = world.GetPosition(body).y;

  // The handle turns invalid at once, whereas the exit is not reported until the next step. The
  // box must also be woken, since a sleeping body would hang in the air.
  world.DestroyCollider(floor);
  EXPECT_FALSE(world.IsValid(floor));
  world.Step(kDt);
  ASSERT_EQ(world.Contacts().size(), 1u);
  const ContactEvent& e = world.Contacts()[0];
  EXPECT_EQ(e.kind, ContactKind::CollisionExit);
  // The dead side's user data still comes with the exit.
  EXPECT_EQ(e.a == box ? e.userA : e.userB, 42u);
  // Free fall for 0.2 s covers about 0.5 * 9.81 * 0.04 = 0.2, twice the drop required below.
  for (int k = 0; k < 10; ++k) world.Step(kDt);
  EXPECT_LT(world.GetPosition(body).y, restY - 0.1f);
}

// An unload takes every collider and body out in one batch, and what it leaves is freed over the
// steps after it, while the next scene already runs in the same world.
TEST_F(PhysicsWorldTest, TheSceneAfterAnUnloadRunsWhileTheOldOneIsFreed) {
  // The boxes form one flat list in creation order. Every eighth body starting with the first owns
  // two of them, so 40 bodies have 45 boxes and the two lists do not share an index.
  struct Scene {
    ColliderId floor;
    std::vector<BodyId> bodies;
    std::vector<ColliderId> boxes;
  };
  auto load = [&](float x) {
    Scene s{Box({10, 0.5f, 10}, {x, -0.5f, 0}), {}, {}};
    for (int i = 0; i < 40; ++i) {
      // Along x the boxes run from x - 8 to x + 7.6 and along z from -2 to 2, all above the floor.
      // Neighbours are at least 1 apart in z or 2 apart in x, so boxes of width 0.2 never meet and
      // contacts are with the floor.
      const Vec3 at{x - 8 + 0.4f * static_cast<float>(i), 0.6f, static_cast<float>(i % 5) - 2};
      s.bodies.push_back(Body(at));
      s.boxes.push_back(Box({0.1f, 0.1f, 0.1f}, at));
      world.AttachCollider(s.bodies.back(), s.boxes.back());
      if (i % 8 == 0) {  // some bodies of two boxes, one off their origin
        s.boxes.push_back(Box({0.1f, 0.1f, 0.1f}, at + Vec3{0, 0.25f, 0}));
        world.AttachCollider(s.bodies.back(), s.boxes.back());
      }
    }
    return s;
  };
  Scene old = load(0);
  for (int k = 0; k < 100; ++k) world.Step(kDt);
  // Taken as the reference for the unload: each pair touching now must produce one exit later. At
  // least one contact per body is expected.
  const size_t touching = world.Contacts().size();
  ASSERT_GE(touching, 40u);

  // Each object's body, then its colliders, the floor's first: as a scene's hooks remove them.
  world.DestroyCollider(old.floor);
  size_t box = 0;
  for (size_t i = 0; i < old.bodies.size(); ++i) {
    world.DestroyBody(old.bodies[i]);
    // Walks the flat list in the order load filled it, taking two boxes for bodies 0, 8, 16, 24
    // and 32 and one for the rest.
    for (int n = i % 8 == 0 ? 2 : 1; n > 0; --n) world.DestroyCollider(old.boxes[box++]);
  }
  // One step must report all the exits, even though both sides of every pair are gone. The count
  // shows that none is lost or doubled, and the ray shows that shapes still waiting to be freed
  // can no longer be hit.
  world.Step(kDt);
  EXPECT_EQ(world.Contacts().size(), touching);
  for (const ContactEvent& e : world.Contacts()) EXPECT_EQ(e.kind, ContactKind::CollisionExit);
  EXPECT_FALSE(world.Raycast({0, 10, 0}, Vec3::Down(), 20).has_value());

  // The new floor spans x from 20 to 40 and the old one spanned -10 to 10, so leftovers of the old
  // scene could not be mistaken for the new one.
  Scene next = load(30);
  for (int k = 0; k < 100; ++k) world.Step(kDt);
  for (size_t i = 0; i < next.bodies.size(); ++i) {
    EXPECT_NEAR(world.GetPosition(next.bodies[i]).y, 0.1f, 0.05f) << i;
    // (i + 7) / 8 counts the second boxes that come before body i. Body 1 gives 1 + 1 = 2, because
    // boxes 0 and 1 belong to body 0; body 8 gives 8 + 1 = 9, and body 9 gives 9 + 2 = 11.
    EXPECT_EQ(KindsFor(world, next.floor, next.boxes[i + (i + 7) / 8]),
              std::vector<std::string>{"CollisionStay"})
        << i;
  }
  // At z = 9 the ray passes beside the boxes, which end near z = 2, but is still above the floor,
  // which reaches z = 10.
  auto hit = world.Raycast({30, 10, 9}, Vec3::Down(), 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, next.floor);
  EXPECT_NEAR(hit->distance, 10, 1e-3f);
}

TEST_F(PhysicsWorldTest, DestroyingABodyLeavesItsCollidersWhereItWas) {
  BodyId body = Body({3, 2, 0}, true);
  ColliderId box = Box({0.5f, 0.5f, 0.5f}, {3, 2, 0});
  world.AttachCollider(body, box);
  // No step runs between this move and the destruction, so the collider must be left at the body's
  // current pose and not at one recorded by an earlier step.
  world.SetPose(body, {-3, 2, 0}, kIdentity);
  world.DestroyBody(body);
  EXPECT_FALSE(world.IsValid(body));
  EXPECT_TRUE(world.GetBody(box).IsNull());

  // The box's top is at 2.5, so a ray starting at 10 travels 7.5.
  auto hit = world.Raycast({-3, 10, 0}, Vec3::Down(), 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, DownwardRayReportsFloorDistanceAndIgnoresTriggers) {
  ColliderId floor = Floor();
  Box({1, 0.5f, 1}, {0, 2, 0}, true);  // a trigger in the way
  struct Case {
    float maxDistance;
    bool hits;
  };
  // The floor lies 5 below the origin of the ray. A limit of 10 or infinity reaches it, 4.9 falls
  // just short, and a length of 0 hits nothing.
  const Case cases[] = {
      {10, true}, {std::numeric_limits<float>::infinity(), true}, {4.9f, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDistance);
    // The direction has length 3 on purpose. The distance must still come out as 5 in world units,
    // not as 5 / 3 multiples of the direction.
    auto hit = world.Raycast({0, 5, 0}, {0, -3, 0}, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) continue;
    EXPECT_EQ(hit->collider, floor);
    EXPECT_NEAR(hit->distance, 5, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
  }
  // A zero direction cannot be normalised, so it has to give no hit.
  EXPECT_FALSE(world.Raycast({0, 5, 0}, Vec3::Zero(), 10).has_value());
}

TEST_F(PhysicsWorldTest, RaySeesABodyWhereItIsNowNotWhereItLastCollided) {
  BodyId body = Body({0, 0, 0});
  world.SetUseGravity(body, false);
  ColliderId box = Box({0.5f, 0.5f, 0.5f}, {0, 0, 0});
  world.AttachCollider(body, box);
  // This step lets the world record the box at the origin. The move after it is not followed by a
  // step, so the ray succeeds only if it looks at the current pose.
  world.Step(kDt);
  world.SetPose(body, {20, 0, 0}, kIdentity);
  auto hit = world.Raycast({20, 5, 0}, Vec3::Down(), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, box);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, ForcesAndImpulsesChangeVelocityByTheExpectedAmounts) {
  struct Case {
    const char* name;
    float mass;
    Quat rotation;
    bool relative;
    Vec3 push;
    ForceMode mode;
    // Read straight after the push and before any step, which separates the two modes: an impulse
    // shows at once, a force not yet.
    Vec3 velocityBeforeStep;
    Vec3 velocityAfterStep;
  };
  // The values follow from 10 / 2 * 0.02 = 0.1 for the force and 4 / 2 = 2 for the impulse. The
  // relative cases give 5 / 1 * 0.02 = 0.1 and 8 / 4 = 2, moved from z to x by the rotation.
  const Case cases[] = {
      // dv = F / m * dt
      {"force", 2, kIdentity, false, {10, 0, 0}, ForceMode::Force, {0, 0, 0}, {0.1f, 0, 0}},
      // dv = J / m, at once
      {"impulse", 2, kIdentity, false, {4, 0, 0}, ForceMode::Impulse, {2, 0, 0}, {2, 0, 0}},
      // Relative: forward of a body turned right is world right.
      {"relative force", 1, kYaw90, true, {0, 0, 5}, ForceMode::Force, {0, 0, 0}, {0.1f, 0, 0}},
      {"relative impulse", 4, kYaw90, true, {0, 0, 8}, ForceMode::Impulse, {2, 0, 0}, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    BodySpec d;
    d.mass = c.mass;
    d.rotation = c.rotation;
    d.useGravity = false;
    BodyId body = w.CreateBody(d);
    w.AttachCollider(
        body, w.CreateCollider(ShapeSpec::Sphere(0.5f), false, {}, c.rotation, Vec3::One(), 0));
    if (c.relative) {
      w.AddRelativeForce(body, c.push, c.mode);
    } else {
      w.AddForce(body, c.push, c.mode);
    }
    // Round 0 reads before any step, rounds 1 and 2 after one and two steps. A force that was not
    // cleared would give 0.2 instead of 0.1 in the last round.
    for (int step = 0; step < 3; ++step) {
      Vec3 v = w.GetVelocity(body);
      Vec3 expected = step == 0 ? c.velocityBeforeStep : c.velocityAfterStep;
      EXPECT_NEAR(v.x, expected.x, 1e-4f) << "step " << step;
      EXPECT_NEAR(v.y, expected.y, 1e-4f) << "step " << step;
      EXPECT_NEAR(v.z, expected.z, 1e-4f) << "step " << step;
      // A continuous force lasts one step only.
      w.Step(kDt);
    }
  }
}

TEST_F(PhysicsWorldTest, TorqueOverAStepMatchesItsImpulseAndRelativeTorqueTurnsWithTheBody) {
  // Runs one push in a world of its own and returns the angular velocity after a single step, so
  // the results compared below differ only in the arguments.
  auto spin = [](Quat rotation, bool relative, ForceMode mode, float amount) {
    PhysicsWorld w;
    BodySpec d;
    d.rotation = rotation;
    d.useGravity = false;
    d.angularDrag = 0;
    BodyId body = w.CreateBody(d);
    w.AttachCollider(body, w.CreateCollider(ShapeSpec::Box({0.5f, 0.5f, 0.5f}), false, {}, rotation,
                                            Vec3::One(), 0));
    Vec3 torque{0, 0, amount};
    if (relative) {
      w.AddRelativeTorque(body, torque, mode);
    } else {
      w.AddTorque(body, torque, mode);
    }
    w.Step(kDt);
    return w.GetAngularVelocity(body);
  };
  // A torque of 3 acting for 0.02 s amounts to an angular impulse of 0.06, which is what the
  // second call applies directly.
  Vec3 byForce = spin(kIdentity, false, ForceMode::Force, 3);
  Vec3 byImpulse = spin(kIdentity, false, ForceMode::Impulse, 3 * kDt);
  // Without this check, two results of zero would also count as equal.
  ASSERT_GT(byForce.z, 0.01f);
  EXPECT_NEAR(byForce.z, byImpulse.z, 1e-4f);
  // About the body's forward, which points along world x once the body has turned right.
  Vec3 turned = spin(kYaw90, true, ForceMode::Impulse, 3 * kDt);
  // A cube resists turning equally about each of its axes, so the spin about world x can be
  // compared with the earlier one about z.
  EXPECT_NEAR(turned.x, byImpulse.z, 1e-3f);
  EXPECT_NEAR(turned.z, 0, 1e-3f);
}

TEST_F(PhysicsWorldTest, GravityDragAndKinematicBodiesShapeVelocity) {
  BodyId falling = Body({0, 50, 0});
  BodyId dragged = Body({10, 50, 0});
  world.SetUseGravity(dragged, false);
  world.SetDrag(dragged, 5);
  world.SetVelocity(dragged, {10, 0, 0});
  BodyId kinematic = Body({20, 50, 0}, true);
  world.AddForce(kinematic, {100, 0, 0}, ForceMode::Impulse);

  world.Step(kDt);
  EXPECT_NEAR(world.GetVelocity(falling).y, -9.81f * kDt, 1e-4f);
  // Drag takes the share 5 * 0.02 = 0.1 of the speed in one step, so 10 becomes 9.
  EXPECT_NEAR(world.GetVelocity(dragged).x, 10 * (1 - 5 * kDt), 1e-4f);
  EXPECT_NEAR(world.GetVelocity(dragged).y, 0, 1e-6f);
  // Being kinematic, the body must ignore even a large impulse: neither its velocity nor its
  // position may change.
  EXPECT_NEAR(world.GetVelocity(kinematic).x, 0, 1e-6f);
  EXPECT_NEAR(world.GetPosition(kinematic).x, 20, 1e-6f);

  world.SetMass(falling, 1000);  // gravity is an acceleration whatever the mass
  world.Step(kDt);
  // Two steps of gravity add up to -0.3924. The change of mass in between must neither rescale the
  // velocity already gained nor alter the next step's gain.
  EXPECT_NEAR(world.GetVelocity(falling).y, -2 * 9.81f * kDt, 1e-3f);
}

TEST_F(PhysicsWorldTest, KinematicBodyVelocityFollowsItsMotion) {
  struct Case {
    const char* name;
    bool withSolid;
  };
  // A body with only a trigger has no solid shape to collide with, yet its velocity must be
  // derived from its motion in the same way.
  for (const Case& c : {Case{"with a solid collider", true}, Case{"with a trigger only", false}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    BodySpec d;
    d.kinematic = true;
    BodyId body = w.CreateBody(d);
    w.AttachCollider(body, w.CreateCollider(ShapeSpec::Sphere(0.5f), !c.withSolid, {}, kIdentity,
                                            Vec3::One(), 0));
    for (int k = 1; k <= 3; ++k) {
      w.SetPose(body, {0.1f * k, 0, 0}, kIdentity);
      w.Step(kDt);
      EXPECT_NEAR(w.GetVelocity(body).x, 5, 1e-3f) << k;
    }
    // Read only after several steps, and mid-step after the next move: still the last step's.
    for (int k = 4; k <= 6; ++k) {
      w.SetPose(body, {0.1f * k, 0, 0}, kIdentity);
      w.Step(kDt);
    }
    // If the pending move were counted already, the reading would be (5 - 0.6) / 0.02 = 220
    // instead of 5.
    w.SetPose(body, {5, 0, 0}, kIdentity);
    EXPECT_NEAR(w.GetVelocity(body).x, 5, 1e-3f);
    // The first of these steps carries out the jump to x = 5. The second finds the body where it
    // was, so the velocity must drop to zero and not keep its last value.
    w.Step(kDt);
    w.Step(kDt);  // a step without a move
    EXPECT_NEAR(w.GetVelocity(body).x, 0, 1e-3f);

    // Turning 90 degrees about up in one step is pi / 2 / dt about y.
    w.SetPose(body, {5, 0, 0}, kYaw90);
    w.Step(kDt);
    // A quarter turn in 0.02 s is about 78.5 radians per second, positive because kYaw90 has a
    // positive y part.
    EXPECT_NEAR(w.GetAngularVelocity(body).y, 3.14159265f / 2 / kDt, 0.05f);
  }
}

TEST_F(PhysicsWorldTest, EventsAreSortedByKindThenColliderIds) {
  ColliderId z1 = Box({1, 1, 1}, {0, 0, 0}, true);
  ColliderId z2 = Box({1, 1, 1}, {10, 0, 0}, true);
  ColliderId early = Box({0.2f, 0.2f, 0.2f}, {10, 0, 0});  // overlaps z2 from the start
  // At x = 5 this box lies between the two zones, which cover -1 to 1 and 9 to 11, so it takes
  // part in nothing until it is moved.
  ColliderId late = Box({0.2f, 0.2f, 0.2f}, {5, 0, 0});
  ColliderId floor = Floor();
  // The floor's top is now at -19.5, exactly the underside of the box attached to the body below.
  // Its resting contact is thus far from the triggers.
  world.SetColliderPose(floor, {0, -20, 0}, kIdentity);
  BodyId body = Body({0, -19, 0});
  world.AttachCollider(body, Box({0.5f, 0.5f, 0.5f}, {0, -19, 0}));
  world.Step(kDt);
  world.SetColliderPose(late, {0, 0, 0}, kIdentity);
  for (int k = 0; k < 40; ++k) world.Step(kDt);
  // One step with every kind: enters (z3 meets z1 and late), stays, an exit, a collision.
  world.SetColliderPose(late, {0.5f, 0, 0}, kIdentity);
  world.SetColliderPose(early, {20, 0, 0}, kIdentity);
  // Spanning x from -0.5 to 1.5, this trigger overlaps both z1 and the moved box, so a pair of two
  // triggers is covered as well.
  ColliderId z3 = Box({1, 1, 1}, {0.5f, 0, 0}, true);
  world.Step(kDt);

  const std::vector<ContactEvent>& events = world.Contacts();
  ASSERT_GE(events.size(), 3u);
  for (size_t i = 1; i < events.size(); ++i) {
    const ContactEvent& p = events[i - 1];
    const ContactEvent& e = events[i];
    // Strictly less, not just less or equal, so the comparison rules out a repeated event as well
    // as a wrong order.
    EXPECT_LT(std::tie(p.kind, p.a, p.b), std::tie(e.kind, e.a, e.b)) << i;
  }
  for (const ContactEvent& e : events) EXPECT_LT(e.a, e.b);
  EXPECT_EQ(KindsFor(world, z1, late), std::vector<std::string>{"TriggerStay"});
  EXPECT_EQ(KindsFor(world, z3, late), std::vector<std::string>{"TriggerEnter"});
  EXPECT_EQ(KindsFor(world, z1, z3), std::vector<std::string>{"TriggerEnter"});
  EXPECT_EQ(KindsFor(world, z2, early), std::vector<std::string>{"TriggerExit"});
}

TEST_F(PhysicsWorldTest, DeadHandlesNeverReachWhatReusesTheirSlot) {
  ColliderId old = Box({1, 1, 1}, {0, 0, 0}, false, 1);
  world.DestroyCollider(old);
  ColliderId fresh = Box({1, 1, 1}, {0, 0, 0}, false, 2);
  // The rest of the test has meaning only if the slot really was reused. The handles must then
  // differ in something other than the index.
  ASSERT_EQ(fresh.index, old.index);
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(world.IsValid(old));
  EXPECT_EQ(world.UserData(old), 0u);
  // Both calls must do nothing. If a handle were matched by index alone, they would switch off or
  // destroy the new collider in the same slot.
  world.SetColliderEnabled(old, false);
  world.DestroyCollider(old);
  EXPECT_TRUE(world.IsColliderEnabled(fresh));
  EXPECT_EQ(world.UserData(fresh), 2u);

  BodyId body = Body({});
  world.DestroyBody(body);
  BodyId other = Body({});
  world.SetPose(body, {5, 5, 5}, kIdentity);
  // With a dead body handle the attach has no effect, so the collider remains without a body
  // instead of joining the newer one.
  world.AttachCollider(body, fresh);
  EXPECT_EQ(world.GetPosition(other), Vec3::Zero());
  EXPECT_TRUE(world.GetBody(fresh).IsNull());
  EXPECT_FALSE(world.IsValid(ColliderId{}));
  EXPECT_FALSE(world.IsValid(BodyId{}));
}

TEST_F(PhysicsWorldTest, BadShapesAndPosesAreRefusedWithAReason) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The entries cover negative, zero and NaN sizes, a negative capsule height, a hull without
  // points, a hull with a NaN point, and a NaN centre on an otherwise good box.
  const ShapeSpec bad[] = {
      ShapeSpec::Box({-1, 1, 1}),
      ShapeSpec::Box({nan, 1, 1}),
      ShapeSpec::Sphere(0),
      ShapeSpec::Sphere(nan),
      ShapeSpec::Capsule(0.5f, -1),
      ShapeSpec::Capsule(-0.5f, 2),
      ShapeSpec::ConvexHull({}),
      ShapeSpec::ConvexHull({{0, 0, 0}, {nan, 0, 0}}),
      ShapeSpec::Box({1, 1, 1}, {0, nan, 0}),
  };
  for (const ShapeSpec& s : bad) {
    // A null result from CheckShape means that the shape is accepted, otherwise it is the reason
    // for refusal. Creation must agree with it and return a null handle.
    EXPECT_NE(PhysicsWorld::CheckShape(s), nullptr);
    EXPECT_TRUE(world.CreateCollider(s, false, {}, kIdentity, Vec3::One(), 0).IsNull());
  }
  ShapeSpec box = ShapeSpec::Box({1, 1, 1});
  EXPECT_EQ(PhysicsWorld::CheckShape(box), nullptr);
  // The shape is good here, so the refusal has to come from the NaN in the position, and on the
  // next line from the one in the scale.
  EXPECT_TRUE(world.CreateCollider(box, false, {nan, 0, 0}, kIdentity, Vec3::One(), 0).IsNull());
  EXPECT_TRUE(world.CreateCollider(box, false, {}, kIdentity, {1, nan, 1}, 0).IsNull());

  // A NaN pose or force is ignored rather than poisoning the solver.
  BodyId body = Body({0, 1, 0});
  world.SetPose(body, {nan, 0, 0}, kIdentity);
  world.AddForce(body, {nan, 0, 0}, ForceMode::Impulse);
  world.Step(kDt);
  EXPECT_TRUE(std::isfinite(world.GetPosition(body).x));
  EXPECT_TRUE(std::isfinite(world.GetVelocity(body).x));
}

TEST_F(PhysicsWorldTest, ShapesTakeTheOwnersScaleAndCenter) {
  struct Case {
    const char* name;
    ShapeSpec shape;
    Vec3 scale;
    float expectedTop;  // y of the shape's top, owner at the origin
  };
  const std::vector<Vec3> cube = {
      {-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1},
      {1, -1, 1},   {-1, 1, 1},  {1, 1, 1},   {0, 0, 0}};  // an inner point the hull drops
  // The tops follow from 0.5 * 3 = 1.5 for the box, (1 + 0.5) * 2 = 3 with the centre scaled too,
  // 0.5 * 4 = 2 for the sphere and 3 / 2 * 2 = 3 for the capsule. A capsule of height 0.2 is
  // shorter than its two caps of radius 0.5, so it ends up as a sphere with its top at 0.5.
  const Case cases[] = {
      {"box", ShapeSpec::Box({1, 0.5f, 1}), {1, 3, 1}, 1.5f},
      {"box centre", ShapeSpec::Box({1, 0.5f, 1}, {0, 1, 0}), {1, 2, 1}, 3},
      {"sphere takes the largest axis", ShapeSpec::Sphere(0.5f), {1, 1, 4}, 2},
      {"capsule height is tip to tip", ShapeSpec::Capsule(0.5f, 3), {1, 2, 1}, 3},
      {"capsule shorter than its caps", ShapeSpec::Capsule(0.5f, 0.2f), {1, 1, 1}, 0.5f},
      {"hull", ShapeSpec::ConvexHull(cube), {1, 2, 1}, 2},
      {"mirrored hull", ShapeSpec::ConvexHull(cube), {1, -2, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    ColliderId id = w.CreateCollider(c.shape, false, {}, kIdentity, c.scale, 0);
    ASSERT_FALSE(id.IsNull());
    // The ray starts at y = 10 above the origin, so 10 minus the distance is the height of the
    // shape's top.
    auto hit = w.Raycast({0, 10, 0}, Vec3::Down(), 20);
    ASSERT_TRUE(hit.has_value());
    // Hulls carry a thin outer margin.
    EXPECT_NEAR(10 - hit->distance, c.expectedTop, 0.015f);
  }
}

}  // namespace
}  // namespace fb
