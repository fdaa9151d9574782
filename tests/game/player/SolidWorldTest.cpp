#include <cmath>

#include "game/enemies/Movenav.h"
#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "game/player/PlayerFishController.h"
#include "game/player/PlayerSharkCamera.h"
#include "game/player/PlayerUiControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/ValueBar.h"
#include "tests/game/player/PlayerFixture.h"

using namespace fb;
using namespace game;

namespace {

constexpr float kRadToDeg = 57.29578f;

// The rig built in code, a shark with a bite trigger round its snout, and walls made to order.
struct SolidWorldTest : PlayerFixture {
  PlayerSharkCamera* camera = nullptr;
  PlayerFishController* fish = nullptr;

  void SetUp() override { Start(60); }
  void Build(Vec3 at = {}, Quat facing = Quat::Identity(), bool moving = true) {
    GameObject& hud = Make("Hud");
    hud.AddComponent<PlayerUiControls>().bar = &hud.AddComponent<ValueBar>();
    hud.AddComponent<AllowPlayerMove>().isMove = moving;
    hud.AddComponent<UIManager>();
    Spawn(hud);
    GameObject& cam = Make("Camera", {0, 0, -20});
    camera = &cam.AddComponent<PlayerSharkCamera>();
    Spawn(cam);
    GameObject& shark = Make("Shark", at);
    shark.transform().SetRotation(facing);
    shark.SetTag("Player");
    fish = &shark.AddComponent<PlayerFishController>();
    fish->bodyRadius = 0.5f;
    fish->bodyAhead = 0.5f;
    SphereCollider& bite = shark.AddComponent<SphereCollider>();
    bite.isTrigger = true;
    bite.radius = 1;
    bite.center = {0, 0, 1};
    GameObject& point = Make("Point", {0, 2, -6});
    point.SetTag("PlayerPoint");
    point.SetParent(&shark, false);
    GameObject& look = Make("Look", {0, 0.3f, 2});
    look.SetTag("PlayerLook");
    look.SetParent(&shark, false);
    Spawn(shark);
  }
  GameObject& Wall(Vec3 center, Vec3 size) {
    GameObject& w = Make("Wall", center);
    w.AddComponent<BoxCollider>().size = size;
    return Spawn(w);
  }
  Transform& shark() { return fish->transform(); }
  Vec3 body() { return shark().position() + shark().forward() * fish->bodyAhead; }
};

// Whatever the angle it meets a wall at, the body stops at the face and keeps the part of its
// move along it; the surface caps it the same way.
TEST_F(SolidWorldTest, TheBodyStopsAtSolidsAndSlidesAlongThem) {
  struct Case {
    const char* what;
    float heading;    // degrees, 0 straight at the wall (+z)
    float alongRate;  // expected x speed once against it, units per second
  };
  const Case cases[] = {
      {"head on: held at the face", 0, 0},
      {"at 45 degrees: slides at the sine of the angle", 45, 10 * std::sin(45 / kRadToDeg)},
      {"at a glance: hardly slowed", 70, 10 * std::sin(70 / kRadToDeg)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(60);
    Wall({0, 0, 10.5f}, {200, 20, 1});  // face at z = 10
    Build({}, Quat::Euler(0, c.heading, 0));
    Frames(240);  // reaches the wall within three seconds at any of these angles
    EXPECT_NEAR(body().z, 10 - fish->bodyRadius, 0.05f);
    const float x = shark().position().x;
    Frames(30);
    EXPECT_NEAR((shark().position().x - x) * 2, c.alongRate, 0.3f);
    EXPECT_LE(body().z, 10 - fish->bodyRadius + 1e-3f);
  }

  Start(60);
  GameObject& water = Make("Water", {0, 3, 0});
  water.SetTag("WaterSurface");
  Spawn(water);
  Build({}, Quat::Euler(-40, 0, 0));  // nose up
  Axis("Vertical", 1);
  Frames(120);
  EXPECT_NEAR(body().y, 3 - fish->bodyRadius, 1e-3f);
  EXPECT_GT(shark().position().z, 5);  // kept swimming, along the surface
  EXPECT_EQ(Errors(), "");
}

// Hunters close in onto the shark; their bodies never hold it back as a wall of the same size does.
TEST_F(SolidWorldTest, AHuntersBodyIsNoWall) {
  for (bool hunter : {true, false}) {
    SCOPED_TRACE(hunter ? "hunter" : "wall");
    Start(60);
    GameObject& box = Make("Box", {0, 0, 5.5f});
    box.AddComponent<BoxCollider>().size = {4, 4, 1};
    if (hunter) box.AddComponent<Movenav>().SetEnabled(false);
    Spawn(box);
    Build();
    Frames(120);
    if (hunter)
      EXPECT_GT(body().z, 8);
    else
      EXPECT_NEAR(body().z, 5 - fish->bodyRadius, 0.05f);
  }
}

// A corner: two walls meeting, swum into diagonally. The body must not squeeze through either.
TEST_F(SolidWorldTest, ACornerHoldsTheBody) {
  Wall({0, 0, 10.5f}, {40, 20, 1});
  Wall({5.5f, 0, 0}, {1, 20, 40});
  Build({}, Quat::Euler(0, 45, 0));
  Frames(180);
  EXPECT_LE(body().z, 10 - fish->bodyRadius + 1e-3f);
  EXPECT_LE(body().x, 5 - fish->bodyRadius + 1e-3f);
  EXPECT_GT(body().z, 8.5f);  // it slid into the corner, not stuck at first touch
  EXPECT_GT(body().x, 3.5f);
}

// Turning while diving used to leave the shark banked for good; now roll never builds up and the
// pitch eases back once the stick lets go.
TEST_F(SolidWorldTest, AfterTurningAndDivingTheSharkLevelsItself) {
  Build({}, Quat::Identity(), /*moving=*/false);
  Axis("Horizontal", 1);
  Axis("Vertical", -0.7f);
  float worstRoll = 0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    worstRoll = std::max(worstRoll, std::fabs(shark().right().y));
  }
  EXPECT_LT(worstRoll, 1e-4f);  // the right wing stays level all the while
  const float divePitch = -std::asin(shark().forward().y) * kRadToDeg;
  EXPECT_GT(divePitch, 30);  // nose down
  Axis("Horizontal", 0);
  Axis("Vertical", 0);
  Frames(120);
  EXPECT_LT(std::fabs(shark().forward().y), std::sin(5 / kRadToDeg));
  EXPECT_LT(std::fabs(shark().right().y), 1e-4f);
  // Held, the stick keeps its pitch: it is the player's to give, not undone while asked for.
  const float level = -std::asin(shark().forward().y) * kRadToDeg;
  Axis("Vertical", 0.5f);
  Frames(30);
  EXPECT_NEAR(-std::asin(shark().forward().y) * kRadToDeg - level, -0.5f * 90 * 0.5f, 1.0f);
}

// A wall between the shark and its camera spot: the camera is pulled in at once to the shark's
// side of it, and eases back out after the wall is gone.
TEST_F(SolidWorldTest, CameraPullsInAtOnceAndEasesBackOut) {
  Build({}, Quat::Identity(), /*moving=*/false);
  Frames(2);
  Transform& cam = camera->transform();
  const Vec3 spot = shark().position() + Vec3{0, 2, -6};
  EXPECT_NEAR(Vec3::Distance(cam.position(), spot), 0, 1e-3f);
  // The shark's own bite trigger was never in the way.
  EXPECT_EQ(camera->reach(), 1);

  GameObject& wall = Wall({0, 0, -3}, {20, 20, 0.4f});  // across the line, 3 behind the shark
  Frames(2);
  EXPECT_GT(cam.position().z, -3 + 0.2f + camera->clearance - 0.01f);  // on the shark's side
  EXPECT_LT(camera->reach(), 0.6f);
  const Vec3 line = (spot - shark().position()).Normalized();
  const Vec3 off = cam.position() - shark().position();
  EXPECT_NEAR(Vec3::Distance(off, line * off.Magnitude()), 0, 1e-3f);  // along the line

  GameObject::Destroy(wall);
  Frames(2);
  const float first = camera->reach();
  EXPECT_LT(first, 0.95f);  // not snapped back
  Frames(120);
  EXPECT_NEAR(camera->reach(), 1, 0.01f);
  EXPECT_NEAR(Vec3::Distance(cam.position(), spot), 0, 0.1f);

  // Under the surface, whatever the spot asks.
  GameObject& water = Make("Water", {0, 1, 0});
  water.SetTag("WaterSurface");
  Spawn(water);
  Frames(2);
  EXPECT_LE(cam.position().y, 1 - camera->clearance + 1e-3f);
  EXPECT_EQ(Errors(), "");
}

// The view is kept clear of scenery only: a hunter's body or a drifting fish crowding behind the
// shark does not pull the camera in; the same box standing as a wall does.
TEST_F(SolidWorldTest, CameraLooksThroughWhatMovesNotThroughWalls) {
  enum Kind { Hunter, Drifter, Scenery };
  for (Kind kind : {Hunter, Drifter, Scenery}) {
    Start(60);
    Build({}, Quat::Identity(), /*moving=*/false);
    Frames(2);
    GameObject& box = Make("Box", {0, 0, -3});
    box.AddComponent<BoxCollider>().size = {4, 4, 1};
    if (kind == Hunter) box.SetTag("Enemy");
    if (kind == Drifter) box.AddComponent<Rigidbody>().useGravity = false;
    Spawn(box);
    Frames(3);
    if (kind == Scenery)
      EXPECT_LT(camera->reach(), 0.6f);
    else
      EXPECT_EQ(camera->reach(), 1) << kind;
    EXPECT_EQ(Errors(), "");
  }
}

}  // namespace
