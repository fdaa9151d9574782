/*
 * Turns SDL key and gamepad codes into the engine's key names, with no state. Consecutive
 * scancodes are computed, the others looked up. Gamepad buttons give names that the keyboard can
 * produce as well, so both devices can feed the same key handling.
 */
#include "platform/render/KeyNames.h"

#include <SDL.h>

namespace fb {

std::string KeyNames::FromScancode(int scancode) {
  // SDL numbers A to Z in order, so the offset carries over: SDL_SCANCODE_C is 2 past A and gives
  // "C".
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return std::string(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
  }
  // In SDL's order 0 comes after 9, so this run stops at 9 and 0 has its own case below.
  // SDL_SCANCODE_5 is 4 past SDL_SCANCODE_1 and gives "Alpha5".
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return "Alpha" + std::to_string(1 + scancode - SDL_SCANCODE_1);
  }
  // F13 and above are not adjacent to F12 in SDL and end up with no name.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return "F" + std::to_string(1 + scancode - SDL_SCANCODE_F1);
  }
  // The keypad has the same order, 1 to 9 and then 0; its separate names tell it from the top row.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return "Keypad" + std::to_string(1 + scancode - SDL_SCANCODE_KP_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return "Alpha0";
    case SDL_SCANCODE_KP_0:
      return "Keypad0";
    case SDL_SCANCODE_ESCAPE:
      return "Escape";
    case SDL_SCANCODE_SPACE:
      return "Space";
    case SDL_SCANCODE_RETURN:
      return "Return";
    case SDL_SCANCODE_KP_ENTER:
      return "KeypadEnter";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_BACKSPACE:
      return "Backspace";
    case SDL_SCANCODE_DELETE:
      return "Delete";
    case SDL_SCANCODE_LSHIFT:
      return "LeftShift";
    case SDL_SCANCODE_RSHIFT:
      return "RightShift";
    case SDL_SCANCODE_LCTRL:
      return "LeftControl";
    case SDL_SCANCODE_RCTRL:
      return "RightControl";
    case SDL_SCANCODE_LALT:
      return "LeftAlt";
    case SDL_SCANCODE_RALT:
      return "RightAlt";
    case SDL_SCANCODE_UP:
      return "UpArrow";
    case SDL_SCANCODE_DOWN:
      return "DownArrow";
    case SDL_SCANCODE_LEFT:
      return "LeftArrow";
    case SDL_SCANCODE_RIGHT:
      return "RightArrow";
    case SDL_SCANCODE_GRAVE:
      return "BackQuote";
    case SDL_SCANCODE_MINUS:
      return "Minus";
    case SDL_SCANCODE_EQUALS:
      return "Equals";
    case SDL_SCANCODE_PAGEUP:
      return "PageUp";
    case SDL_SCANCODE_PAGEDOWN:
      return "PageDown";
    case SDL_SCANCODE_HOME:
      return "Home";
    case SDL_SCANCODE_END:
      return "End";
    case SDL_SCANCODE_PAUSE:
      return "Pause";
    default:
      // SDL_SCANCODE_UNKNOWN lands here too, so a caller must expect an empty name.
      return {};
  }
}

std::string KeyNames::FromGamepadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Space";
    case SDL_CONTROLLER_BUTTON_B:
      return "Escape";
    case SDL_CONTROLLER_BUTTON_X:
      return "LeftControl";
    case SDL_CONTROLLER_BUTTON_Y:
      return "R";
    case SDL_CONTROLLER_BUTTON_START:
      return "Pause";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "F2";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "T";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "C";
    // Both shoulders share one name, so the name alone does not tell which was pressed or
    // released.
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "LeftShift";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "UpArrow";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "DownArrow";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "LeftArrow";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "RightArrow";
    // SDL_CONTROLLER_BUTTON_INVALID and buttons without a key, such as the guide button, end here.
    default:
      return {};
  }
}

}  // namespace fb
