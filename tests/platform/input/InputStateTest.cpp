#include <gtest/gtest.h>

#include "platform/input/InputState.h"

using fb::InputState;

namespace {

void Frames(InputState& in, int frames, double dt = 1.0 / 60) {
  for (int i = 0; i < frames; ++i) in.Advance(dt);
}

TEST(InputState, KeyboardAxisRampsToFullInAThirdOfASecond) {
  InputState in;
  in.SetKey("RightArrow", true);
  Frames(in, 10);  // 1/6 s: half way
  EXPECT_NEAR(in.GetAxis("Horizontal"), 0.5f, 1e-4);
  Frames(in, 10);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
  Frames(in, 10);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);  // never past full
  in.SetKey("RightArrow", false);
  Frames(in, 10);  // returns at the same rate
  EXPECT_NEAR(in.GetAxis("Horizontal"), 0.5f, 1e-4);
}

TEST(InputState, ReversingSnapsThroughZero) {
  InputState in;
  in.SetKey("D", true);
  Frames(in, 20);
  in.SetKey("D", false);
  in.SetKey("A", true);
  Frames(in, 1);  // from +1: snapped to 0, then one step towards -1
  EXPECT_NEAR(in.GetAxis("Horizontal"), -0.05f, 1e-4);
}

TEST(InputState, OppositeKeysCancelAndTheStrongestSourceWins) {
  InputState in;
  in.SetKey("UpArrow", true);
  in.SetKey("DownArrow", true);
  Frames(in, 30);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.0f);
  in.SetAxisSource("joystick", "Vertical", -0.6f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), -0.6f);
  in.SetAxisSource("joystick", "Vertical", 3.0f);  // clamped
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1.0f);
  in.SetAxisSource("joystick", "Vertical", 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.0f);
}

TEST(InputState, PressedThisFrameLastsOneFrameAndFocusLossReleases) {
  InputState in;
  in.SetKey("Space", true);
  EXPECT_TRUE(in.GetKeyDown("Space"));
  EXPECT_TRUE(in.GetKey("Space"));
  in.EndFrame();
  EXPECT_FALSE(in.GetKeyDown("Space"));
  EXPECT_TRUE(in.GetKey("Space"));
  Frames(in, 30);
  EXPECT_FLOAT_EQ(in.GetAxis("Jump"), 1.0f);
  in.ReleaseAll();
  EXPECT_FALSE(in.GetKey("Space"));
  EXPECT_TRUE(in.GetKeyUp("Space"));
  EXPECT_FLOAT_EQ(in.GetAxis("Jump"), 0.0f);
}

}  // namespace
