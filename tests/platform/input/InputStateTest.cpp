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

// Window events arrive before a frame; a press and release both before it (a quick tap, or
// xdotool's key) must still be a press the frame sees, then a release the next one sees.
TEST(InputState, ATapBetweenTwoFramesIsSeenByTheNextFrame) {
  for (int presses : {1, 2}) {
    SCOPED_TRACE(presses);
    InputState in;
    for (int i = 0; i < presses; ++i) {
      in.SetKey("Escape", true);
      in.SetKey("Escape", false);
    }
    in.Advance(1.0 / 60);  // the frame
    EXPECT_TRUE(in.GetKey("Escape"));
    EXPECT_TRUE(in.GetKeyDown("Escape"));
    in.EndFrame();
    in.Advance(1.0 / 60);  // the next frame
    EXPECT_FALSE(in.GetKey("Escape"));
    EXPECT_TRUE(in.GetKeyUp("Escape"));
    in.EndFrame();
    EXPECT_FALSE(in.GetKeyUp("Escape"));
  }
  // A key held across a frame is released at once.
  InputState in;
  in.SetKey("Space", true);
  in.Advance(1.0 / 60);
  in.EndFrame();
  in.SetKey("Space", false);
  EXPECT_FALSE(in.GetKey("Space"));
  EXPECT_TRUE(in.GetKeyUp("Space"));
}

TEST(InputState, KeyAndAxisNames) {
  for (const char* k : {"A", "Z", "Space", "Escape", "Alpha0", "Alpha9", "F1", "F12", "Keypad3",
                        "LeftShift", "RightArrow"})
    EXPECT_TRUE(InputState::IsKeyName(k)) << k;
  for (const char* k : {"", "a", "Spcae", "space", "F0", "F13", "F01", "Alpha10", "AA", "Alpha"})
    EXPECT_FALSE(InputState::IsKeyName(k)) << k;
  EXPECT_TRUE(InputState::IsAxisName("Horizontal"));
  EXPECT_FALSE(InputState::IsAxisName("horizontal"));
}

}  // namespace
