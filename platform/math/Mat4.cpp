/*
 * Builds and applies transforms for column vectors: translation sits in the fourth column, and in
 * a product the right-hand matrix acts first, so TRS scales, then turns, then moves. Builders
 * overwrite cells of the identity that a new Mat4 holds.
 */
#include "platform/math/Mat4.h"

#include <cmath>

#include "platform/math/Trig.h"

namespace fb {

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r;
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Rotate(Quat q) {
  Mat4 r;
  // The columns of a rotation matrix are the turned x, y and z axes.
  Vec3 cx = q * Vec3::Right(), cy = q * Vec3::Up(), cz = q * Vec3::Forward();
  r.At(0, 0) = cx.x;
  r.At(1, 0) = cx.y;
  r.At(2, 0) = cx.z;
  r.At(0, 1) = cy.x;
  r.At(1, 1) = cy.y;
  r.At(2, 1) = cy.z;
  r.At(0, 2) = cz.x;
  r.At(1, 2) = cz.y;
  r.At(2, 2) = cz.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.At(0, 0) = s.x;
  r.At(1, 1) = s.y;
  r.At(2, 2) = s.z;
  return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  return Translate(t) * Rotate(q) * Scale(s);
}

Mat4 Mat4::View(Vec3 eye, Quat rotation) {
  // Undoes the camera's pose in reverse order: the eye moves to the origin first, then the turn is
  // undone.
  return Rotate(Quat::Inverse(rotation)) * Translate(-eye);
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  // Dividing by 360 halves the angle and converts it to radians; a 90 degree view gives t = 1.
  float t = 1.0f / fb::Tan(fovYDegrees * 3.14159265358979f / 360.0f);
  Mat4 r;
  for (float& v : r.m) v = 0;
  r.At(0, 0) = t / aspect;
  r.At(1, 1) = t;
  // Clip w is view z, so with n = 1 and f = 3 these cells are 2 and -3: z = 1 gives -1 / 1 = -1,
  // and z = 3 gives 3 / 3 = 1.
  r.At(2, 2) = (f + n) / (f - n);
  r.At(2, 3) = -2.0f * f * n / (f - n);
  r.At(3, 2) = 1.0f;
  return r;
}

Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.At(0, 0) = 2.0f / (rt - l);
  r.At(1, 1) = 2.0f / (t - b);
  r.At(2, 2) = 2.0f / (f - n);
  r.At(0, 3) = -(rt + l) / (rt - l);
  r.At(1, 3) = -(t + b) / (t - b);
  r.At(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A w of 0 has no finite point to divide out, so the coordinates return undivided.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

}  // namespace fb
