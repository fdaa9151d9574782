#pragma once
#include <string_view>

namespace fb {

// Where a label sits in its rect: vertical band first, then horizontal.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

inline constexpr const char* kTextAlignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};

inline const char* TextAlignmentName(TextAlignment a) {
  return kTextAlignmentNames[static_cast<int>(a)];
}

// False for a name that is not one of the nine.
inline bool ParseTextAlignment(std::string_view name, TextAlignment& out) {
  for (int i = 0; i < 9; ++i) {
    if (name == kTextAlignmentNames[i]) {
      out = static_cast<TextAlignment>(i);
      return true;
    }
  }
  return false;
}

// 0 left/upper, 1 centre/middle, 2 right/lower.
inline int HorizontalBand(TextAlignment a) {
  return static_cast<int>(a) % 3;
}
inline int VerticalBand(TextAlignment a) {
  return static_cast<int>(a) / 3;
}

}  // namespace fb
