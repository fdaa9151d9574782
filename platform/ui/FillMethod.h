#pragma once
#include <string_view>

namespace fb {

// How an image shows a partial fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial };

inline constexpr const char* kFillMethodNames[] = {"None", "Horizontal", "Vertical", "Radial"};

inline const char* FillMethodName(FillMethod m) {
  return kFillMethodNames[static_cast<int>(m)];
}

// False for an unknown name.
inline bool ParseFillMethod(std::string_view name, FillMethod& out) {
  for (int i = 0; i < 4; ++i) {
    if (name == kFillMethodNames[i]) {
      out = static_cast<FillMethod>(i);
      return true;
    }
  }
  return false;
}

}  // namespace fb
