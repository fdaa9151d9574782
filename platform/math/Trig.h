#pragma once
#include <cmath>

namespace fb {

// Float trigonometry for the engine and the game. Single-precision sinf, atan2f, ... give
// different last bits in different C libraries (the desktop's and the WebAssembly build's), and a
// bit apart in one frame is a different game a few seconds later. The double functions, rounded
// once to float, agree: a recording plays the same everywhere. Use these, never std::sin on float.
inline float Sin(float x) {
  return static_cast<float>(std::sin(static_cast<double>(x)));
}
inline float Cos(float x) {
  return static_cast<float>(std::cos(static_cast<double>(x)));
}
inline float Tan(float x) {
  return static_cast<float>(std::tan(static_cast<double>(x)));
}
inline float Asin(float x) {
  return static_cast<float>(std::asin(static_cast<double>(x)));
}
inline float Acos(float x) {
  return static_cast<float>(std::acos(static_cast<double>(x)));
}
inline float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Hypot(float x, float y) {
  return static_cast<float>(std::hypot(static_cast<double>(x), static_cast<double>(y)));
}

// A double argument was double precision before: say so with a cast rather than lose it unseen.
float Sin(double) = delete;
float Cos(double) = delete;
float Tan(double) = delete;
float Asin(double) = delete;
float Acos(double) = delete;
float Atan2(double, double) = delete;
float Hypot(double, double) = delete;

}  // namespace fb
