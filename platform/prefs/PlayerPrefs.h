#pragma once
#include <string_view>

namespace fb {

// Game-facing preference store of the running engine: integers under text keys.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue);
  static int GetInt(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
};

}  // namespace fb
