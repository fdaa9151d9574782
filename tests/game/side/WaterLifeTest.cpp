/*
 * Runs FishSchool and Drifters in a test engine and judges them by where the group's children end
 * up. Each test builds a Water, adds the component under test, sets its fields and then calls
 * Spawn, so the component starts with those settings in place. From there the test moves the
 * shark, steps frames or seconds, and reads the children back through At and All.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/side/Drifters.h"
#include "game/side/FishSchool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneBuild.h"
#include "platform/runtime/Engine.h"
#include "tests/support/TestEngine.h"

using namespace fb;
using namespace game;

namespace {

// A group at the origin with `n` children laid round it, and a shark (tagged Player) at `shark`.
struct Water {
  fbtest::TestEngine e;
  GameObject* group;
  GameObject* shark;
  // Child i sits at angle 2*pi*i/n on a circle of radius 3, at a height cycling through 0, 0.2 and
  // 0.4. With n = 8, child 2 lands at about (0, 0.4, 3).
  Water(Vec3 sharkAt, int n, double fps = 60) : e(FB_CONTENT_DIR, fps) {
    shark = &CreateObject(e->world(), "Shark");
    shark->SetTag("Player");
    shark->transform().SetPosition(sharkAt);
    group = &CreateObject(e->world(), "Group");
    for (int i = 0; i < n; ++i) {
      GameObject& c = CreateObject(e->world(), "Child" + std::to_string(i));
      c.SetParent(group);
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      c.transform().SetLocalPosition(
          {3 * std::cos(a), 0.2f * static_cast<float>(i % 3), 3 * std::sin(a)});
    }
  }
  // The shark goes first, so it is already spawned when the group's component starts.
  void Spawn() {
    fb::Spawn(e->world(), *shark);
    fb::Spawn(e->world(), *group);
  }
  Vec3 At(int i) { return group->transform().GetChild(i).position(); }
  std::vector<Vec3> All() {
    std::vector<Vec3> out;
    for (int i = 0; i < group->childCount(); ++i) out.push_back(At(i));
    return out;
  }
};

TEST(FishSchool, CirclesCalmThenScattersFromTheSharkAndClosesAgainOnceItHasGone) {
  Water w({200, 0, 0}, 8);
  FishSchool& school = w.group->AddComponent<FishSchool>();
  // Well beyond the shark's 200, so the school stays shown while the shark is far off.
  school.cullDistance = 500;
  w.Spawn();
  w.e.Frames(2);
  const Vec3 before = w.At(0);
  w.e.Seconds(1);
  // Swims its lane: moved, but stays about its radius from the centre.
  EXPECT_GT(Vec3::Distance(before, w.At(0)), 0.5f);
  EXPECT_NEAR(std::hypot(w.At(0).x, w.At(0).z), 3, 0.3f);
  EXPECT_LT(school.scatter(), 0.01f);

  // The shark into the middle of the school: every fish darts out of the way.
  w.shark->transform().SetPosition({0, 0, 0});
  w.e.Seconds(0.6);
  EXPECT_GT(school.scatter(), 0.5f);
  // One unit outside the lane of radius 3, so a fish that merely kept circling would fail.
  for (Vec3 p : w.All()) EXPECT_GT(p.Magnitude(), 4.f);

  w.shark->transform().SetPosition({200, 0, 0});
  w.e.Seconds(8);
  EXPECT_LT(school.scatter(), 0.05f);
}

TEST(FishSchool, HidesOutOfTheSharksSightAndShowsAgainWhenItComesNear) {
  Water w({0, 0, 100}, 5);
  FishSchool& school = w.group->AddComponent<FishSchool>();
  // The shark starts 100 away, outside this distance, and later comes to 30, inside it.
  school.cullDistance = 70;
  w.Spawn();
  w.e.Frames(2);
  EXPECT_FALSE(school.shown());
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(w.group->transform().GetChild(i).gameObject().activeSelf());
  const Vec3 frozen = w.At(0);
  w.e.Seconds(1);
  EXPECT_EQ(w.At(0), frozen);  // no work while hidden
  w.shark->transform().SetPosition({0, 0, 30});
  w.e.Frames(2);
  EXPECT_TRUE(school.shown());
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(w.group->transform().GetChild(i).gameObject().activeSelf());
}

TEST(FishSchool, SwimsTheSameWhateverTheGameHasDrawnAndAlikeAtAnyFrameRate) {
  std::vector<std::vector<Vec3>> runs;
  // A baseline, a run with seven extra draws from the shared generator, and a run at half the
  // frame rate.
  for (auto [draws, fps] : {std::pair{0, 60.0}, std::pair{7, 60.0}, std::pair{0, 30.0}}) {
    Water w({2, 0, 1}, 6, fps);
    for (int i = 0; i < draws; ++i) Random::Range(0, 100);
    w.group->AddComponent<FishSchool>();
    w.Spawn();
    w.e.Seconds(3);
    runs.push_back(w.All());
  }
  // Extra draws must change nothing at all, while the coarser time step may shift a fish by less
  // than 0.4.
  for (size_t i = 0; i < runs[0].size(); ++i) {
    EXPECT_EQ(runs[0][i], runs[1][i]);
    EXPECT_LT(Vec3::Distance(runs[0][i], runs[2][i]), 0.4f);
  }
}

TEST(Drifters, BubblesRiseAndStartAgainAtTheBottomWithinTheirColumn) {
  Water w({0, 0, 5}, 6);
  Drifters& d = w.group->AddComponent<Drifters>();
  d.rise = 1.5f;
  d.height = 5;
  d.spin = 0;
  d.pushRadius = 0;
  w.Spawn();
  w.e.Frames(1);
  float lowest = 1e9f, highest = -1e9f;
  bool wrapped = false;
  float last = w.At(0).y;
  // 600 frames are 10 s, in which a bubble rises 15 units, three times the column's height.
  for (int f = 0; f < 600; ++f) {
    w.e.Frames(1);
    for (Vec3 p : w.All()) {
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
    // An ordinary frame lifts a bubble by 1.5 / 60 = 0.025, so a drop of more than 2 can only be a
    // restart.
    wrapped |= w.At(0).y < last - 2;
    last = w.At(0).y;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_GT(lowest, -0.5f);
  // The column's height, plus the highest starting offset of a child, plus some slack.
  EXPECT_LT(highest, 5 + 0.4f + 0.5f);
}

TEST(Drifters, DebrisGivesWayToTheSharkAndHidesFarFromIt) {
  Water w({0, 0, 0}, 4);
  Drifters& d = w.group->AddComponent<Drifters>();
  d.sway = 0;
  d.pushRadius = 2.5f;
  d.cullDistance = 40;
  w.Spawn();
  w.e.Frames(1);
  // Well inside the push radius of 2.5, but slightly to one side of the child.
  w.shark->transform().SetPosition(w.At(0) + Vec3{0.3f, 0, 0});
  w.e.Seconds(1);
  EXPECT_GT(Vec3::Distance(w.At(0), w.shark->transform().position()), 1.5f);
  w.shark->transform().SetPosition({0, 0, 80});
  w.e.Frames(2);
  EXPECT_FALSE(d.shown());
}

}  // namespace
