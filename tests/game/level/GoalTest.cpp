#include <gtest/gtest.h>

#include "game/core/StringKeys.h"
#include "game/enemies/DistanceManager.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/LoopMissions.h"
#include "game/level/MissionCaption.h"
#include "game/level/MissionGoal.h"
#include "game/side/BusRoute.h"
#include "platform/math/Quat.h"
#include "platform/ui/Text.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace fb;
using enemytest::Arena;
using game::LookAtTargetController;
using game::MissionGoal;

namespace {

std::string At(Vec3 p) {
  return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
}

std::string Target(const std::string& name, Vec3 at) {
  return R"({"name": ")" + name + R"(", "tag": "Enemy", "position": )" + At(at) + "}";
}

// Its brain switched off: only its kind matters here.
std::string Hunter(const std::string& name, Vec3 at) {
  return R"({"name": ")" + name + R"(", "tag": "Enemy", "position": )" + At(at) +
         R"(, "components": [{"type": "Movenav", "enabled": false}]})";
}

// Two gates ahead, the second the mark; switched on with the scene, as level content is.
const char* kChain = R"({"name": "Chain", "components": [{"type": "LoopMissions"}], "children": [
    {"name": "Gate0", "active": false, "position": [0, 0, 30], "components": [{"type": "CheckPoint"}]},
    {"name": "Mark", "tag": "Mark", "active": false, "position": [0, 0, 40]}]})";

// A route of two stops; each stop holds its passengers and its bay, the bay second.
const char* kBus = R"({"name": "BusStop", "components": [{"type": "PassengerManager"},
    {"type": "BusRoute", "fields": {"stops": [{"ref": "s0"}, {"ref": "s1"}]}}], "children": [
    {"name": "Stop0", "id": "s0", "children": [{"name": "Passengers", "position": [7, 0, 20]},
      {"name": "Zone", "position": [2, 0, 35], "components": [{"type": "PlaneHandler"}]}]},
    {"name": "Stop1", "id": "s1", "children": [{"name": "Passengers", "position": [7, 0, 60]},
      {"name": "Zone", "position": [2, 0, 75], "components": [{"type": "PlaneHandler"}]}]},
    {"name": "Door", "components": [{"type": "BusGate"}]}]})";

std::string Scene(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : ",") + p;
  // The readout and the caption on labels of their own, next to the HUD's.
  return s + R"(, {"name": "Way", "components": [
    {"type": "DistanceManager", "fields": {"distText": {"ref": "dist"}}},
    {"type": "MissionCaption", "fields": {"caption": {"ref": "cap"}}}], "children": [
    {"name": "Dist", "id": "dist", "components": [{"type": "Text", "fields": {"text": "-"}}]},
    {"name": "Cap", "id": "cap", "components": [{"type": "Text"}]}]})";
}

struct Goal : Arena {
  explicit Goal(const std::vector<std::string>& parts) : Arena(Scene(parts)) {
    LookAtTargetController::Target = nullptr;
  }
  std::string Distance() { return Get<Text>("Way/Dist").text; }
  std::string Caption() { return Get<Text>("Way/Cap").text; }
  std::string GoalName() {
    Transform* g = MissionGoal::Current(MissionGoal::Player());
    return g ? g->gameObject().name() : "none";
  }
};

// The shark starts at the origin. The goal is the gate chain's current gate, else the bay of the
// stop in service, else the nearest target; a hunter is never the goal, however near.
TEST(MissionGoal, IsTheGateTheBayOrTheNearestTargetNeverAHunter) {
  struct Case {
    const char* what;
    std::vector<std::string> parts;
    const char* goal;
    const char* distance;
  };
  std::vector<Case> cases = {
      {"a hunt", {Target("Car", {0, 0, 12.9f}), Hunter("Wolf", {0, 0, 3})}, "Car", "12m"},
      {"the nearer of two targets",
       {Target("Far", {0, 0, 50}), Target("Near", {-20, 0, 0})},
       "Near",
       "20m"},
      {"only hunters", {Hunter("Wolf", {0, 0, 3})}, "none", "-"},
      {"a checkpoint level",
       {kChain, Target("Car", {0, 0, 5}), Hunter("Wolf", {0, 0, 3})},
       "Gate0",
       "30m"},
      {"the bus stop", {kBus, Target("Car", {0, 0, 5})}, "Zone", "35m"},
  };
  for (const Case& c : cases) {
    Goal l(c.parts);
    l.Load();
    l.e->Frames(2);
    EXPECT_EQ(l.GoalName(), c.goal) << c.what;
    EXPECT_EQ(l.Distance(), c.distance) << c.what;
    EXPECT_EQ(l.Errors(), 0u) << c.what << "\n" << l.Log();
  }
}

TEST(MissionGoal, MovesOnWithTheChainAndTheRoute) {
  {
    Goal l({kChain});
    l.Load();
    l.Get<game::LoopMissions>("Chain").currentAdd(1);
    l.e->Frames(1);
    EXPECT_EQ(l.GoalName(), "Mark");
    EXPECT_EQ(l.Distance(), "40m");
  }
  {
    Goal l({kBus});
    l.Load();
    auto& route = l.Get<game::BusRoute>("BusStop");
    route.stops[0]->SetActive(false);
    route.current = 1;
    route.stops[1]->SetActive(true);
    l.e->Frames(1);
    EXPECT_EQ(&MissionGoal::Current(MissionGoal::Player())->gameObject(),
              &l.Obj("BusStop/Stop1/Zone"));
    EXPECT_EQ(l.Distance(), "75m");
  }
}

// What the caption asks in each kind of level; the kill counter's own caption for a vehicle hunt.
TEST(MissionCaption, SaysWhatTheLevelAsks) {
  struct Case {
    const char* what;
    std::vector<std::string> parts;
    int shark;  // the chosen character: the first two hunt vehicles
    const char* caption;
  };
  std::vector<Case> cases = {
      {"vehicles", {Target("Car", {0, 0, 20})}, 1, "Destroy That Car"},
      {"monsters", {Target("Kraken", {0, 0, 20})}, 2, "Destroy That Monster"},
      {"gates", {kChain}, 3, "Pass the gates to the mark"},
      {"the bus", {kBus}, 0, "Push the bus to every stop"},
  };
  for (const Case& c : cases) {
    Goal l(c.parts);
    l.SetPref(game::StringKeys::Key_PlayerSelected, c.shark);
    l.Load();
    l.e->Frames(2);
    EXPECT_EQ(l.Caption(), c.caption) << c.what;
  }
}

// The arrow under a camera, its plane raised toward the viewer: ahead points up the screen,
// behind down it, the sides across it, and never along the line of sight.
TEST(Arrow, RaisedItReadsAtAnyHeading) {
  struct Case {
    Vec3 goal;
    Vec3 forward;  // the arrow's pointing, in the camera's frame
  };
  const float c = std::cos(60 * 3.14159265f / 180), s = std::sin(60 * 3.14159265f / 180);
  for (const Case& k : std::vector<Case>{{{0, 0, 50}, {0, s, c}},
                                         {{0, 0, -50}, {0, -s, -c}},
                                         {{40, 5, 2}, {1, 0, 0}},
                                         {{-40, -5, 2}, {-1, 0, 0}}}) {
    Goal l({R"({"name": "View", "rotation": [0, 90, 0], "children": [{"name": "Arrow",
        "position": [0, 0, 2], "components": [{"type": "LookAtTargetController",
        "fields": {"smooth": false, "tilt": 60}}]}]})"});
    l.Load();
    l.e->Frames(1);
    // Goals are given in the view's frame; the view faces +x.
    Vec3 world = l.T("View").TransformPoint(k.goal);
    l.T("Way").SetPosition(world);  // any object will do as the arrow's target
    LookAtTargetController::Target = &l.T("Way");
    l.e->Frames(1);
    Vec3 f = l.T("View").InverseTransformDirection(l.T("View/Arrow").forward());
    Vec3 face = l.T("View").InverseTransformDirection(l.T("View/Arrow").up());
    std::string where = At(k.goal);
    EXPECT_NEAR(f.x, k.forward.x, 1e-3) << where;
    EXPECT_NEAR(f.y, k.forward.y, 1e-3) << where;
    EXPECT_NEAR(f.z, k.forward.z, 1e-3) << where;
    EXPECT_LT(face.z, -0.4f) << where << ": its face turns toward the viewer";
  }
}

}  // namespace
