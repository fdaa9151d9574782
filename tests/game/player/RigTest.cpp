/*
 * Checks how the shark, its health bar and the chase camera work together, on objects built in
 * code instead of a scene file. Build puts the HUD and camera into the world before the shark, and
 * the first frame lets the components start and find each other. Tests therefore build, run one
 * frame, and only then change inputs or take reference positions.
 */
#include <climits>
#include <cmath>

#include "game/level/AllowPlayerMove.h"
#include "game/level/UIManager.h"
#include "game/player/PlayerFishController.h"
#include "game/player/PlayerSharkCamera.h"
#include "game/player/PlayerUiControls.h"
#include "platform/core/Clock.h"
#include "platform/ui/ValueBar.h"
#include "tests/game/player/PlayerFixture.h"

using namespace fb;
using namespace game;

namespace {

// The play scene's share of the rig (HUD bar, movement flag, chase camera) and a shark with its
// two markers, built in code.
struct RigTest : PlayerFixture {
  // The world owns what these point to. After Start they dangle until Build fills them again.
  ValueBar* bar = nullptr;
  AllowPlayerMove* move = nullptr;
  PlayerSharkCamera* camera = nullptr;
  PlayerFishController* fish = nullptr;

  // At 60 frames a second, Frames(60) is one second of play.
  void SetUp() override { Start(60); }
  void Build(int life = 20, bool markers = true, Vec3 cameraAt = {0, 0, -20}) {
    GameObject& hud = Make("Hud");
    bar = &hud.AddComponent<ValueBar>();
    hud.AddComponent<PlayerUiControls>().bar = bar;
    move = &hud.AddComponent<AllowPlayerMove>();
    hud.AddComponent<UIManager>();
    Spawn(hud);
    GameObject& cam = Make("Camera", cameraAt);
    camera = &cam.AddComponent<PlayerSharkCamera>();
    Spawn(cam);
    GameObject& shark = Make("Shark");
    shark.SetTag("Player");
    fish = &shark.AddComponent<PlayerFishController>();
    fish->Life = life;
    if (markers) {
      GameObject& point = Make("Point", {0, 0, -10});
      point.SetTag("PlayerPoint");
      // The shark stands unturned at the origin, so this marker ends up ten units behind it and
      // the look marker five units ahead.
      point.SetParent(&shark, false);
      GameObject& look = Make("Look", {0, 0, 5});
      look.SetTag("PlayerLook");
      look.SetParent(&shark, false);
    }
    Spawn(shark);
  }
  Transform& shark() { return fish->transform(); }
};

TEST_F(RigTest, StartWiresBarCameraAndHud) {
  Build(20);
  Frames(1);
  EXPECT_EQ(bar->maxValue, 20);
  EXPECT_EQ(bar->currentValue, 20);
  EXPECT_TRUE(camera->isplayerFOUND);
  EXPECT_EQ(UIManager::instance->Player.Get(), &shark());
  // The camera jumped to the anchor without easing.
  Vec3 anchor = shark().position() + Vec3{0, 0, -10};
  // The camera began ten units short of the anchor. Easing would have left a gap of about 1, far
  // outside this tolerance.
  EXPECT_NEAR(Vec3::Distance(camera->transform().position(), anchor), 0, 1e-4);
  EXPECT_EQ(Errors(), "");

  // Hits lower Life and the bar below zero alike; nothing else reacts.
  fish->EnemyAttack(30);
  EXPECT_EQ(fish->Life, -10);
  EXPECT_EQ(bar->currentValue, -10);
  EXPECT_EQ(bar->maxValue, 20);
  // -10 minus INT_MAX is already below INT_MIN, so the first of these hits reaches the floor and
  // the second shows that Life stays there.
  fish->EnemyAttack(INT_MAX);
  fish->EnemyAttack(INT_MAX);
  EXPECT_EQ(fish->Life, INT_MIN);  // bottoms out, never wraps round to full health
  EXPECT_EQ(bar->currentValue, INT_MIN);
}

TEST_F(RigTest, SteeringAndSwimming) {
  // Half input turns 45 degrees in a second, so full input means 90 degrees a second. Locking
  // movement stops the travel but not the turning.
  struct Case {
    const char* what;
    bool isMove;
    float h, v, timeScale;
    float yaw, pitch;  // expected after one second, degrees
    float travelled;   // units
  };
  const Case cases[] = {
      {"straight at the set speed", true, 0, 0, 1, 0, 0, 10},
      {"movement locked still turns", false, 0.5f, 0, 1, 45, 0, 0},
      {"positive vertical raises the nose", false, 0, 0.5f, 1, 0, -45, 0},
      {"time scale 0 freezes both", true, 1, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new engine and rig, so no rotation or held axis carries over from the one
    // before.
    Start(60);
    Build();
    Frames(1);
    move->isMove = c.isMove;
    (*e)->clock().timeScale = c.timeScale;
    const Vec3 from = shark().position();
    const Quat was = shark().rotation();
    Axis("Horizontal", c.h);
    Axis("Vertical", c.v);
    Frames(60);
    const Vec3 f = shark().forward();
    // Yaw is 0 along +z and grows to the right: equal x and z give 45.
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180 / 3.14159265f, c.yaw, 0.5f);
    // The sign is turned round so that nose up is negative: a forward y of about 0.707 gives -45.
    EXPECT_NEAR(-std::asin(f.y) * 180 / 3.14159265f, c.pitch, 0.5f);
    EXPECT_NEAR(Vec3::Distance(shark().position(), from), c.travelled, 0.05f);
    if (c.h == 0 && c.v == 0) {
      // Compared exactly, since without input even a tiny drift in rotation would be wrong.
      EXPECT_EQ(Quat::Angle(was, shark().rotation()), 0.f);
    }
    if (c.travelled > 0) {
      // A straight line along the facing.
      EXPECT_NEAR(shark().position().x, from.x, 1e-4);
      EXPECT_NEAR(shark().position().y, from.y, 1e-4);
    }
  }
}

TEST_F(RigTest, CameraClosesNinetyPercentOfTheGapEachFrameEvenWhenPaused) {
  Build();
  Frames(1);
  (*e)->clock().timeScale = 0;  // frame-rate easing: still converges at time scale 0
  Transform& cam = camera->transform();
  // After the first frame the camera sits on the anchor, and at time scale 0 the shark does not
  // swim away, so this position stays valid as the anchor.
  const Vec3 anchor = cam.position();
  cam.SetPosition(anchor + Vec3{10, 0, 0});
  Frames(1);
  // A tenth of the gap is left each frame: 10 becomes 1, then 0.1.
  EXPECT_NEAR(Vec3::Distance(cam.position(), anchor), 1.0f, 1e-4);
  Frames(1);
  EXPECT_NEAR(Vec3::Distance(cam.position(), anchor), 0.1f, 1e-4);
  // And it looks at the look marker, not along the anchor's facing.
  const Vec3 toLook = (shark().position() + Vec3{0, 0, 5} - cam.position()).Normalized();
  // A dot product above 0.9999 allows less than one degree between the two directions.
  EXPECT_GT(Vec3::Dot(cam.forward(), toLook), 0.9999f);
}

TEST_F(RigTest, CameraWaitsWhileAMarkerIsMissing) {
  Build(20, /*markers=*/false, {1, 2, 3});
  Frames(5);
  EXPECT_FALSE(camera->isplayerFOUND);
  // The camera was placed away from both the origin and its usual start, so any move would show.
  // The wait is logged, but not as an error.
  EXPECT_NEAR(Vec3::Distance(camera->transform().position(), {1, 2, 3}), 0, 1e-5);
  EXPECT_TRUE(Logged("no \"PlayerPoint\" marker"));
  EXPECT_EQ(Errors(), "");
}

}  // namespace
