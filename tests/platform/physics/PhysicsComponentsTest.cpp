#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/ModelCache.h"
#include "platform/mesh/ModelLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

using namespace fb;

namespace {

// Shared at file scope so that a ContactLog on one object can read what a StepCounter on another
// has counted. SetUp puts it back to 0, or counts would leak from one test into the next.
int g_step = 0;  // physics steps so far in this test

// Counts physics steps; its FixedUpdate runs before the step's contacts are delivered.
class StepCounter : public Component {
 public:
  // Each live counter adds one per step, so a second one in the same scene would make step numbers
  // run twice as fast and break the stay counts in ExpectOneVisit. Switching off or destroying the
  // object that holds it stops the count.
  void FixedUpdate() override { ++g_step; }
};

// Records every contact hook with what it learnt about the other side.
class ContactLog : public Component {
 public:
  // The names and tag are copied as strings, so an entry can still be read after the other object
  // has been destroyed, which the exit checks in LeavingTest depend on.
  struct Entry {
    std::string hook;
    std::string other;     // the other object's name
    std::string otherTag;  // read through the collision's tag() for collisions
    // An address for comparing while the other object lives. It can dangle once that object is
    // removed; colliderId is the value to look up after that.
    const Collider* collider = nullptr;
    SlotId colliderId;
    Vec3 relativeVelocity;
    Vec3 position;  // this object's, when the hook ran
    int step = 0;
  };
  std::vector<Entry> entries;

  void OnTriggerEnter(Collider& o) override { Trigger("TriggerEnter", o); }
  void OnTriggerStay(Collider& o) override { Trigger("TriggerStay", o); }
  void OnTriggerExit(Collider& o) override { Trigger("TriggerExit", o); }
  void OnCollisionEnter(const Collision& c) override { Hit("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Hit("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Hit("CollisionExit", c); }

  // The result points into entries, so it is good only until the next hook is recorded or entries
  // is cleared: a push_back may move the storage. Call it again after each run of Frames instead
  // of keeping an old result.
  std::vector<const Entry*> Of(const std::string& hook) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries)
      if (e.hook == hook) out.push_back(&e);
    return out;
  }

 private:
  // A trigger hook gets just the collider, with no contact data, so relativeVelocity stays empty
  // here and should not be checked for trigger entries.
  void Trigger(const char* hook, Collider& o) {
    entries.push_back({hook,
                       o.gameObject().name(),
                       o.gameObject().tag(),
                       &o,
                       o.id(),
                       {},
                       transform().position(),
                       g_step});
  }
  void Hit(const char* hook, const Collision& c) {
    // The tag is read through the collision itself and not through its game object, so the
    // collision tests cover that accessor as well.
    entries.push_back({hook, c.gameObject().name(), c.tag(), &c.collider, c.collider.id(),
                       c.relativeVelocity, transform().position(), g_step});
  }
};

class FaultyHook : public Component {
 public:
  // Throws on purpose, to show that one component's fault does not stop the hooks of others. It
  // overrides this hook alone, so collisions and trigger stays do not set it off.
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("bitten by a bug"); }
};

// Moves its object by its transform every frame, as game code does.
class Mover : public Component {
 public:
  Vec3 speed;
  void Update() override {
    // Writes the transform and never touches a Rigidbody, so physics has to notice the move by
    // itself. At 50 frames a second a speed of 3 gives 3 * 0.02 = 0.06 m per frame.
    transform().SetPosition(transform().position() + speed * Time::deltaTime());
  }
};

// Named apart from anything the game may register.
FB_COMPONENT_NAMED(StepCounter, "TestStepCounter") {}
// Registration is what lets scene JSON name the type, as the falling crate scene does with
// TestContactLog and TestStepCounter. The empty body means there are no fields to set from a
// scene.
FB_COMPONENT_NAMED(ContactLog, "TestContactLog") {}
FB_COMPONENT_NAMED(FaultyHook, "TestFaultyHook") {}
FB_COMPONENT_NAMED(Mover, "TestMover") {
  type.Field("speed", &Mover::speed);
}

struct PhysicsComponentsTest : ::testing::Test {
  // Declared before the engine so that it is destroyed after it: members go in reverse order, and
  // the engine is built on this directory's path.
  fbtest::TempDir content;
  std::unique_ptr<fbtest::TestEngine> e;

  void SetUp() override {
    g_step = 0;
    // 50 frames a second: exactly one physics step per frame.
    e = std::make_unique<fbtest::TestEngine>(content.path(), 50);
    InstallPhysics(**e);
  }

  World& world() { return (*e)->world(); }

  // An object built in code; Spawn runs its hooks once its components are in place.
  GameObject& Make(const std::string& name, Vec3 position) {
    GameObject& o = world().CreateObject(name);
    // Set before Spawn, so the object's hooks already find it in its place. For an object without
    // a parent this is also its world position.
    o.transform().SetLocalPosition(position);
    return o;
  }
  GameObject& Spawn(GameObject& o) {
    world().Spawn(o);
    return o;
  }
  GameObject& Object(const std::string& path) {
    GameObject* o = world().FindByPath(path);
    // Throwing makes a mistyped path fail the test with a readable message; a null returned here
    // would be dereferenced by the callers.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Each call writes over the same scene file. The result is the loader's own, so tests assert on
  // it and print Errors() when it is false.
  bool Load(const std::string& json) {
    content.Write("scenes/test.json", json);
    return (*e)->LoadSceneFile("scenes/test.json");
  }
  // Collects error lines only, so warnings do not fail a test that expects an empty string. It
  // also serves as the failure message in many assertions.
  std::string Errors() {
    std::string all;
    for (const LogLine& l : (*e)->log().Lines())
      if (l.level == LogLevel::Error) all += l.text + "\n";
    return all;
  }

  // The box is 1 high and centred on the object, so its top face lies at y + 0.5: 0.5 for the
  // default and 0 for Floor(-0.5f). Resting heights and ray distances in the tests are derived
  // from that face. The floor comes back already spawned, with a log of its own.
  GameObject& Floor(float y = 0) {
    GameObject& floor = Make("Floor", {0, y, 0});
    floor.SetTag("Ground");
    floor.AddComponent<BoxCollider>().size = {10, 1, 10};
    floor.AddComponent<ContactLog>();
    return Spawn(floor);
  }
};

// Every step between enter and exit has exactly one stay.
void ExpectOneVisit(const ContactLog& log, const char* family, const std::string& other) {
  const std::string f = family;
  auto enters = log.Of(f + "Enter");
  auto exits = log.Of(f + "Exit");
  auto stays = log.Of(f + "Stay");
  // Checked as fatal because the lines below index element 0 of both lists.
  ASSERT_EQ(enters.size(), 1u) << log.gameObject().name();
  ASSERT_EQ(exits.size(), 1u) << log.gameObject().name();
  EXPECT_EQ(enters[0]->other, other);
  EXPECT_EQ(exits[0]->other, other);
  // An enter at step 4 and an exit at step 8 leave stays at 5, 6 and 7, which is 8 - 4 - 1 = 3.
  // The loop then checks that they are consecutive, so a missed step cannot be hidden by a doubled
  // one.
  ASSERT_EQ(stays.size(), static_cast<size_t>(exits[0]->step - enters[0]->step - 1));
  for (size_t i = 0; i < stays.size(); ++i) {
    EXPECT_EQ(stays[i]->step, enters[0]->step + 1 + static_cast<int>(i));
    EXPECT_EQ(stays[i]->other, other);
  }
}

TEST_F(PhysicsComponentsTest, KinematicMoverThroughATriggerGetsEnterStaysAndExit) {
  GameObject& gate = Make("Gate", {0, 0, 0});
  gate.AddComponent<BoxCollider>().isTrigger = true;
  gate.AddComponent<ContactLog>();
  gate.AddComponent<StepCounter>();
  Spawn(gate);

  GameObject& mover = Make("Mover", {-3, 0, 0});
  mover.AddComponent<Rigidbody>().isKinematic = true;
  mover.AddComponent<BoxCollider>();
  mover.AddComponent<Mover>().speed = {3, 0, 0};
  ContactLog& first = mover.AddComponent<ContactLog>();
  ContactLog& second = mover.AddComponent<ContactLog>();
  ContactLog& off = mover.AddComponent<ContactLog>();
  // Two enabled logs on one object must each get the full visit, while this third one, switched
  // off before Spawn, must hear nothing.
  off.SetEnabled(false);
  Spawn(mover);

  // 100 frames of 0.06 m make 6 m, enough to cross the whole gate and leave it again.
  e->Frames(100);  // two seconds: from x = -3 to x = 3
  ASSERT_EQ(Errors(), "");
  ASSERT_GT(mover.transform().position().x, 2.5f);
  ASSERT_NO_FATAL_FAILURE(ExpectOneVisit(first, "Trigger", "Gate"));
  ASSERT_NO_FATAL_FAILURE(ExpectOneVisit(second, "Trigger", "Gate"));
  ASSERT_NO_FATAL_FAILURE(ExpectOneVisit(*gate.GetComponent<ContactLog>(), "Trigger", "Mover"));
  EXPECT_TRUE(off.entries.empty());
  EXPECT_TRUE(first.Of("CollisionEnter").empty());  // a trigger contact is no collision

  // The contact follows the transform: unit boxes overlap while their centres are within 1.
  const float step = 3 * 0.02f;
  // The frame before the enter was still outside, so the mover can be past the edge at -1 by no
  // more than one frame's travel: between -1 and -0.94, with a little slack for rounding. The exit
  // is bounded the same way, between 1 and 1.06.
  EXPECT_GT(first.Of("TriggerEnter")[0]->position.x, -1.0f - 1e-3f);
  EXPECT_LT(first.Of("TriggerEnter")[0]->position.x, -1.0f + step + 1e-3f);
  EXPECT_GT(first.Of("TriggerExit")[0]->position.x, 1.0f - 1e-3f);
  EXPECT_LT(first.Of("TriggerExit")[0]->position.x, 1.0f + step + 1e-3f);
  EXPECT_EQ(first.Of("TriggerEnter")[0]->collider, gate.GetComponent<BoxCollider>());
}

TEST_F(PhysicsComponentsTest, ColliderWithoutABodyMovedByCodeMeetsATrigger) {
  GameObject& gate = Make("Gate", {0, 0, 0});
  gate.AddComponent<BoxCollider>().isTrigger = true;
  gate.AddComponent<StepCounter>();
  ContactLog& gateLog = gate.AddComponent<ContactLog>();
  Spawn(gate);
  GameObject& buoy = Make("Buoy", {0, 0, -3});
  // Neither object has a Rigidbody, so this covers a trigger contact between two bare colliders,
  // one of which is moved by its transform alone.
  buoy.AddComponent<SphereCollider>();
  buoy.AddComponent<Mover>().speed = {0, 0, 3};
  Spawn(buoy);

  e->Frames(100);
  ASSERT_NO_FATAL_FAILURE(ExpectOneVisit(gateLog, "Trigger", "Buoy"));
}

TEST_F(PhysicsComponentsTest, FallingBodyAndTaggedFloorBothGetTheCollision) {
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Floor", "tag": "Ground", "components": [
      {"type": "BoxCollider", "fields": {"size": [10, 1, 10]}},
      {"type": "TestContactLog"}]},
    {"name": "Crate", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody", "fields": {"mass": 2, "angularDrag": 0.5}},
      {"type": "BoxCollider"},
      {"type": "TestContactLog"},
      {"type": "TestStepCounter"}]}]})"))
      << Errors();
  e->Frames(100);
  ASSERT_EQ(Errors(), "");

  GameObject& crate = Object("Crate");
  // The floor's top is at 0.5 and the crate is a unit box, so it comes to rest with its centre at
  // 1.0, having fallen from 3.
  GameObject& floor = Object("Floor");
  // Resting on the floor's top face, written back to its transform.
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(crate.GetComponent<Rigidbody>()->mass, 2.0f);
  EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(),
            crate.GetComponent<Rigidbody>());
  EXPECT_EQ(floor.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);

  const ContactLog& crateLog = *crate.GetComponent<ContactLog>();
  auto enters = crateLog.Of("CollisionEnter");
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]->other, "Floor");
  EXPECT_EQ(enters[0]->otherTag, "Ground");
  EXPECT_EQ(enters[0]->collider, floor.GetComponent<BoxCollider>());
  // It met the floor after falling 2 m: about 6.3 m/s, the floor coming up at it.
  EXPECT_NEAR(enters[0]->relativeVelocity.y, std::sqrt(2 * 9.81f * 2), 0.3f);
  EXPECT_TRUE(crateLog.Of("CollisionExit").empty());
  // Every step after the enter up to the last one run must bring one stay, as the crate never
  // leaves. If the enter came at step 32 of 100, that would be 68 stays.
  EXPECT_EQ(crateLog.Of("CollisionStay").size(), static_cast<size_t>(g_step - enters[0]->step));

  const ContactLog& floorLog = *floor.GetComponent<ContactLog>();
  auto floorEnters = floorLog.Of("CollisionEnter");
  ASSERT_EQ(floorEnters.size(), 1u);
  EXPECT_EQ(floorEnters[0]->other, "Crate");
  // An object whose scene entry gives no tag reads back as Untagged.
  EXPECT_EQ(floorEnters[0]->otherTag, "Untagged");
  EXPECT_EQ(floorEnters[0]->step, enters[0]->step);
  EXPECT_NEAR(floorEnters[0]->relativeVelocity.y, -enters[0]->relativeVelocity.y, 1e-4f);
}

// Resting contacts between sleeping objects repeat step after step without being gathered again;
// whoever starts or stops listening to one must still be heard from the next step on.
TEST_F(PhysicsComponentsTest, ListenersOfAContactAtRestHearItsStaysFromTheNextStep) {
  GameObject& floor = Make("Floor", {0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {10, 1, 10};
  Spawn(floor);
  GameObject& crate = Make("Crate", {0, 0.5f, 0});
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<StepCounter>();
  Spawn(crate);
  // The crate starts exactly on the floor, whose top is at 0, and has three seconds to come to
  // rest.
  e->Frames(150);
  // A precondition, not the result: if a body were still moving, the rest of the test would not be
  // about a contact at rest.
  ASSERT_TRUE(PhysicsSystem::Current()->world().MovedBodies().empty());

  // Added when the contact is long under way, so it is expected to hear a stay in each of the next
  // three steps.
  ContactLog& crateLog = crate.AddComponent<ContactLog>();
  e->Frames(3);
  EXPECT_EQ(crateLog.Of("CollisionStay").size(), 3u);
  crateLog.SetEnabled(false);
  e->Frames(2);
  // Still 3: the two steps run while the log was off add nothing and are not made up for later.
  // The two after it is switched on again bring the total to 5.
  EXPECT_EQ(crateLog.Of("CollisionStay").size(), 3u);
  crateLog.SetEnabled(true);
  e->Frames(2);
  ASSERT_EQ(crateLog.Of("CollisionStay").size(), 5u);
  EXPECT_EQ(crateLog.Of("CollisionStay").back()->step, g_step);
  EXPECT_EQ(crateLog.Of("CollisionStay").back()->other, "Floor");
}

// A collider listed before its body goes off with their object without reshaping the body first;
// what the floor hears, and the crate back on, are as in the other order.
TEST_F(PhysicsComponentsTest, ColliderAheadOfItsBodyGoesOffAndComesBackWithTheirObject) {
  GameObject& floor = Floor(-0.5f);
  for (bool colliderFirst : {false, true}) {
    GameObject& crate = Make("Crate", {0, 0.5f, 0});
    if (colliderFirst) crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    if (!colliderFirst) crate.AddComponent<BoxCollider>();
    Spawn(crate);
    e->Frames(10);
    ContactLog& log = *floor.GetComponent<ContactLog>();
    // Clears what the landing, and in the second round the first crate's removal, left in the
    // floor's log, so the counts below concern this switch alone.
    log.entries.clear();
    crate.SetActive(false);
    // The ray starts at y = 5 and ends at 0.5. The crate's top at 1 would be hit after 4 m, while
    // the floor's top at 0 is out of reach, so a miss shows that the crate is gone at once, with
    // no step in between.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down(), 4.5f).has_value()) << colliderFirst;
    e->Frames(2);
    ASSERT_EQ(log.Of("CollisionExit").size(), 1u) << colliderFirst;
    crate.SetActive(true);
    e->Frames(10);
    EXPECT_EQ(log.Of("CollisionEnter").size(), 1u) << colliderFirst;
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << colliderFirst;
    EXPECT_EQ(Errors(), "");
    GameObject::Destroy(crate);
    // Gives the removal time to finish, so the next round does not place its crate inside the old
    // one.
    e->Frames(2);
  }
}

TEST_F(PhysicsComponentsTest, ChildCollidersAreOneBodyWithTheirRigidbodyAncestor) {
  Floor();
  GameObject& raft = Make("Raft", {0, 3, 0});
  Rigidbody& body = raft.AddComponent<Rigidbody>();
  raft.AddComponent<StepCounter>();
  GameObject& plank = Make("Plank", {0, 0, 0});
  // The plank keeps its local position of zero under the raft, so both share one origin and must
  // end at the same height.
  plank.SetParent(&raft, false);
  BoxCollider& box = plank.AddComponent<BoxCollider>();
  box.size = {2, 0.5f, 2};
  // The box covers local y from -0.5 to 0, so with its underside on the floor's top at 0.5 the
  // raft's origin rests at 1.0. The raft has no collider of its own; it is held up by its child's.
  box.center = {0, -0.25f, 0};  // the raft's origin sits on the plank's top face
  ContactLog& plankLog = plank.AddComponent<ContactLog>();
  Spawn(raft);

  e->Frames(100);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  EXPECT_NEAR(raft.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(plank.transform().position().y, 1.0f, 0.05f);  // carried by its parent
  // The log sits on the child that owns the collider, not on the object with the Rigidbody, and it
  // still gets the collision.
  ASSERT_EQ(plankLog.Of("CollisionEnter").size(), 1u);
  EXPECT_EQ(plankLog.Of("CollisionEnter")[0]->other, "Floor");
}

enum class Leave { SwitchOff, Deactivate, Destroy, SwitchOffAndDestroy };

struct LeaveCase {
  const char* name;
  Leave how;
  bool trigger;  // a body in a trigger zone, or a crate resting on the floor
};
// Failures name the case, not its bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

struct LeavingTest : PhysicsComponentsTest, ::testing::WithParamInterface<LeaveCase> {};

// The side that leaves is the zone's guest, or the floor under the crate.
TEST_P(LeavingTest, TheOtherSideGetsItsExitAtTheNextStep) {
  const LeaveCase& p = GetParam();
  GameObject* stayer;
  GameObject* leaver;
  if (p.trigger) {
    GameObject& zone = Make("Zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>().isTrigger = true;
    zone.AddComponent<ContactLog>();
    stayer = &Spawn(zone);
    GameObject& guest = Make("Guest", {0, 0, 0});
    guest.SetTag("Visitor");
    Rigidbody& rb = guest.AddComponent<Rigidbody>();
    // Without gravity the guest stays inside the zone, so the contact ends only by the way of
    // leaving under test.
    rb.useGravity = false;
    guest.AddComponent<SphereCollider>();
    guest.AddComponent<ContactLog>();
    leaver = &Spawn(guest);
  } else {
    leaver = &Floor();
    // The floor's top is at 0.5, so a unit crate at y = 1 touches it from the first step.
    GameObject& crate = Make("Crate", {0, 1, 0});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<ContactLog>();
    stayer = &Spawn(crate);
  }
  // The counter has an object to itself, far from the others, so that steps go on being counted
  // after the leaver is switched off or destroyed.
  GameObject& counter = Make("Counter", {50, 50, 50});
  counter.AddComponent<StepCounter>();
  Spawn(counter);

  const std::string family = p.trigger ? "Trigger" : "Collision";
  // Copied now because the leaver may be gone by the time the exit is checked.
  const std::string leaverName = leaver->name();
  const std::string leaverTag = leaver->tag();
  ContactLog& stayerLog = *stayer->GetComponent<ContactLog>();
  ContactLog& leaverLog = *leaver->GetComponent<ContactLog>();
  e->Frames(10);
  ASSERT_EQ(stayerLog.Of(family + "Enter").size(), 1u) << Errors();
  // Ten steps give one enter and nine stays, which also shows that contact began in the very first
  // step.
  ASSERT_EQ(stayerLog.Of(family + "Stay").size(), 9u);

  switch (p.how) {
    case Leave::SwitchOff:
      leaver->GetComponent<Collider>()->SetEnabled(false);
      break;
    case Leave::Deactivate:
      leaver->SetActive(false);
      break;
    case Leave::Destroy:
      GameObject::Destroy(*leaver);
      e->Frames(1);  // removal comes at the end of the frame, after that frame's step
      break;
    case Leave::SwitchOffAndDestroy:  // a target killed by a bite: its collider off, then removed
      leaver->GetComponent<Collider>()->SetEnabled(false);
      GameObject::Destroy(*leaver);
      break;
  }
  // The last step in which the sides still touched. For Destroy the extra frame has already run,
  // so this is 11 and the exit is due at 12; in the other cases it is 10 and the exit is due at
  // 11.
  const int leftAt = g_step;
  // Run after leftAt is taken: the collider was off before this frame's step, so that step should
  // already bring the exit, and the object is removed at the frame's end.
  if (p.how == Leave::SwitchOffAndDestroy) e->Frames(1);
  const size_t staysBefore = stayerLog.Of(family + "Stay").size();
  const bool destroyed = p.how == Leave::Destroy || p.how == Leave::SwitchOffAndDestroy;
  // leaverLog refers to a component of the leaver, so it must not be read once that object has
  // been destroyed.
  const size_t leaverEntries = destroyed ? 0 : leaverLog.entries.size();
  e->Frames(10);
  ASSERT_EQ(Errors(), "");

  auto exits = stayerLog.Of(family + "Exit");
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0]->step, leftAt + 1);
  EXPECT_EQ(exits[0]->other, leaverName);
  EXPECT_EQ(exits[0]->otherTag, leaverTag);
  EXPECT_EQ(stayerLog.Of(family + "Stay").size(), staysBefore);  // nothing stale after it
  // The exit has to be the last word: no stay and no new enter may follow in the ten frames run.
  EXPECT_EQ(stayerLog.entries.back().hook, family + "Exit");

  if (p.how == Leave::SwitchOff) {
    // Its object is still active, so its other components hear of the parting too.
    ASSERT_EQ(leaverLog.entries.size(), leaverEntries + 1);
    EXPECT_EQ(leaverLog.entries.back().hook, family + "Exit");
    EXPECT_EQ(leaverLog.entries.back().step, leftAt + 1);
  } else if (p.how == Leave::Deactivate) {
    // A deactivated object's components hear nothing, not even their own side of the exit.
    EXPECT_EQ(leaverLog.entries.size(), leaverEntries);
  }
  if (destroyed) {
    // The stand-in the exit named is gone with the step.
    EXPECT_EQ(world().ResolveComponent(exits[0]->colliderId), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest,
                         ::testing::Values(LeaveCase{"TriggerSwitchedOff", Leave::SwitchOff, true},
                                           LeaveCase{"TriggerDeactivated", Leave::Deactivate, true},
                                           LeaveCase{"TriggerDestroyed", Leave::Destroy, true},
                                           LeaveCase{"FloorSwitchedOff", Leave::SwitchOff, false},
                                           LeaveCase{"FloorDeactivated", Leave::Deactivate, false},
                                           LeaveCase{"FloorDestroyed", Leave::Destroy, false},
                                           LeaveCase{"TriggerSwitchedOffThenDestroyed",
                                                     Leave::SwitchOffAndDestroy, true},
                                           LeaveCase{"FloorSwitchedOffThenDestroyed",
                                                     Leave::SwitchOffAndDestroy, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsComponentsTest, SwitchedOffAndOnBetweenStepsTheContactGoesOn) {
  GameObject& zone = Make("Zone", {0, 0, 0});
  zone.AddComponent<BoxCollider>().isTrigger = true;
  zone.AddComponent<StepCounter>();
  ContactLog& log = zone.AddComponent<ContactLog>();
  Spawn(zone);
  GameObject& guest = Make("Guest", {0, 0, 0});
  guest.AddComponent<SphereCollider>();
  Spawn(guest);
  e->Frames(3);
  // No step runs between these two calls, so physics never sees the guest away. The six steps in
  // all must read as one unbroken visit: one enter and five stays.
  guest.SetActive(false);
  guest.SetActive(true);
  e->Frames(3);
  EXPECT_EQ(log.Of("TriggerEnter").size(), 1u);
  EXPECT_EQ(log.Of("TriggerExit").size(), 0u);
  EXPECT_EQ(log.Of("TriggerStay").size(), 5u);
}

TEST_F(PhysicsComponentsTest, AFaultInAContactHookIsLoggedAndTheOthersStillGetTheirCalls) {
  // Made first, so it is the side called first in its pair with the gate.
  GameObject& early = Make("Early", {0, 0, 0});
  early.AddComponent<FaultyHook>();
  early.AddComponent<SphereCollider>();
  Spawn(early);
  GameObject& gate = Make("Gate", {0, 0, 0});
  gate.AddComponent<BoxCollider>().isTrigger = true;
  ContactLog& gateLog = gate.AddComponent<ContactLog>();
  Spawn(gate);
  // Called after the gate; its faulty hook comes before its log.
  GameObject& late = Make("Late", {0, 0, 0});
  late.AddComponent<SphereCollider>();
  late.AddComponent<FaultyHook>();
  ContactLog& lateLog = late.AddComponent<ContactLog>();
  Spawn(late);

  // One step is enough for both enters at the gate. Early and Late overlap each other as well, but
  // neither is a trigger, so that pair does not run the faulty hook.
  e->Frames(1);
  auto gateEnters = gateLog.Of("TriggerEnter");
  ASSERT_EQ(gateEnters.size(), 2u);
  EXPECT_EQ(gateEnters[0]->other, "Early");
  EXPECT_EQ(gateEnters[1]->other, "Late");
  ASSERT_EQ(lateLog.Of("TriggerEnter").size(), 1u);
  EXPECT_EQ(lateLog.Of("TriggerEnter")[0]->other, "Gate");
  // One error for each faulty hook. The gate still gets both enters, and Late's log still gets its
  // own although a component ahead of it on the same object threw.
  EXPECT_EQ((*e)->log().Count(LogLevel::Error), 2u) << Errors();
  EXPECT_TRUE((*e)->log().Contains("FaultyHook on Early: OnTriggerEnter: bitten by a bug"))
      << Errors();
  EXPECT_TRUE((*e)->log().Contains("FaultyHook on Late: OnTriggerEnter: bitten by a bug"))
      << Errors();
}

TEST_F(PhysicsComponentsTest, RaycastDownReportsTheFloorAndIgnoresTriggers) {
  GameObject& floor = Floor();
  GameObject& mist = Make("Mist", {0, 2, 0});
  mist.AddComponent<BoxCollider>().isTrigger = true;
  Spawn(mist);
  e->Frames(1);

  // The direction is 3 long, yet the distance comes back as 4.5 m, from y = 5 to the floor's top
  // at 0.5, so it is measured in metres and not in lengths of the direction. The mist fills y from
  // 1.5 to 2.5 on the way and must be passed through.
  auto hit = Physics::Raycast({0, 5, 0}, {0, -3, 0}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, floor.GetComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // Four metres end at y = 1, half a metre above the floor.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4).has_value());  // too short
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 1, 0}).has_value());

  // A collider without a body follows its transform at the next step.
  floor.transform().SetPosition({0, -1, 0});
  e->Frames(1);
  hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  // The floor's centre is now at -1 and its top at -0.5, so the ray travels 5.5 m.
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);

  // Switched off, it is out of the ray's way at once.
  floor.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}).has_value());
}

// A swimmer casting its own body forward must see past its own colliders, child ones included.
TEST_F(PhysicsComponentsTest, SphereCastLooksPastTheCastersOwnColliders) {
  GameObject& floor = Floor();
  GameObject& fish = Make("Fish", {0, 5, 0});
  fish.AddComponent<SphereCollider>().radius = 1;
  GameObject& fin = Make("Fin", {0, -1.5f, 0});
  fin.SetParent(&fish, false);
  fin.AddComponent<BoxCollider>().size = {1, 1, 1};
  Spawn(fish);
  e->Frames(1);

  auto own = Physics::SphereCast({0, 5, 0}, 0.5f, Vec3::Down(), 100);
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(&own->collider->gameObject(), &fin);  // the fin is the first thing below the centre
  auto past = Physics::SphereCast({0, 5, 0}, 0.5f, Vec3::Down(), 100, &fish);
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(past->collider, floor.GetComponent<BoxCollider>());
  EXPECT_NEAR(past->distance, 4, 0.02f);
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, Vec3::Down(), 3, &fish).has_value());
}

TEST_F(PhysicsComponentsTest, MeshColliderTakesItsShapeFromTheRenderersModel) {
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Bare", "position": [0, 0, 0], "components": [{"type": "MeshCollider"}]},
    {"name": "Slab", "position": [10, 0, 0], "components": [
      {"type": "MeshRenderer", "fields": {"model": "primitive:plane"}},
      {"type": "MeshCollider"}]},
    {"name": "Ball", "position": [20, 0, 0], "scale": [4, 4, 4], "components": [
      {"type": "MeshRenderer", "fields": {"model": "primitive:sphere"}},
      {"type": "MeshCollider", "fields": {"convex": true}}]}]})"))
      << Errors();
  e->Frames(1);
  struct Probe {
    // Null marks a probe that must hit nothing.
    const char* object;
    Vec3 origin;
    float distance;  // from 5 m above the object's origin
  };
  const Probe probes[] = {
      {"Bare", {0, 5, 0}, 4.5f},   // a unit box
      {"Slab", {14, 5, 4}, 5.0f},  // the 10 x 10 plane's bounds, near its corner
      {"Ball", {20, 5, 0}, 3.0f},  // the hull of a sphere of radius 2
      {nullptr, {25, 5, 0}, 0},    // past the plane, outside the ball's hull
  };
  for (const Probe& p : probes) {
    auto hit = Physics::Raycast(p.origin, Vec3::Down(), 100);
    if (!p.object) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << p.object;
    EXPECT_EQ(&hit->collider->gameObject(), &Object(p.object)) << p.object;
    EXPECT_NEAR(hit->distance, p.distance, 0.03f) << p.object;
  }
}

// The window lets a model's triangles go once they are on the GPU: a convex collider switched on
// later still gets its hull, and from then on the triangles stay.
TEST_F(PhysicsComponentsTest, ConvexMeshColliderGetsTrianglesTheWindowLetGo) {
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Late", "position": [0, 0, 0], "scale": [4, 4, 4], "active": false, "components": [
      {"type": "MeshRenderer", "fields": {"model": "primitive:cone"}},
      {"type": "MeshCollider", "fields": {"convex": true}}]},
    {"name": "Later", "position": [20, 0, 0], "scale": [4, 4, 4], "active": false, "components": [
      {"type": "MeshRenderer", "fields": {"model": "primitive:cone"}},
      {"type": "MeshCollider", "fields": {"convex": true}}]}]})"))
      << Errors();
  e->Frames(1);
  ModelCache& cache = ModelCache::Instance();
  const Model* cone = Object("Late").GetComponent<MeshRenderer>()->model.model;
  const Model fresh = *cone;
  ASSERT_FALSE(fresh.mesh.Empty());

  // Not asked for yet: an upload lets the triangles go, the bounds stay, a renderer's read gets
  // them back without keeping them.
  cache.Uploaded(cone);
  EXPECT_TRUE(cone->mesh.Empty());
  EXPECT_FALSE(cone->bounds.empty);
  EXPECT_EQ(cache.Triangles(cone, false).indices, fresh.mesh.indices);
  cache.Uploaded(cone);
  EXPECT_TRUE(cone->mesh.Empty());

  // The first collider switched on builds them again and keeps them through later uploads.
  Object("Late").SetActive(true);
  e->Frames(1);
  EXPECT_EQ(cone->mesh.vertices.size(), fresh.mesh.vertices.size());
  cache.Uploaded(cone);
  EXPECT_EQ(cone->mesh.vertices.size(), fresh.mesh.vertices.size());
  Object("Later").SetActive(true);
  e->Frames(1);
  // Both are the cone's hull (a unit box in its place would meet the rays elsewhere).
  for (float offset : {0.0f, 1.5f}) {
    auto late = Physics::Raycast({offset, 10, 0.3f}, Vec3::Down(), 100);
    auto later = Physics::Raycast({20 + offset, 10, 0.3f}, Vec3::Down(), 100);
    ASSERT_TRUE(late && later) << offset;
    EXPECT_NEAR(late->distance, later->distance, 1e-3f) << offset;
  }
}

TEST_F(PhysicsComponentsTest, UnusableShapesAreLoggedAndLeftOut) {
  // The load itself succeeds: a bad shape is an error in the log for that collider, not a reason
  // to refuse the scene.
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Dud", "components": [{"type": "SphereCollider", "fields": {"radius": -1}}]},
    {"name": "Flat", "position": [5, 0, 0], "components": [
      {"type": "BoxCollider", "fields": {"size": [1, -2, 1]}}]}]})"))
      << Errors();
  e->Frames(2);
  EXPECT_TRUE((*e)->log().Contains("SphereCollider on Dud: sphere radius is not positive"))
      << Errors();
  EXPECT_TRUE((*e)->log().Contains("BoxCollider on Flat: box half extents are negative"))
      << Errors();
  // Rays through both places must miss, which shows that the bad shapes were dropped and not
  // replaced by some default.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down()).has_value());
  EXPECT_FALSE(Physics::Raycast({5, 5, 0}, Vec3::Down()).has_value());
}

struct ForceCase {
  const char* name;
  float yaw;  // the body's turn about y, degrees
  std::function<void(Rigidbody&)> act;
  // A continuous force needs a step to act over, whereas an impulse must show in the velocity
  // straight away.
  bool stepFirst;  // read after one physics step (else at once)
  Vec3 velocity;
};

TEST_F(PhysicsComponentsTest, ForcesAndImpulsesChangeVelocityByTheExpectedAmounts) {
  // Mass 2, no gravity, no drag; one step is 0.02 s.
  const ForceCase cases[] = {
      {"force",
       0,
       [](Rigidbody& r) {
         // 10 N on 2 kg is 5 m/s² and, over one step of 0.02 s, 0.1 m/s.
         r.AddForce({10, 0, 0});
       },
       true,
       {0.1f, 0, 0}},
      {"impulse",
       0,
       [](Rigidbody& r) {
         // An impulse is divided by the mass alone, with no time in it: 4 / 2 = 2 and -2 / 2 = -1.
         r.AddForce({4, 0, -2}, ForceMode::Impulse);
       },
       false,
       {2, 0, -1}},
      {"relative force",
       90,
       [](Rigidbody& r) {
         // A turn of 90 degrees about y carries the body's own z axis onto world x, so a push
         // along local z must appear in x.
         r.AddRelativeForce({0, 0, 10});
       },
       true,
       {0.1f, 0, 0}},
      {"relative impulse",
       90,
       [](Rigidbody& r) {
         r.AddRelativeForce({0, 0, 4}, ForceMode::Impulse);
       },
       false,
       {2, 0, 0}},
      {"force twice in a step",
       0,
       [](Rigidbody& r) {
         // Forces given in the same step add up; the second must not replace the first.
         r.AddForce({10, 0, 0});
         r.AddForce({0, 10, 0});
       },
       true,
       {0.1f, 0.1f, 0}},
      {"kinematic takes none",
       0,
       [](Rigidbody& r) {
         r.SetKinematic(true);
         r.AddForce({4, 0, 0}, ForceMode::Impulse);
       },
       false,
       {0, 0, 0}},
  };
  int i = 0;
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The bodies stay in the world from case to case, so they are set 10 m apart to keep them from
    // touching and disturbing each other's velocity.
    GameObject& o = Make("Body" + std::to_string(i), {i * 10.0f, 0, 0});
    ++i;
    o.transform().SetLocalRotation(Quat::Euler(0, c.yaw, 0));
    Rigidbody& r = o.AddComponent<Rigidbody>();
    r.mass = 2;
    r.useGravity = false;
    o.AddComponent<SphereCollider>();
    Spawn(o);
    e->Frames(1);
    c.act(r);
    if (c.stepFirst) e->Frames(1);
    Vec3 v = r.velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
  }
  // A continuous force lasts one step only.
  Rigidbody& pushed = *Object("Body0").GetComponent<Rigidbody>();
  e->Frames(3);
  // If the force were kept, each further step would add another 0.1 m/s. The steps run for the
  // later cases count towards this as well.
  EXPECT_NEAR(pushed.velocity().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, AngularVelocityIsInDegreesPerSecond) {
  GameObject& o = Make("Spinner", {0, 0, 0});
  Rigidbody& r = o.AddComponent<Rigidbody>();
  r.useGravity = false;
  // Drag would slow the spin during the second that follows, and both the speed and the final
  // angle would fall short.
  r.angularDrag = 0;
  o.AddComponent<SphereCollider>();
  Spawn(o);
  r.SetAngularVelocity({0, 90, 0});
  EXPECT_NEAR(r.angularVelocity().y, 90.0f, 1e-3f);
  e->Frames(50);  // one second
  EXPECT_NEAR(r.angularVelocity().y, 90.0f, 1e-2f);
  EXPECT_NEAR(Quat::Angle(o.transform().rotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.5f);
}

TEST_F(PhysicsComponentsTest, StateGivenBeforeTheBodyExistsIsAppliedWhenItIsMade) {
  GameObject& o = Make("Late", {0, 0, 0});
  Rigidbody& r = o.AddComponent<Rigidbody>();
  r.useGravity = false;
  // Switched off before Spawn, so no body exists yet when the velocity and the impulse are given
  // below.
  r.SetEnabled(false);
  o.AddComponent<SphereCollider>();
  Spawn(o);
  r.SetVelocity({1, 0, 0});
  r.AddForce({0, 0, 2}, ForceMode::Impulse);
  EXPECT_FLOAT_EQ(r.velocity().x, 1.0f);
  r.SetEnabled(true);
  // Read with no step in between: the stored velocity and impulse must be applied as the body is
  // made. The mass was left at its default, and the impulse of 2 gives 2 m/s, so that default is
  // 1.
  Vec3 v = r.velocity();
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.z, 2.0f, 1e-5f);

  // Switched off and on again, it starts at rest where its transform is.
  e->Frames(5);
  r.SetEnabled(false);
  o.transform().SetPosition({0, 7, 0});
  r.SetEnabled(true);
  // This time the old velocity is dropped, unlike values set while the body was off. With no speed
  // and no gravity, the next step has to leave it at the height of 7 set meanwhile.
  EXPECT_EQ(r.velocity(), Vec3::Zero());
  e->Frames(1);
  EXPECT_NEAR(o.transform().position().y, 7.0f, 1e-5f);
}

TEST_F(PhysicsComponentsTest, TransformsSetByGameCodeMoveBodies) {
  GameObject& drifter = Make("Drifter", {0, 0, 0});
  Rigidbody& d = drifter.AddComponent<Rigidbody>();
  d.useGravity = false;
  drifter.AddComponent<SphereCollider>();
  Spawn(drifter);
  d.SetVelocity({1, 0, 0});
  e->Frames(2);
  EXPECT_NEAR(drifter.transform().position().x, 0.04f, 1e-4f);

  // A dynamic body put somewhere by game code carries on from there, velocity kept.
  drifter.transform().SetPosition({10, 0, 0});
  e->Frames(1);
  // One step at 1 m/s from the new place: 10 + 0.02. A body that ignored the transform would be
  // near 0.06 instead.
  EXPECT_NEAR(drifter.transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(d.velocity().x, 1.0f, 1e-4f);

  // A kinematic body sent with MovePosition gets there in the next step, its transform after.
  GameObject& lift = Make("Lift", {0, 5, 0});
  Rigidbody& k = lift.AddComponent<Rigidbody>();
  k.isKinematic = true;
  lift.AddComponent<BoxCollider>();
  Spawn(lift);
  e->Frames(1);
  k.MovePosition({0, 6, 0});
  // The call only sets a target; the transform does not change before the step.
  EXPECT_NEAR(lift.transform().position().y, 5.0f, 1e-5f);
  e->Frames(1);
  EXPECT_NEAR(lift.transform().position().y, 6.0f, 1e-5f);
  // One metre covered in one step of 0.02 s reads as 50 m/s.
  EXPECT_NEAR(k.velocity().y, 1.0f / 0.02f, 1e-2f);
  e->Frames(1);
  // The move is for one step only: the lift must stop at its target and not carry on at that
  // speed.
  EXPECT_NEAR(lift.transform().position().y, 6.0f, 1e-5f);
}

TEST_F(PhysicsComponentsTest, FieldsWrittenDirectlyTakeEffectAtTheNextStep) {
  GameObject& o = Make("Stone", {0, 10, 0});
  Rigidbody& r = o.AddComponent<Rigidbody>();
  r.useGravity = false;
  o.AddComponent<SphereCollider>();
  Spawn(o);
  e->Frames(5);
  EXPECT_NEAR(o.transform().position().y, 10.0f, 1e-5f);
  r.useGravity = true;
  e->Frames(1);
  // One step of gravity from rest is 9.81 * 0.02, about 0.196 m/s downwards, so the flag changed
  // after Spawn was picked up by the very next step.
  EXPECT_NEAR(r.velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, WithoutAPhysicsSystemCollidersWarnAndRaysMiss) {
  e.reset();  // engines must end in the reverse order of their making
  fb::StandardSystems noPhysics;
  // This engine is also made without the InstallPhysics call that SetUp makes, so the components
  // start with no physics system to join.
  noPhysics.physics = false;
  e = std::make_unique<fbtest::TestEngine>(content.path(), 50, noPhysics);
  GameObject& o = Make("Lonely", {0, 0, 0});
  o.AddComponent<BoxCollider>();
  o.AddComponent<Rigidbody>();
  Spawn(o);
  e->Frames(2);
  EXPECT_TRUE((*e)->log().Contains("BoxCollider on Lonely: no physics system is running"));
  EXPECT_TRUE((*e)->log().Contains("Rigidbody on Lonely: no physics system is running"));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vec3::Down()).has_value());
  // With nothing to simulate it, the body does not fall even though its gravity was left at the
  // default.
  EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-6f);
}

}  // namespace
