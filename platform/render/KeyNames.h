#pragma once
#include <string>

namespace fb {

// Engine key names for SDL codes, kept apart from Window so they can be tested without a display.
class KeyNames {
 public:
  // By physical position (SDL scancode), so WASD stays under the same fingers on any layout.
  // Empty for keys the game has no name for.
  static std::string FromScancode(int scancode);
  // Gamepad buttons (SDL_GameControllerButton) mapped to the keys they stand for:
  // A Space, B Escape, X LeftControl, Y R, Start Pause, Back F2 (the controls), either shoulder
  // LeftShift, the stick clicks T and C (the HUD's time and cash offers), d-pad arrows; others
  // empty. The triggers are axes: Window presses LeftControl and LeftShift.
  static std::string FromGamepadButton(int button);
};

}  // namespace fb
