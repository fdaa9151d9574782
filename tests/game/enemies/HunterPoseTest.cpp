#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/enemies/HunterPose.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneQuery.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using game::HunterPose;

namespace {

struct Range {
  float lo = 1e9f, hi = -1e9f;
  void Add(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

// Every shipped hunter, in the gallery where they swim towards a far shark: the tail sweeps both
// ways while it follows and the jaws stay shut; on the attack they gape and are shut again when the
// cycle's bite lands.
TEST(HunterPose, SwimsWithItsTailAndBitesWithItsJaws) {
  for (const char* kind : {"Wolf", "Barracuda", "Crocodile", "Piranha", "Tiger", "Orca", "Trex"}) {
    SCOPED_TRACE(kind);
    fbtest::TestEngine e(FB_CONTENT_DIR, 60);
    ASSERT_TRUE(e->LoadSceneFile("scenes/enemies_look_hunters.json"));
    GameObject* hunter = FindByPath(e->world(), kind);
    GameObject* shark = FindByPath(e->world(), "Shark");
    ASSERT_TRUE(hunter && shark);
    HunterPose& pose = *hunter->GetComponent<HunterPose>();
    Animator& anim = *hunter->GetComponent<Animator>();
    ASSERT_TRUE(pose.jaw);
    ASSERT_TRUE(pose.legsFront);
    Range tail, jaw;
    for (int f = 0; f < 90; ++f) {
      e.Frames(1);
      tail.Add(pose.tailAngle());
      jaw.Add(pose.jawAngle());
    }
    ASSERT_EQ(anim.CurrentState(), "Follow");
    EXPECT_LT(tail.lo, -0.5f * pose.tailSwing);
    EXPECT_GT(tail.hi, 0.5f * pose.tailSwing);
    EXPECT_EQ(jaw.hi, 0);

    shark->transform().SetPosition(hunter->transform().position() +
                                   hunter->transform().forward() * 1.5f);
    Range gape;
    float atBite = -1;
    for (int f = 0; f < 150; ++f) {
      e.Frames(1);
      if (anim.CurrentState() != "Attack") continue;
      gape.Add(pose.jawAngle());
      const double n = anim.NormalizedTime();
      if (n - std::floor(n) > 0.97) atBite = pose.jawAngle();
    }
    EXPECT_GT(gape.hi, 0.8f * pose.jawOpen);
    EXPECT_GE(atBite, 0);
    EXPECT_LT(atBite, 0.2f * pose.jawOpen);
  }
}

}  // namespace
