#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Trig.h"

namespace fb {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
// which the last check turns into 0.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0) return Identity();
  float half = degrees * kDegToRad * 0.5f;
  // No turn about this axis (most of an Euler's three): sin and cos of a zero are exact, and
  // skipping the calls leaves every bit the same.
  if (half == 0) return {n.x * half, n.y * half, n.z * half, 1};
  float s = fb::Sin(half);
  return {n.x * s, n.y * s, n.z * s, fb::Cos(half)};
}

// The rightmost factor turns first: roll, then pitch, then yaw. EulerAngles relies on this order.
Quat Quat::Euler(float ex, float ey, float ez) {
  return AngleAxis(ey, Vec3::Up()) * AngleAxis(ex, Vec3::Right()) * AngleAxis(ez, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 dir, Vec3 up, Quat current) {
  Vec3 f = dir.Normalized();
  if (f.SqrMagnitude() == 0) return current;
  Vec3 r = Vec3::Cross(up, f);
  // The cross product vanishes when dir and up are parallel. Looking straight up with the default
  // up, the hint (0, 0, -1) gives the right axis (1, 0, 0).
  if (r.SqrMagnitude() < 1e-10f) {
    // Looking along `up` itself: keep the right axis level by borrowing another hint.
    Vec3 alt = std::fabs(f.y) > 0.5f ? (f.y > 0 ? Vec3{0, 0, -1} : Vec3::Forward()) : Vec3::Up();
    r = Vec3::Cross(alt, f);
    if (r.SqrMagnitude() < 1e-10f) r = Vec3::Cross(Vec3::Right(), f);
  }
  r = r.Normalized();
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch divides by s, four times the component it solves first, so it picks one well away
  // from zero. A half turn about y has trace -1 and w = 0; the m11 branch gets s = 4 and y = 1.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = fb::Acos(std::min(d, 1.0f));
  float s = fb::Sin(theta);
  float wa = fb::Sin((1 - t) * theta) / s;
  float wb = fb::Sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * fb::Acos(d) * kRadToDeg;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of yaw(Y) * pitch(X) * roll(Z).
  Quat q = Normalized();
  float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
  sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
  float pitch, yaw, roll;
  // Gimbal lock: fold roll into yaw. Only this close to 90 degrees (about 0.08 off): wider, and
  // the dropped roll shows, turning a pitch of 89.5 into 90 and the rotation by half a degree.
  if (std::fabs(sinPitch) > 0.999999f) {
    pitch = std::copysign(90.0f, sinPitch);
    yaw = fb::Atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
          kRadToDeg;
    roll = 0;
  } else {
    pitch = fb::Asin(sinPitch) * kRadToDeg;
    yaw = fb::Atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
          kRadToDeg;
    roll = fb::Atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
           kRadToDeg;
  }
  return {Wrap360(pitch), Wrap360(yaw), Wrap360(roll)};
}

}  // namespace fb
