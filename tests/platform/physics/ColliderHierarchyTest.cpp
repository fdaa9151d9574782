#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

// What a game zone typically keeps: whether the guest is inside, plus the raw hook sequence.
class Presence : public Component {
 public:
  bool inside = false;
  std::vector<std::string> hooks;
  void OnTriggerEnter(Collider&) override { inside = true, hooks.push_back("Enter"); }
  void OnTriggerStay(Collider&) override { hooks.push_back("Stay"); }
  void OnTriggerExit(Collider&) override { inside = false, hooks.push_back("Exit"); }
  void OnCollisionEnter(const Collision& c) override {
    hooks.push_back("CollisionEnter:" + c.gameObject().name());
  }
};
FB_COMPONENT_NAMED(Presence, "ZonePresence") {}

// Carries an object off to the roots and destroys another, once, after a physics step.
class CarryOff : public Component {
 public:
  GameObject* carried = nullptr;
  GameObject* doomed = nullptr;
  void Update() override {
    if (!carried) return;
    carried->SetParent(nullptr);
    GameObject::Destroy(*doomed);
    carried = nullptr;
  }
};
FB_COMPONENT_NAMED(CarryOff, "TestCarryOff") {}

struct ColliderHierarchy : ::testing::Test {
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;
  void SetUp() override {
    e = std::make_unique<fbtest::TestEngine>(content.path(), 50);  // one step per frame
    InstallPhysics(**e);
  }
  World& world() { return (*e)->world(); }
  GameObject& Make(const std::string& name, Vec3 p) {
    GameObject& o = world().CreateObject(name);
    o.transform().SetLocalPosition(p);
    return o;
  }
};

// A collider that is switched off, resized and switched on between two steps, while it stays
// inside a trigger, must not make the trigger believe it has left.
TEST_F(ColliderHierarchy, ResizedColliderStillInsideATriggerIsNotReportedAsGone) {
  GameObject& zone = Make("Zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  Presence& log = zone.AddComponent<Presence>();
  world().Spawn(zone);
  GameObject& guest = Make("Guest", {0, 0, 0});
  SphereCollider& ball = guest.AddComponent<SphereCollider>();
  world().Spawn(guest);
  e->Frames(3);
  ASSERT_TRUE(log.inside);

  ball.SetEnabled(false);  // the documented way to apply a new shape
  ball.radius = 0.6f;
  ball.SetEnabled(true);
  e->Frames(3);

  std::string seq;
  for (auto& h : log.hooks) seq += h + " ";
  EXPECT_TRUE(log.inside) << seq;
  // A stay after an exit, without an enter in between, is a contract breach in any case.
  for (size_t i = 1; i < log.hooks.size(); ++i)
    EXPECT_FALSE(log.hooks[i - 1] == "Exit" && log.hooks[i] == "Stay") << seq;
}

// Moved out from under its Rigidbody, a collider must stop being part of that body.
TEST_F(ColliderHierarchy, ColliderReparentedAwayFromItsBodyStaysWhereItsTransformIs) {
  GameObject& raft = Make("Raft", {0, 0, 0});
  Rigidbody& body = raft.AddComponent<Rigidbody>();
  body.useGravity = false;
  GameObject& plank = Make("Plank", {0, 0, 0});
  plank.SetParent(&raft, false);
  BoxCollider& box = plank.AddComponent<BoxCollider>();
  world().Spawn(raft);
  e->Frames(2);

  plank.SetParent(nullptr);      // dropped where it is
  body.SetVelocity({25, 0, 0});  // half a metre per step
  e->Frames(20);
  ASSERT_GT(raft.transform().position().x, 9.0f);
  EXPECT_NEAR(plank.transform().position().x, 0.0f, 1e-4f);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  // The unit plank spans x in [-0.5, 0.5]; nothing is at x = 0.75.
  auto hit = Physics::Raycast({0.75f, 5, 0}, Vec3::Down(), 100);
  EXPECT_FALSE(hit.has_value()) << "the plank's shape is dragged along by the raft each step";
}

// A body destroyed with its object lets go of its colliders unplaced, as they go with it; one
// carried off that object earlier in the same frame stays, where it was and solid.
TEST_F(ColliderHierarchy, ColliderCarriedOffABodyInTheFrameTheBodyGoesStaysSolid) {
  GameObject& raft = Make("Raft", {0, 0, 0});
  Rigidbody& body = raft.AddComponent<Rigidbody>();
  body.useGravity = false;
  raft.AddComponent<BoxCollider>();
  GameObject& plank = Make("Plank", {3, 0, 0});
  plank.SetParent(&raft, false);
  BoxCollider& box = plank.AddComponent<BoxCollider>();
  GameObject& oar = Make("Oar", {-3, 0, 0});
  oar.SetParent(&raft, false);
  oar.AddComponent<BoxCollider>();
  world().Spawn(raft);
  GameObject& hand = Make("Hand", {0, 0, 0});
  CarryOff& carry = hand.AddComponent<CarryOff>();
  world().Spawn(hand);
  e->Frames(2);
  ASSERT_EQ(box.attachedRigidbody(), &body);

  // Between two steps: no step sees the plank off the raft before the raft goes.
  carry.carried = &plank;
  carry.doomed = &raft;
  e->Frames(2);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  auto hit = Physics::Raycast({3, 5, 0}, Vec3::Down(), 100);
  ASSERT_TRUE(hit.has_value()) << "the plank left the world with the raft";
  EXPECT_EQ(&hit->collider->gameObject(), &plank);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down(), 100).has_value());
  EXPECT_FALSE(Physics::Raycast({-3, 5, 0}, Vec3::Down(), 100).has_value());
  EXPECT_TRUE(world().Validate().empty());
}

// Put under a Rigidbody, a collider becomes part of that body: the body never collides with it.
TEST_F(ColliderHierarchy, ColliderReparentedUnderABodyJoinsItInsteadOfHittingIt) {
  GameObject& raft = Make("Raft", {0, 0, 0});
  Rigidbody& body = raft.AddComponent<Rigidbody>();
  body.useGravity = false;
  raft.AddComponent<BoxCollider>();
  Presence& raftLog = raft.AddComponent<Presence>();
  world().Spawn(raft);
  GameObject& crate = Make("Crate", {0, 0, 0});
  crate.AddComponent<BoxCollider>();
  world().Spawn(crate);
  crate.transform().SetPosition({0, 3, 0});  // apart at first
  e->Frames(2);
  crate.SetParent(&raft);  // picked up: put on the raft, slightly sunk in
  crate.transform().SetLocalPosition({0, 0.9f, 0});
  e->Frames(20);

  std::string seq;
  for (auto& h : raftLog.hooks) seq += h + " ";
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
  EXPECT_TRUE(raftLog.hooks.empty()) << seq;
  EXPECT_NEAR(body.velocity().y, 0.0f, 1e-3f) << "pushed by its own child";
}

}  // namespace

// A body on an object under another body's object lands where the step put it, whichever body
// was made first: the parent's move must not drag it along after it was written.
TEST_F(ColliderHierarchy, BodyUnderAMovingBodyEndsWhereItsOwnMotionTookIt) {
  GameObject& boat = Make("Boat", {0, 0, 0});
  Rigidbody& hull = boat.AddComponent<Rigidbody>();
  hull.useGravity = false;
  hull.SetEnabled(false);  // made after the swimmer's body below
  GameObject& swimmer = Make("Swimmer", {0, 0, 0});
  swimmer.SetParent(&boat, false);
  Rigidbody& diver = swimmer.AddComponent<Rigidbody>();
  diver.useGravity = false;
  world().Spawn(boat);
  hull.SetEnabled(true);
  hull.SetVelocity({10, 0, 0});
  diver.SetVelocity({0, 0, 10});
  e->Frames(10);  // ten steps of 0.2 m each way
  EXPECT_NEAR(boat.transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(swimmer.transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(swimmer.transform().position().z, 2.0f, 0.05f);
}

// Physics looks only at transforms stamped since its last look; a move that reaches an object
// only through an ancestor, or a body that sleeps, must still be seen.
TEST_F(ColliderHierarchy, MovesThroughAncestorsAndOfSleepingBodiesReachThePhysicsWorld) {
  GameObject& block = Make("Block", {0, 0, 0});
  GameObject& floor = Make("Floor", {0, -0.5f, 0});
  floor.SetParent(&block, false);
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  GameObject& pallet = Make("Pallet", {0, 0, 0});
  GameObject& crate = Make("Crate", {0, 0.5f, 0});
  crate.SetParent(&pallet, false);
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<BoxCollider>();
  world().Spawn(block);
  world().Spawn(pallet);
  e->Frames(150);  // three seconds: at rest and asleep
  ASSERT_TRUE(PhysicsSystem::Current()->world().MovedBodies().empty());
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

  // The street block is moved: its floor goes with it.
  block.transform().SetPosition({40, 0, 0});
  e->Frames(1);
  auto hit = Physics::Raycast({40, 5, 0}, Vec3::Down(), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &floor);
  EXPECT_NEAR(hit->point.y, 0.0f, 0.05f);

  // The sleeping crate's pallet is carried off the floor, and then the crate itself teleported:
  // each time it is where its transform says, and falls from there.
  pallet.transform().SetPosition({-20, 10, 0});
  e->Frames(1);
  EXPECT_NEAR(crate.transform().position().x, -20.0f, 1e-3f);
  EXPECT_LT(crate.transform().position().y, 10.5f);
  EXPECT_GT(crate.transform().position().y, 10.0f);
  crate.transform().SetPosition({40, 3, 0});
  e->Frames(25);  // half a second: about 1.2 m down
  EXPECT_NEAR(crate.transform().position().x, 40.0f, 1e-3f);
  EXPECT_LT(crate.transform().position().y, 2.0f);
}

// Physics looks at a sleeping body's fields only when some watched field was written: a write
// straight to the field must still reach the world at the next step.
TEST_F(ColliderHierarchy, MovedStaticsAndFieldsWrittenOnSleepingBodiesReachThePhysicsWorld) {
  GameObject& floor = Make("Floor", {0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {20, 1, 20};
  GameObject& sign = Make("Sign", {0, 0.5f, 8});
  sign.AddComponent<BoxCollider>();
  GameObject& heavy = Make("Heavy", {-4, 0.5f, 0});
  Rigidbody& heavyBody = heavy.AddComponent<Rigidbody>();
  heavy.AddComponent<BoxCollider>();
  GameObject& ghost = Make("Ghost", {4, 0.5f, 0});
  ghost.AddComponent<Rigidbody>();
  BoxCollider& ghostBox = ghost.AddComponent<BoxCollider>();
  for (GameObject* o : {&floor, &sign, &heavy, &ghost}) world().Spawn(*o);
  e->Frames(150);
  ASSERT_TRUE(PhysicsSystem::Current()->world().MovedBodies().empty());

  // Alone in its step: with a field written too, physics would look at everything anyway.
  sign.transform().SetPosition({0, 0.5f, -8});
  e->Frames(1);
  auto hit = Physics::Raycast({0, 5, -8}, Vec3::Down(), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &sign);
  EXPECT_FALSE(Physics::Raycast({0, 5, 8}, Vec3::Down(), 4.4f).has_value());

  heavyBody.mass = 4;         // an impulse after the next step moves it a quarter as fast
  ghostBox.isTrigger = true;  // nothing solid left: it sinks through the floor
  e->Frames(1);
  heavyBody.AddForce({0, 0, 8}, ForceMode::Impulse);
  EXPECT_NEAR(heavyBody.velocity().z, 2.0f, 1e-3f);
  e->Frames(50);
  EXPECT_LT(ghost.transform().position().y, -2.0f);
}

// Physics remembers what hangs below a transform written every step; what is hung there, taken
// away or destroyed between those writes must still be followed or let go of.
TEST_F(ColliderHierarchy, ChangesBelowATransformWrittenEveryStepReachThePhysicsWorld) {
  GameObject& rig = Make("Rig", {0, 0, 0});
  GameObject& arm = Make("Arm", {0, 0, 0});
  arm.SetParent(&rig, false);
  arm.AddComponent<BoxCollider>();
  world().Spawn(rig);
  auto hitAt = [](float x) -> GameObject* {
    auto hit = Physics::Raycast({x, 5, 0}, Vec3::Down(), 100);
    return hit ? &hit->collider->gameObject() : nullptr;
  };
  float x = 0;
  auto swing = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      x += 0.5f;
      rig.transform().SetPosition({x, 0, 0});
      e->Frames(1);
    }
  };
  swing(4);
  EXPECT_EQ(hitAt(x), &arm);

  // Hung below while it swings: it follows from the next step on.
  GameObject& claw = Make("Claw", {0, 0, 3});
  claw.AddComponent<SphereCollider>();
  world().Spawn(claw);
  claw.SetParent(&arm, false);
  swing(4);
  auto hit = Physics::Raycast({x, 5, 3}, Vec3::Down(), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &claw);

  // Taken down: it stays where it was let go while the rig swings on.
  const float left = x;
  claw.SetParent(nullptr, true);
  swing(4);
  hit = Physics::Raycast({left, 5, 3}, Vec3::Down(), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), &claw);

  // Destroyed, the arm leaves the world; the rig swings on without it, and a new one added
  // to the rig itself follows.
  GameObject::Destroy(arm);
  swing(2);
  EXPECT_EQ(hitAt(x), nullptr);
  rig.AddComponent<BoxCollider>();
  swing(2);
  EXPECT_EQ(hitAt(x), &rig);
}
