#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/render/KeyNames.h"

// Scripts are checked against the headless list of key names; every key the window can send
// must be on it, or a script could not press it.
TEST(KeyNames, EveryWindowKeyIsAKnownName) {
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    std::string name = fb::KeyNames::FromScancode(code);
    EXPECT_TRUE(name.empty() || fb::InputState::IsKeyName(name)) << name;
  }
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    std::string name = fb::KeyNames::FromGamepadButton(button);
    EXPECT_TRUE(name.empty() || fb::InputState::IsKeyName(name)) << name;
  }
}
