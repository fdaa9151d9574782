#pragma once
#include <string>

namespace fb {

// What the window hands the engine each frame; no SDL type leaks out.
struct WindowEvent {
  enum class Type {
    KeyDown,  // key: "Escape", "Space", "LeftShift", "W", "UpArrow", ...
    KeyUp,
    PointerDown,  // x, y in window pixels (origin top-left); pointerId 0 is the mouse
    PointerUp,
    PointerMove,
    GamepadAxis,  // axis "Horizontal" or "Vertical", value -1..1 (up is +1)
    FocusLost,
    FocusGained,
    Resize,  // width, height: the new drawable size in pixels
    Quit,
  };

  Type type = Type::Quit;
  std::string key;  // KeyDown/KeyUp; GamepadAxis: the axis name
  float x = 0, y = 0;
  int pointerId = 0;     // 0 mouse, 1.. touch fingers
  int button = 0;        // mouse button: 0 left, 1 right, 2 middle
  float value = 0;       // GamepadAxis
  bool gamepad = false;  // KeyDown: a gamepad button
  int width = 0, height = 0;
};

}  // namespace fb
