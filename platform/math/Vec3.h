/*
 * Supplies the vector arithmetic that the quaternion, matrix and mesh code builds on. Operations
 * return new values, and only the compound assignments change their object. Division does not
 * check for zero, so Normalized and MoveTowards test the length before they divide. Equality is
 * exact, without tolerance.
 */
#pragma once
#include <cmath>

namespace fb {

// World frame: left-handed, y up, z forward, x right.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector, or zero for vectors too short to have a direction.
  Vec3 Normalized() const {
    float m = Magnitude();
    // Callers can test the result for zero to detect a missing direction, as Quat::AngleAxis does.
    // A NaN length fails the comparison and gives zero too.
    return m > 1e-5f ? *this / m : Zero();
  }

  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments flips the sign: Cross(Up, Forward) is Right.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  // Factor clamped to [0, 1].
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // Rounding can leave the result at t = 1 a last bit away from b, so don't test arrival with
    // ==.
    return a + (b - a) * t;
  }
  // Moves by at most maxStep; arrives exactly when the distance is at most the step.
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    // The zero test matters when maxStep is negative: without it, equal points would reach 0 / 0
    // below.
    if (dist <= maxStep || dist == 0.0f) return target;
    // Going from x = 0 to x = 10 with a step of 3 gives x = 3.
    return current + d / dist * maxStep;
  }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

}  // namespace fb
