#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace fb {

// Column-major 4x4 matrix (m[col * 4 + row]), as OpenGL takes it.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 Translate(Vec3 t);
  static Mat4 Rotate(Quat q);
  static Mat4 Scale(Vec3 s);
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // Left-handed view looking along +z in view space.
  static Mat4 View(Vec3 eye, Quat rotation);
  // Left-handed perspective: view-space z in [near, far] maps to clip depth [-1, 1].
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace fb
