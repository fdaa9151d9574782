#pragma once
#include <string_view>

#include "platform/math/Vec2.h"

namespace fb {

// Game-facing input of the running engine.
struct Input {
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static float GetAxis(std::string_view axis);
  static Vec2 mousePosition();
};

}  // namespace fb
