#include <cmath>

#include "game/player/CharacterMotion.h"
#include "game/player/PlayerControllerUnderWater.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/player/PlayerFixture.h"

using namespace fb;
using namespace game;

namespace {

// A swimmer on a weightless body, optionally standing on a floor, at 50 frames a second (one
// physics step a frame).
struct SwimTest : PlayerFixture {
  Rigidbody* rb = nullptr;
  PlayerControllerUnderWater* walker = nullptr;

  void Walker(bool grounded, bool underWater = false, float airModifier = 1.5f) {
    if (grounded) {
      GameObject& floor = Make("Floor", {0, -1, 0});
      floor.AddComponent<BoxCollider>().size = {100, 1, 100};
      Spawn(floor);
    }
    GameObject& o = Make("Diver", {0, 0, 0});
    rb = &o.AddComponent<Rigidbody>();
    rb->useGravity = false;
    o.AddComponent<SphereCollider>().radius = 0.3f;
    walker = &o.AddComponent<PlayerControllerUnderWater>();
    walker->isUnderWater = underWater;
    walker->AirModifier = airModifier;
    Spawn(o);
    Frames(1);
  }
};

TEST_F(SwimTest, InputCountsFromATenthOfAnAxis) {
  Walker(false);
  struct Case {
    const char* axis;
    float value;
    bool moving;
  };
  for (Case c : {Case{"Horizontal", 0.1f, true}, Case{"Horizontal", -0.1f, true},
                 Case{"Vertical", 0.1f, true}, Case{"Vertical", 0.09f, false},
                 Case{"Horizontal", -0.09f, false}}) {
    Axis("Horizontal", 0);
    Axis("Vertical", 0);
    Axis(c.axis, c.value);
    Frames(1);
    EXPECT_EQ(walker->isMoving, c.moving) << c.axis << " " << c.value;
  }
}

TEST_F(SwimTest, SpeedIsCappedAlongItsDirectionThenDampedByFriction) {
  Walker(false);
  EXPECT_FALSE(walker->isGrounded);  // its own collider is not ground
  const float limit = 10 / 1.5f;
  rb->SetVelocity({12, 16, 0});  // 20 units a second
  Frames(1);
  EXPECT_NEAR(walker->speedLimit(), limit, 1e-5);
  const Vec3 v = rb->velocity();
  EXPECT_NEAR(v.x, 12 * limit / 20 * 0.86f, 1e-3);
  EXPECT_NEAR(v.y, 16 * limit / 20, 1e-3);  // friction spares the vertical

  // No input, on the ground, out of the water: the horizontal speed decays by 0.86 a frame and
  // nothing pushes.
  Start(50);
  Walker(true);
  rb->SetVelocity({3, 0, 4});
  for (int i = 1; i <= 3; ++i) {
    Frames(1);
    EXPECT_TRUE(walker->isGrounded);
    EXPECT_NEAR(rb->velocity().z, 4 * std::pow(0.86f, i), 1e-3) << i;
    EXPECT_NEAR(rb->velocity().x, 3 * std::pow(0.86f, i), 1e-3) << i;
  }
}

TEST_F(SwimTest, UnderWaterLiftsEveryFrameWithoutInput) {
  Walker(false, /*underWater=*/true);
  // An impulse of 40 on a body of mass 1 every frame, the rise bounded by the speed cap.
  EXPECT_NEAR(rb->velocity().y, 40, 1e-3);
  Frames(1);
  EXPECT_NEAR(rb->velocity().y, 10 / 1.5f + 40, 1e-3);
  Frames(10);
  EXPECT_GT(walker->transform().position().y, 1);
}

TEST_F(SwimTest, RunningOnTheGroundRaisesTheLimitFromTheNextFrame) {
  Walker(true);
  Axis("Vertical", 1);
  Key("LeftShift", true);
  Frames(1);
  EXPECT_NEAR(walker->speedLimit(), 10 / 1.5f, 1e-5);  // still last frame's flags
  Frames(1);
  EXPECT_EQ(walker->speedLimit(), 15);
  Key("LeftShift", false);
  Frames(1);
  EXPECT_EQ(walker->speedLimit(), 15);
  Frames(1);
  EXPECT_NEAR(walker->speedLimit(), 10 / 1.5f, 1e-5);
}

TEST_F(SwimTest, ADivisorOfZeroOrBelowIsRefused) {
  for (float bad : {0.f, -2.f}) {
    Start(50);
    Walker(false, true, bad);
    EXPECT_TRUE(Logged("AirModifier must be positive")) << bad;
    EXPECT_FALSE(walker->enabled());
    Axis("Vertical", 1);
    Frames(5);
    const Vec3 v = rb->velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_EQ(v.SqrMagnitude(), 0.f);
  }
}

// A body of mass 5 whose inertia is the same about every axis, so that torques show as the
// ratios of its spin.
struct FlightTest : PlayerFixture {
  Rigidbody* rb = nullptr;
  void Swimmer(std::initializer_list<float> pyr) {
    GameObject& o = Make("Swimmer");
    rb = &o.AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 5;
    rb->angularDrag = 0;
    o.AddComponent<SphereCollider>().radius = 0.5f;
    o.AddComponent<CharacterMotion>().PYR = List<float>(pyr);
    Spawn(o);
  }
};

TEST_F(FlightTest, HorizontalBanksAndTurnsJumpThrusts) {
  Swimmer({2, 3, 4});
  Axis("Horizontal", 1);
  Axis("Jump", 1);
  Frames(2);  // the first step applies what the first frame asked
  const Vec3 w = rb->angularVelocity();
  ASSERT_GT(std::abs(w.y), 1e-3);
  EXPECT_NEAR(w.z / w.y, -10.f / 15.f, 1e-3);  // roll -2 x 5, yaw 3 x 5
  EXPECT_NEAR(w.x, 0, 1e-4);
  // Thrust 30 x 5 for each 0.02 s step on 5 units of mass: 0.6 units a second per step.
  const float forward = Vec3::Dot(rb->velocity(), rb->transform().forward());
  EXPECT_NEAR(forward / 0.6f, std::round(forward / 0.6f), 1e-2);
  EXPECT_GT(forward, 0.5f);

  Axis("Horizontal", 0);
  Axis("Jump", 0);
  Axis("Vertical", 1);
  const Vec3 before = rb->angularVelocity();
  Frames(1);
  const Vec3 pitch = rb->transform().InverseTransformDirection(rb->angularVelocity() - before);
  EXPECT_GT(pitch.x, 0);  // about the right axis: the nose goes down
}

TEST_F(FlightTest, PositiveAxesTurnRightAndDipTheNose) {
  // Yaw alone, then pitch alone, as the world's angle convention has them.
  Swimmer({0, 3, 0});
  Axis("Horizontal", 1);
  Frames(20);
  EXPECT_GT(rb->transform().forward().x, 0.05f);
  Swimmer({0, 0, 4});
  Axis("Horizontal", 0);
  Axis("Vertical", 1);
  Frames(20);
  EXPECT_LT(rb->transform().forward().y, -0.05f);
}

TEST_F(FlightTest, AShortListStopsAtItsFirstMissingEntry) {
  Swimmer({2, 3});
  Axis("Horizontal", 1);
  Axis("Jump", 1);
  Frames(3);
  EXPECT_TRUE(Logged("index 2 is out of range"));
  EXPECT_GT(std::abs(rb->angularVelocity().y), 1e-3);  // roll and yaw were applied
  EXPECT_NEAR(rb->velocity().Magnitude(), 0, 1e-6);    // no thrust
}

}  // namespace
