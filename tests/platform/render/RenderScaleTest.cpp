#include "platform/render/RenderScale.h"

#include <gtest/gtest.h>

#include <string>

namespace fb {
namespace {

constexpr double kBudget = 1.0 / 60;

void Feed(RenderScale& s, double seconds, int runs = 1) {
  for (int i = 0; i < runs * RenderScale::kRun; ++i) s.Frame(seconds, kBudget);
}

TEST(RenderScale, SettingFixesTheScaleOrLeavesItAdaptive) {
  struct Case {
    std::string setting;
    bool adaptive;
    float value;
  };
  for (const Case& c : {Case{"auto", true, 1}, Case{"", true, 1}, Case{"0.5", false, 0.5f},
                        Case{"1", false, 1}, Case{"0.1", false, RenderScale::kMinFixed},
                        Case{"7", false, 1}, Case{"half", true, 1}, Case{"0.5x", true, 1},
                        Case{"nan", true, 1}}) {
    RenderScale s = RenderScale::FromSetting(c.setting);
    EXPECT_EQ(s.adaptive(), c.adaptive) << c.setting;
    EXPECT_FLOAT_EQ(s.value(), c.value) << c.setting;
  }
  RenderScale fixed = RenderScale::FromSetting("0.5");
  Feed(fixed, 0.1, 4);
  EXPECT_FLOAT_EQ(fixed.value(), 0.5f);
}

TEST(RenderScale, SlowFramesLowerItAndRoomyOnesRaiseItBack) {
  RenderScale s;
  // One slow frame in a run of fast ones changes nothing.
  s.Frame(0.05, kBudget);
  for (int i = 1; i < RenderScale::kRun; ++i) s.Frame(0.001, kBudget);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // Twice the budget: about the square root of a half, in one go.
  Feed(s, 2 * kBudget);
  EXPECT_NEAR(s.value(), 0.65f, 0.051f);
  // Never below the floor, however slow.
  Feed(s, 1.0, 10);
  EXPECT_FLOAT_EQ(s.value(), RenderScale::kMinAdaptive);
  // Frames that would still fit the budget at the next step up climb back to full size.
  Feed(s, 0.2 * kBudget, 20);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // Just within the budget it holds where it is, rather than rising into slow frames again.
  RenderScale held;
  Feed(held, 2 * kBudget);
  const float v = held.value();
  Feed(held, 0.95 * kBudget, 5);
  EXPECT_FLOAT_EQ(held.value(), v);
  // Readings that are no time at all are ignored.
  Feed(held, -1, 2);
  EXPECT_FLOAT_EQ(held.value(), v);
}

}  // namespace
}  // namespace fb
