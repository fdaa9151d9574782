#pragma once
#include <string>

namespace fb {

// Game-facing log calls, writing to the running engine's log.
struct Debug {
  static void Log(std::string text);
  static void LogWarning(std::string text);
  static void LogError(std::string text);
};

}  // namespace fb
