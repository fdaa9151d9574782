#include <algorithm>
#include <cmath>

#include "game/player/PlayerSharkCamera.h"
#include "game/player/SharkSwimPose.h"
#include "game/player/TrexButtonController.h"
#include "platform/math/Vec3.h"
#include "tests/game/player/PlayerFixture.h"

using namespace fb;
using namespace game;

namespace {

// What the arena's shark shows while it swims, at the window's usual frame rates.
struct PoseTest : PlayerFixture, ::testing::WithParamInterface<double> {
  SharkSwimPose* pose = nullptr;
  void SetUp() override {
    Start(GetParam());
    LoadArena();
    pose = Object("Shark").GetComponent<SharkSwimPose>();
  }
  int FramesFor(double seconds) { return static_cast<int>(seconds * GetParam() + 0.5); }
};

TEST_P(PoseTest, BodyCurlsIntoTheTurnJawGapesOnTheBiteBubblesOnlyWhenFast) {
  Frames(FramesFor(1));               // the arena lets the shark swim from the start
  EXPECT_EQ(pose->liveBubbles(), 0);  // cruising at 3 leaves no trail
  EXPECT_NEAR(pose->bend(), 0, 0.5f);

  Axis("Horizontal", 1);
  Frames(FramesFor(1));
  EXPECT_GT(pose->bend(), 10);  // turning right
  Axis("Horizontal", -1);
  Frames(FramesFor(1));
  EXPECT_LT(pose->bend(), -10);
  Axis("Horizontal", 0);

  TrexButtonController::instance->OnBoastButtonEnter();
  Frames(FramesFor(0.5));
  EXPECT_GT(pose->liveBubbles(), 3);
  TrexButtonController::instance->OnBoastButtonExit();
  Frames(FramesFor(1.5));
  EXPECT_EQ(pose->liveBubbles(), 0);  // the trail rises and is gone

  // A bite swung at nothing: the jaw opens wide and is shut again when the clip ends.
  TrexButtonController::instance->OnAttackButtonEnter();
  float widest = 0;
  for (int i = 0; i < FramesFor(0.45); ++i) {
    Frames(1);
    widest = std::max(widest, pose->jawAngle());
  }
  EXPECT_GT(widest, 30);
  Frames(FramesFor(0.3));
  EXPECT_LT(pose->jawAngle(), 2);
  EXPECT_EQ(Errors(), "");
}

TEST_P(PoseTest, ChaseCameraStaysCloseAndOnTheSharkWhileItTurnsAndBoosts) {
  Frames(1);
  Transform& cam = Object("Environment/Camera").transform();
  Transform& point = Object("Shark/PlayerPoint").transform();
  Transform& look = Object("Shark/PlayerLook").transform();
  TrexButtonController::instance->OnBoastButtonEnter();
  Axis("Horizontal", 1);
  Axis("Vertical", 0.3f);
  float farthest = 0, lastStep = -1, worstJump = 0;
  Vec3 was = cam.position();
  int clearFrames = 0;
  for (int i = 0; i < FramesFor(2); ++i) {
    Frames(1);
    EXPECT_GT(Vec3::Dot(cam.forward(), (look.position() - cam.position()).Normalized()), 0.9999f);
    // The arena's diver passes between camera and shark on the way round, and the camera is
    // meant to jump in then; the easing is judged while the way is clear.
    const bool clear = PlayerSharkCamera::instance->reach() >= 1;
    const float step = Vec3::Distance(cam.position(), was);
    if (clear) {
      ++clearFrames;
      farthest = std::max(farthest, Vec3::Distance(cam.position(), point.position()));
      if (lastStep >= 0) worstJump = std::max(worstJump, std::abs(step - lastStep));
    }
    lastStep = clear ? step : -1;
    was = cam.position();
  }
  EXPECT_GT(clearFrames, FramesFor(1));
  // Eased, it trails the anchor a little more at 30 frames a second, but never jerks.
  // (by a share of how far back the anchor sits, so a longer rig may trail farther).
  EXPECT_LT(farthest, 0.3f * point.localPosition().Magnitude());
  EXPECT_LT(worstJump, 0.05f);
}

TEST_P(PoseTest, ShownAgainElsewhereItDoesNotBurstOrBend) {
  Frames(FramesFor(1));
  GameObject& shark = Object("Shark");
  shark.SetActive(false);
  shark.transform().SetPosition(shark.transform().position() + Vec3{30, 0, 30});
  shark.transform().Rotate(Vec3{0, 120, 0}, Space::World);
  Frames(2);
  shark.SetActive(true);
  Frames(2);
  EXPECT_EQ(pose->liveBubbles(), 0);
  EXPECT_NEAR(pose->bend(), 0, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PoseTest, ::testing::Values(60.0, 30.0));

}  // namespace
