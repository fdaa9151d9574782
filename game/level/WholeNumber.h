#pragma once
#include <climits>
#include <cmath>

namespace game {

// A float truncated toward zero as labels and bars show it; values beyond int (a designer's huge
// clock) saturate instead of overflowing.
inline int WholeNumber(float v) {
  if (std::isnan(v)) return 0;
  double t = std::trunc(static_cast<double>(v));
  if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(t);
}

// a + b without overflow.
inline int SaturatingAdd(int a, int b) {
  long long s = static_cast<long long>(a) + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}

}  // namespace game
