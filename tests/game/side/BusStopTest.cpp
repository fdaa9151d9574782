/*
 * Plays out a bus stop in a small engine: parking, passengers walking aboard and paying, a shark
 * pushing the bus, and the route from stop to stop. StopContent writes the scene to a temporary
 * folder; Stop loads it with animation and physics and gives the tests shortcuts to its objects.
 * The tests step frames or seconds and read the outcome. The parts meet in shared state: parking
 * raises isbusparked on BusGate::instance, passengers wait for that flag, boarding brings down
 * CurrentStopPassengers, and BusRoute moves on once the flag is up and the count is zero. Some
 * tests set the flag or the count by hand to skip earlier steps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/level/UIManager.h"
#include "game/player/PlayerFishController.h"
#include "game/side/AnimalController.h"
#include "game/side/BusDrive.h"
#include "game/side/BusGate.h"
#include "game/side/BusRoute.h"
#include "game/side/ImageController.h"
#include "game/side/PassengerManager.h"
#include "game/side/PlaneHandler.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneBuild.h"
#include "platform/core/SceneQuery.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using namespace game;

namespace {

// Copies the whole file through a string stream. A file that can't be opened gives an empty
// string, not an error, so a wrong path shows up later, where the text is used.
std::string ShippedFile(const std::string& rel) {
  std::ifstream in(std::string(FB_CONTENT_DIR) + "/" + rel);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One stop on its own: a HUD with a cash label, the bus (its "Change" box and its door), a
// parking zone with its progress image, the counter and a group of four waiting passengers.
// Passengers stand 3 units from the door along x, the first two on a slope (0.4 below the door).
struct StopContent {
  fbtest::TempDir dir;
  StopContent() {
    dir.Write("animators/passenger.json", ShippedFile("animators/passenger.json"));
    dir.Write("templates/popup.json", R"({"root": {"name": "Popup", "children": [
      {"name": "Label", "components": [{"type": "Text", "fields": {"text": "?"}}]}]}})");
    auto passenger = [](int i, float z, float y, int cash) {
      return R"({"name": "P)" + std::to_string(i) + R"(", "tag": "STAG", "active": false,
        "position": [3, )" +
             std::to_string(y) + ", " + std::to_string(z) + R"(],
        "components": [{"type": "AnimalController", "fields": {"cash": )" +
             std::to_string(cash) + R"(}},
          {"type": "Animator", "fields": {"controller": "animators/passenger.json"}},
          {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.4, 0.8, 0.4]}}]})";
    };
    // The "ref" fields are tied to objects by their "id", so an id and its refs must change
    // together. The bus box is 10 long and centred at z = -40, so it covers -45 to -35, while the
    // zone covers -7 to 7: they stay apart until a test moves the bus. The group and its
    // passengers start inactive, which leaves it to each test who is up.
    dir.Write("scenes/stop.json", R"({"objects": [
      {"name": "Hud", "components": [{"type": "UIManager", "fields": {"cashText": {"ref": "cash"}}}],
       "children": [{"name": "Cash", "id": "cash", "components": [{"type": "Text", "fields": {"text": ":0"}}]},
                    {"name": "Popups", "id": "popups"},
                    {"name": "Gauge", "components": [{"type": "ImageController", "fields": {"uiimage": {"ref": "fill"}}}],
                     "children": [{"name": "Fill", "id": "fill", "active": false, "components": [{"type": "Image"}]}]}]},
      {"name": "Manager", "components": [{"type": "PassengerManager"}]},
      {"name": "Bus", "tag": "Change", "position": [0, 0, -40],
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 3, 10], "center": [0, 1.5, 0]}}],
       "children": [{"name": "Door", "position": [0, 1.5, 0],
         "components": [{"type": "BusGate", "fields": {"cashtext": {"template": "templates/popup.json"}, "panel": {"ref": "popups"}}},
                        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.6, 2, 0.6]}}]}]},
      {"name": "Zone", "position": [0, 0, 0],
       "components": [{"type": "PlaneHandler"}, {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 1, 14]}}]},
      {"name": "Group", "active": false, "components": [{"type": "AnimatGenrator"}],
       "children": [)" + passenger(0, 0, 1.1f, 25) +
                                      "," + passenger(1, 0, 1.1f, 40) + "," +
                                      passenger(2, 2, 1.5f, 5) + "," + passenger(3, -2, 1.5f, 5) +
                                      R"(]}]})");
  }
};

// The order of the members matters: the content must be on disk before the engine is given its
// path, and on the way out the engine is destroyed before the folder object it reads from.
struct Stop {
  StopContent content;
  fbtest::TestEngine e{content.dir.path()};
  explicit Stop(uint64_t seed = 1) {
    InstallAnimation(*e);
    InstallPhysics(*e);
    // Seeded before the scene loads, so that a draw made by the group repeats for the same seed.
    e->random().Seed(seed);
    EXPECT_TRUE(e->LoadSceneFile("scenes/stop.json"));
    e.Frames(1);
  }
  // Throws on an unknown path, which fails the test there instead of handing back null. Paths
  // follow the current hierarchy: a passenger is "Group/P0" until Wake() detaches it and "P0" from
  // then on.
  GameObject& Find(const std::string& path) {
    GameObject* o = FindByPath(e->world(), path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  Transform& bus() { return Find("Bus").transform(); }
  PlaneHandler& zone() { return *Find("Zone").GetComponent<PlaneHandler>(); }
  Image& fill() { return *Find("Hud/Gauge/Fill").GetComponent<Image>(); }
  PassengerManager& manager() { return *PassengerManager::Instance; }
  // The bus jumps there without driving. The overlap with the zone is noticed in the frames that
  // follow, so step the engine before checking anything.
  void ParkBusInZone() { bus().SetPosition({0, 0, 0}); }
  void MoveBusAway() { bus().SetPosition({0, 0, -40}); }
  // Wakes exactly the first `n` passengers, as a group draw would (but without the draw: they
  // leave the group, which stays inactive).
  void Wake(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject& p = Find("Group/P" + std::to_string(i));
      p.SetParent(nullptr);
      p.SetActive(true);
    }
    // The group's draw is skipped, so the number waiting has to be given here; otherwise the count
    // would not match the passengers that were woken.
    manager().CurrentInitialized(n);
  }
};

TEST(ParkingZone, LeavingAfterFourPointNineSecondsResetsBothCountsAndTheNextVisitNeedsFive) {
  Stop s;
  s.ParkBusInZone();
  s.e.Seconds(2.5);
  EXPECT_TRUE(ImageController::isparked);
  EXPECT_NEAR(s.fill().fill(), 0.5f, 0.02f);  // linear: half full at half time
  EXPECT_TRUE(s.fill().gameObject().activeSelf());
  s.e.Seconds(2.4);
  // 2.5 + 2.4 = 4.9 seconds in the zone, and 4.9 / 5 = 0.98 of the gauge, just short of parked.
  EXPECT_NEAR(s.fill().fill(), 0.98f, 0.02f);
  EXPECT_FALSE(BusGate::instance->isbusparked);

  s.MoveBusAway();
  s.e.Frames(3);
  EXPECT_FALSE(ImageController::isparked);
  EXPECT_FLOAT_EQ(ImageController::countup, 0);
  EXPECT_FLOAT_EQ(s.fill().fill(), 0);
  EXPECT_FLOAT_EQ(s.zone().countDown, 5);
  EXPECT_FALSE(s.zone().start);

  // The second visit shows that nothing was carried over. Had the first 4.9 seconds still counted,
  // the bus would be parked after another 0.1; instead it is still unparked at 4.9 and parked by
  // 5.1.
  s.ParkBusInZone();
  s.e.Seconds(4.9);
  EXPECT_FALSE(BusGate::instance->isbusparked);
  EXPECT_TRUE(s.zone().gameObject().activeSelf());
  s.e.Seconds(0.2);
  EXPECT_TRUE(BusGate::instance->isbusparked);
  EXPECT_FALSE(s.zone().gameObject().activeSelf());  // parked: the zone is done
  EXPECT_FALSE(ImageController::isparked);
  EXPECT_FALSE(s.fill().gameObject().activeSelf());
}

// The same bus box stands in the zone for longer than the five seconds, but without its tag, so
// the tag alone makes the difference.
TEST(ParkingZone, OnlyTheChangeTaggedColliderCounts) {
  Stop s;
  s.Find("Bus").SetTag("Untagged");
  s.ParkBusInZone();
  s.e.Seconds(6);
  EXPECT_FALSE(BusGate::instance->isbusparked);
  EXPECT_TRUE(s.zone().gameObject().activeSelf());
}

// Each seed gets a fresh scene, since a group that has drawn once can't show another first draw.
// Forty seeds are there to let each possible size turn up: the final comparison fails both if a
// size is missing and if zero or four appears.
TEST(PassengerGroup, ShowsOneToThreeAndCountsExactlyThose) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Stop s(seed);
    EXPECT_EQ(s.manager().maxpassengers, 4);
    s.Find("Group").SetActive(true);
    int awake = 0;
    // Adds up the bools, one for each passenger that is switched on. The total is compared with
    // the manager's count, so a passenger woken without being counted, or the reverse, shows up.
    for (int i = 0; i < 4; ++i) awake += s.Find("Group/P" + std::to_string(i)).activeSelf();
    EXPECT_EQ(s.manager().CurrentStopPassengers, awake);
    // Passengers wake in child order, so the first `awake` are the ones up.
    for (int i = 0; i < awake; ++i) EXPECT_TRUE(s.Find("Group/P" + std::to_string(i)).activeSelf());
    seen.insert(awake);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

// With its children gone the group can't wake anyone. The fault must stay inside its OnEnable: the
// count remains 0, and the zone still parks the bus after its five seconds.
TEST(PassengerGroup, TooFewChildrenIsALoggedFaultAndTheLevelPlaysOn) {
  Stop s;
  GameObject& group = s.Find("Group");
  while (group.childCount() > 0) group.GetChild(0).SetParent(nullptr);
  group.SetActive(true);
  EXPECT_TRUE(s.e->log().Contains("AnimatGenrator on Group: OnEnable"));
  EXPECT_EQ(s.manager().CurrentStopPassengers, 0);
  s.ParkBusInZone();
  s.e.Seconds(5.2);
  EXPECT_TRUE(BusGate::instance->isbusparked);
}

// Ten frames at 0.05 take the passenger from x = 3 to 2.5. Its height stays at 1.1 although the
// door is at 1.5: the walk is level, while the facing does tilt up towards the door.
TEST(Passengers, StandStillUntilTheBusIsParkedThenWalkLevelToTheDoorFacingIt) {
  Stop s;
  s.Wake(1);
  GameObject& p = s.Find("P0");  // on the slope: 0.4 below the door
  const Vec3 start = p.transform().position();
  s.e.Seconds(3);
  EXPECT_EQ(p.transform().position(), start);
  EXPECT_EQ(p.GetComponent<Animator>()->CurrentState(), "Idle");

  s.ParkBusInZone();
  BusGate::instance->isbusparked = true;  // as the zone does after its five seconds
  s.e.Frames(10);
  const Vec3 now = p.transform().position();
  EXPECT_NEAR(now.x, start.x - 0.5f, 1e-4f);  // 0.05 a frame, whatever the frame time
  EXPECT_FLOAT_EQ(now.y, start.y);
  EXPECT_NEAR(now.z, start.z, 1e-5f);
  const Vec3 toDoor = (BusGate::instance->transform().position() - now).Normalized();
  EXPECT_NEAR(Vec3::Dot(p.transform().forward(), toDoor), 1, 1e-4f);
  // A level right side means the tilt towards the door is pure pitch, with no roll.
  EXPECT_NEAR(p.transform().right().y, 0, 1e-4f);
  EXPECT_EQ(p.GetComponent<Animator>()->CurrentState(), "Walk");

  // The walk is counted in frames and not in seconds, so slowing the clock would not hold it; the
  // pause flag has to.
  UIManager::instance->isPasuse = true;  // paused: a per-frame walk must hold too
  s.e.Frames(10);
  EXPECT_EQ(p.transform().position(), now);
}

// Both start at x = 3, z = 0 and step alike, so they touch the door together. Their box reaches
// 0.2 and the door's 0.3, so contact comes about x = 0.5, after some 50 frames; the limit of 120
// only keeps a failure from looping on.
TEST(Door, TwoPassengersArrivingTogetherAreBothTakenInAndPaidWithPopups) {
  Stop s;
  s.Wake(2);  // P0 (25) and P1 (40), both 3 units from the door
  s.ParkBusInZone();
  BusGate::instance->isbusparked = true;
  // ObjectRef turns false once its object is destroyed, so it can be tested after boarding, when a
  // plain reference would dangle.
  ObjectRef p0(s.Find("P0")), p1(s.Find("P1"));
  int frames = 0;
  while (p0 && frames < 120) {
    s.e.Frames(1);
    ++frames;
    if (!p0) {
      EXPECT_FALSE(p1) << "both reach the door in the same frame";
    }
  }
  EXPECT_FALSE(p0);
  EXPECT_EQ(s.manager().CurrentStopPassengers, 0);
  GameObject& popups = s.Find("Hud/Popups");
  ASSERT_EQ(popups.childCount(), 2);
  // A set, because the order in which the two popups were added is not part of the rule.
  std::set<std::string> texts;
  for (int i = 0; i < 2; ++i)
    texts.insert(popups.GetChild(i).GetChild(0).GetComponent<Text>()->text);
  EXPECT_EQ(texts, (std::set<std::string>{"+25", "+40"}));
  EXPECT_EQ(UIManager::instance->Cash, 65);
  EXPECT_EQ(s.Find("Hud/Cash").GetComponent<Text>()->text, ":65");
}

// The stranger is a complete passenger apart from its tag, and is put right on the door. Taking it
// in would add a popup and its cash of 5.
TEST(Door, IgnoresEverythingButPassengers) {
  Stop s;
  GameObject& stranger = s.Find("Group/P2");
  stranger.SetTag("Untagged");
  stranger.SetParent(nullptr);
  stranger.SetActive(true);
  s.ParkBusInZone();
  stranger.transform().SetPosition(BusGate::instance->transform().position());
  s.e.Frames(5);
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(s.Find("Hud/Popups").childCount(), 0);
  EXPECT_EQ(UIManager::instance->Cash, 0);
}

// The back of the bus is 5 units behind its centre, so a shark at -4.5 starts half a unit inside
// the box. Only motion along the bus counts: swimming at 3 units a second into the back gives 2.7,
// into the front -2.7, and swimming across or away gives 0.
TEST(BusDrive, ThePushingSharkMovesTheBusAlongTheStreetAndLeftAloneItStops) {
  Stop s;
  GameObject& bus = s.Find("Bus");
  auto& drive = bus.AddComponent<BusDrive>();
  GameObject& shark = CreateObject(s.e->world(), "Shark");
  shark.SetTag("Player");
  shark.AddComponent<BoxCollider>().isTrigger = true;
  Spawn(s.e->world(), shark);
  struct Case {
    const char* what;
    float z, yaw;  // where the shark starts along the bus (its centre at 0) and its heading
    float expected;
  };
  const Case cases[] = {
      {"into the back", -4.5f, 0, 2.7f},
      {"into the front", 4.5f, 180, -2.7f},
      {"across", -4.5f, 90, 0},
      {"away from the back", -4.5f, 180, 0},
  };
  for (const Case& c : cases) {
    // One bus serves all the cases, so its speed and place are put back before each.
    drive.speed = 0;
    bus.transform().SetPosition({0, 0, -40});
    shark.transform().SetPositionAndRotation({0, 1.5f, -40 + c.z}, Quat::Euler(0, c.yaw, 0));
    s.e.Frames(2);
    for (int i = 0; i < 30; ++i) {  // the shark swims on at 3 units a second
      Transform& t = shark.transform();
      t.SetPosition(t.position() + t.forward() * (3.0f / 60));
      s.e.Frames(1);
    }
    EXPECT_NEAR(drive.speed, c.expected, 0.05f) << c.what;
    EXPECT_NEAR(bus.transform().position().x, 0, 1e-4f) << c.what << ": it keeps to the street";
  }
  // The bus is solid: a shark held at its back by the body still pushes with its swim.
  auto& fish = shark.AddComponent<PlayerFishController>();
  // Disabled so that the controller doesn't steer the shark itself; the test supplies swimVelocity
  // by hand.
  fish.SetEnabled(false);
  fish.swimVelocity = {0, 0, 3};
  drive.speed = 0;
  bus.transform().SetPosition({0, 0, -40});
  shark.transform().SetRotation(Quat::Identity());
  // Here the shark merely follows the bus, so its own displacement says nothing about how hard it
  // swims. Reaching 2.7 again shows that the push is taken from swimVelocity.
  for (int i = 0; i < 30; ++i) {  // it goes where the bus's back takes it
    shark.transform().SetPosition(bus.transform().position() + Vec3{0, 1.5f, -4.5f});
    s.e.Frames(1);
  }
  EXPECT_NEAR(drive.speed, 2.7f, 0.05f) << "held at the back";
  fish.swimVelocity = {};
  shark.transform().SetPosition({0, 50, 0});  // gone: the bus rolls out
  s.e.Seconds(8);
  // Compared exactly: the speed must come to a true zero and not just creep towards it.
  EXPECT_EQ(drive.speed, 0);
}

// Two stops; the route serves them in order and the last one ends the level.
TEST(BusRoute, ServesStopsInOrderAndTheLastOneCompletesTheLevel) {
  Stop s;
  GameObject& hud = s.Find("Hud");
  auto& ui = *hud.GetComponent<UIManager>();
  GameObject& end = CreateObject(s.e->world(), "End");
  GameObject& main = CreateObject(s.e->world(), "Main");
  GameObject& controls = CreateObject(s.e->world(), "Controls");
  GameObject& player = CreateObject(s.e->world(), "Player");
  GameObject& stop2 = CreateObject(s.e->world(), "Stop2");
  GameObject& gauge2 = CreateObject(s.e->world(), "Gauge2");
  for (GameObject* o : {&end, &main, &controls, &player, &stop2, &gauge2}) Spawn(s.e->world(), *o);
  end.SetActive(false);
  ui.levelfaildplane = &end;
  ui.Mainpanel = &main;
  ui.ControlsCanvas = &controls;
  ui.Player = &player.transform();
  GameObject& routeObject = CreateObject(s.e->world(), "Route");
  auto& route = routeObject.AddComponent<BusRoute>();
  // The lists are filled before the route is spawned, so that they are there when it starts. Stop
  // and gauge with the same index belong together.
  route.stops = {ObjectRef(s.Find("Group")), ObjectRef(stop2)};
  route.gauges = {ObjectRef(s.Find("Hud/Gauge")), ObjectRef(gauge2)};
  // These are statics and outlive a scene. They are dirtied before the route starts to show that
  // it clears them.
  ImageController::isparked = true;  // left over from a level quit while parking
  ImageController::countup = 3;
  Spawn(s.e->world(), routeObject);
  s.e.Frames(1);
  EXPECT_FALSE(ImageController::isparked);
  EXPECT_FALSE(s.Find("Hud/Gauge/Fill").activeSelf());
  EXPECT_TRUE(s.Find("Group").activeSelf());
  EXPECT_FALSE(stop2.activeSelf());
  EXPECT_FALSE(gauge2.activeSelf());
  const int waiting = s.manager().CurrentStopPassengers;
  ASSERT_GE(waiting, 1);

  // The flag alone is not enough: with passengers still counted, the route stays on stop 0 and
  // merely hides its gauge.
  BusGate::instance->isbusparked = true;  // parked, but passengers still on their way
  s.e.Frames(1);
  EXPECT_EQ(route.current, 0);
  EXPECT_FALSE(s.Find("Hud/Gauge").activeSelf()) << "parked: the gauge goes";
  s.manager().CurrentStopPassengers = 0;  // all taken in
  s.e.Frames(1);
  EXPECT_EQ(route.current, 1);
  // Lowered again for the next stop; left up, it would complete that stop before the bus got
  // there.
  EXPECT_FALSE(BusGate::instance->isbusparked);
  EXPECT_TRUE(stop2.activeSelf());
  EXPECT_TRUE(gauge2.activeSelf());
  EXPECT_FALSE(end.activeSelf());

  // The second stop has no passengers and the count is still zero, so parking alone finishes it.
  // As it is the last one, the end panel opens.
  BusGate::instance->isbusparked = true;
  s.e.Frames(1);
  EXPECT_TRUE(route.finished);
  EXPECT_TRUE(UIManager::isLevelend);
  EXPECT_TRUE(end.activeSelf());
}

}  // namespace
