#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderScale.h"

namespace fb {
namespace {

constexpr double kBudget = 1.0 / 60;

void Feed(RenderScale& s, double seconds, int runs = 1) {
  for (int i = 0; i < runs * RenderScale::kRun; ++i) s.Frame(seconds, kBudget);
}

// Frames whose cost is a fixed part plus one that grows with the view's pixels.
void FeedDrawn(RenderScale& s, double fixed, double perPixel, int runs = 1) {
  for (int i = 0; i < runs * RenderScale::kRun; ++i)
    s.Frame(fixed + perPixel * s.value() * s.value(), kBudget);
}

TEST(RenderScale, SettingFixesTheScaleOrLeavesItAdaptive) {
  struct Case {
    std::string setting;
    bool adaptive;
    float value;
  };
  const float start = RenderScale::kStart;
  for (const Case& c :
       {Case{"auto", true, start}, Case{"", true, start}, Case{"0.5", false, 0.5f},
        Case{"1", false, 1}, Case{"0.1", false, RenderScale::kMinFixed}, Case{"7", false, 1},
        Case{"half", true, start}, Case{"0.5x", true, start}, Case{"nan", true, start}}) {
    RenderScale s = RenderScale::FromSetting(c.setting);
    EXPECT_EQ(s.adaptive(), c.adaptive) << c.setting;
    EXPECT_FLOAT_EQ(s.value(), c.value) << c.setting;
  }
  RenderScale fixed = RenderScale::FromSetting("0.5");
  Feed(fixed, 0.1, 4);
  EXPECT_FLOAT_EQ(fixed.value(), 0.5f);
  EXPECT_FLOAT_EQ(fixed.reach(), 1);
}

TEST(RenderScale, SlowFramesLowerItAndRoomyOnesRaiseItBack) {
  RenderScale s;
  // It starts below full size and climbs while frames leave room.
  Feed(s, 0.2 * kBudget, 12);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // A few hitches in a run of fast frames change nothing, however long they are.
  for (int i = 0; i < RenderScale::kRun; ++i) s.Frame(i % 3 == 0 ? 1.0 : 0.001, kBudget);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // One slow run alone may be the machine: it holds.
  Feed(s, 2 * kBudget);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // Twice the budget twice: about the square root of a half, in one go.
  Feed(s, 1.6 * kBudget);
  EXPECT_NEAR(s.value(), 0.7f, 0.051f);
  // Never below the floor, however slow; there the reach is pulled in, down to its own floor.
  EXPECT_FLOAT_EQ(s.reach(), 1);
  FeedDrawn(s, 0.01, 1.0, 12);
  EXPECT_FLOAT_EQ(s.value(), RenderScale::kMinAdaptive);
  EXPECT_FLOAT_EQ(s.reach(), RenderScale::kMinReach);
  // With room again the reach comes back before the scale rises.
  Feed(s, 0.2 * kBudget);
  EXPECT_GT(s.reach(), RenderScale::kMinReach);
  EXPECT_FLOAT_EQ(s.value(), RenderScale::kMinAdaptive);
  // Frames that would still fit the budget at the next step up climb back to full size.
  Feed(s, 0.2 * kBudget, 30);
  EXPECT_FLOAT_EQ(s.reach(), 1);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // Within the budget with a little to spare it holds where it is, rather than rising into
  // slow frames again: here all of the cost is pixels, and a step up would leave the band.
  RenderScale held;
  FeedDrawn(held, 0, 0.79 * kBudget / (0.7 * 0.7), 4);
  ASSERT_FLOAT_EQ(held.value(), 0.7f);
  FeedDrawn(held, 0, 0.79 * kBudget / (0.7 * 0.7), 20);
  const float v = held.value();
  EXPECT_FLOAT_EQ(v, 0.7f);
  // Slow frames that a smaller view would barely speed up (the vertices, on one thread) keep it
  // sharp: the reach is pulled in instead.
  RenderScale fixed;
  FeedDrawn(fixed, 0.2 * kBudget, 0, 12);
  ASSERT_FLOAT_EQ(fixed.value(), 1);
  FeedDrawn(fixed, 0.93 * kBudget, 0.0005, 12);
  EXPECT_GE(fixed.value(), 0.9f);
  EXPECT_LT(fixed.reach(), 1);
  // Readings that are no time at all are ignored.
  Feed(held, -1, 2);
  EXPECT_FLOAT_EQ(held.value(), v);
}

// A level whose frames cost a fixed part plus drawing by the pixel, with some frames late because
// the machine is busy: the scale must come to rest at one size that leaves slack in the budget,
// not swing between two, and no lower than that slack asks. The first runs can be a scene still
// loading, far slower than the level: they must not hold the scale down once it plays.
TEST(RenderScale, SettlesAtTheLargestScaleWithSlackOnANoisyMachine) {
  struct Case {
    double fixed, perPixel;  // seconds
    int loading;             // runs of slow frames first
  };
  for (const Case& c :
       {Case{0.002, 0.03, 0}, Case{0.006, 0.03, 0}, Case{0.007, 0.03, 0},
        // Mostly fixed: a software renderer's vertices and copies.
        Case{0.010, 0.006, 0}, Case{0.010, 0.006, 4}, Case{0.006, 0.012, 3}, Case{0.001, 0.004, 2},
        // Two software threads in the busiest level: the vertices are most of it.
        Case{0.0115, 0.003, 2}}) {
    RenderScale s;
    auto cost = [&](int frame) {
      if (frame < c.loading * RenderScale::kRun) return 0.06 + 0.02 * (frame % 3);
      const double late = frame % 7 == 0 ? 0.012 : (frame % 5 == 0 ? 0.003 : 0);
      return c.fixed + c.perPixel * s.value() * s.value() + late;
    };
    auto at = [&](float v) { return c.fixed + c.perPixel * v * v; };
    int frame = 0;
    for (; frame < 60 * RenderScale::kRun; ++frame) s.Frame(cost(frame), kBudget);
    const float settled = s.value();
    for (; frame < 120 * RenderScale::kRun; ++frame) {
      s.Frame(cost(frame), kBudget);
      ASSERT_FLOAT_EQ(s.value(), settled) << c.fixed << " " << c.perPixel << " frame " << frame;
    }
    EXPECT_FLOAT_EQ(s.reach(), 1) << c.fixed << " " << c.perPixel;
    EXPECT_LT(at(settled), 0.9 * kBudget) << c.fixed << " " << c.perPixel;
    // Not lower than needed: one step up would no longer leave that slack.
    if (settled < 1)
      EXPECT_GT(at(settled + RenderScale::kStep), 0.79 * kBudget)
          << c.fixed << " " << c.perPixel << " settled " << settled;
  }
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// A light stretch first (the level still filling up) leaves cheap costs at every size on the way
// up; when the frames then grow heavier, mostly in their fixed part, those costs must not make
// it fall to the floor: it comes down only as far as the new frames need, and stays there.
TEST(RenderScale, AHeavierStretchLowersItOnlyAsFarAsItNeeds) {
  RenderScale s;
  FeedDrawn(s, 0.4 * kBudget, 0.1 * kBudget, 30);
  ASSERT_FLOAT_EQ(s.value(), 1);
  FeedDrawn(s, 0.85 * kBudget, 0.1 * kBudget, 30);
  const float settled = s.value();
  EXPECT_GE(settled, 0.6f);
  EXPECT_LE(settled, 0.7f);
  FeedDrawn(s, 0.85 * kBudget, 0.1 * kBudget, 30);
  EXPECT_FLOAT_EQ(s.value(), settled);
  // The heavy costs seen on the way down do not hold it there once frames are light again.
  FeedDrawn(s, 0.3 * kBudget, 0.1 * kBudget, 40);
  EXPECT_FLOAT_EQ(s.value(), 1);
}

}  // namespace
}  // namespace fb

namespace fb {
namespace {

// Slow stretches (the loading scene, a few seconds of the machine busy elsewhere) must not hold
// the view low afterwards: once the level's frames fit again it is back at the largest size that
// holds the budget within a few seconds, and stays there. A size just over the band is tried
// again now and then, but ever less often, so that frames over the budget stay rare.
TEST(RenderScale, ComesBackAfterASlowStretchAndTriesASizeOverTheBandRarely) {
  struct Case {
    double fixed, perPixel;  // seconds
    float settles;           // where it must be a few seconds after the stretch
  };
  for (const Case& c : {
           // Full size holds at 87% of the budget: it must get there, not stop a step short.
           Case{0.0115, 0.003, 1.0f},
           Case{0.004, 0.0105, 1.0f},
           // Vertices on two software threads: half size holds, full size does not.
           Case{0.010, 0.008, 0.7f},
       }) {
    RenderScale s;
    auto at = [&](float v) { return c.fixed + c.perPixel * v * v; };
    int run = 0;
    auto play = [&](int runs, double busy) {
      for (int r = 0; r < runs; ++r, ++run)
        for (int i = 0; i < RenderScale::kRun; ++i) s.Frame(at(s.value()) * busy, kBudget);
    };
    play(6, 4.0);  // loading
    play(20, 1.0);
    play(8, 1.8);  // the machine busy elsewhere
    EXPECT_GE(s.value(), RenderScale::kMinAdaptive);
    play(16, 1.0);
    EXPECT_FLOAT_EQ(s.reach(), 1) << c.fixed << " " << c.perPixel;
    EXPECT_GE(s.value(), c.settles - 0.001f) << c.fixed << " " << c.perPixel;
    EXPECT_LT(at(s.value()), 0.9 * kBudget) << c.fixed << " " << c.perPixel;
    const float settled = s.value();
    int over = 0;
    for (int r = 0; r < 120; ++r) {
      play(1, 1.0);
      over += at(s.value()) > 0.9 * kBudget;
      if (at(settled) < 0.9 * kBudget && settled == 1.0f) ASSERT_FLOAT_EQ(s.value(), 1);
    }
    EXPECT_LE(over, 12) << c.fixed << " " << c.perPixel;
  }
}

}  // namespace
}  // namespace fb
