#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace fb {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tol) << "y=" << actual.y << " z=" << actual.z;
  EXPECT_NEAR(actual.y, expected.y, tol) << "x=" << actual.x << " z=" << actual.z;
  EXPECT_NEAR(actual.z, expected.z, tol) << "x=" << actual.x << " y=" << actual.y;
}

// Same rotation whatever the quaternions' signs: both turn forward and up alike.
void ExpectSameRotation(Quat actual, Quat expected, float tol = 1e-4f) {
  ExpectNear(actual * Vec3::Forward(), expected * Vec3::Forward(), tol);
  ExpectNear(actual * Vec3::Up(), expected * Vec3::Up(), tol);
}

// Turns a pose about an axis through `pivot`, as a transform does.
struct Pose {
  Vec3 pos;
  Quat rot;
};
Pose RotateAround(Pose p, Vec3 pivot, Quat q) {
  return {pivot + q * (p.pos - pivot), q * p.rot};
}

TEST(Rotation, EulerTurnsRollThenPitchThenYaw) {
  struct Case {
    Vec3 euler, in, out;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},  // positive yaw turns to the right
      {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},   // positive pitch lowers forward
      {{-90, 0, 0}, Vec3::Forward(), Vec3::Up()},
      {{0, 45, 0}, Vec3::Forward(), {h, 0, h}},
      {{0, 0, 90}, Vec3::Forward(), Vec3::Forward()},  // roll keeps forward
      // Pitch before yaw: lowered forward stays down under the yaw.
      {{90, 90, 0}, Vec3::Forward(), Vec3::Down()},
      // Roll before yaw: the rolled up axis is then carried round by the yaw.
      {{0, 90, 90}, Vec3::Up(), Vec3::Forward()},
      // Roll before pitch: roll cannot move forward, the pitch then lowers it.
      {{30, 0, 90}, Vec3::Forward(), {0, -0.5f, std::sqrt(0.75f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quat::Euler(c.euler) * c.in, c.out);
  }
}

TEST(Rotation, OwnSpaceMultipliesOnTheRightWorldSpaceOnTheLeft) {
  const Quat facingRight = Quat::Euler(0, 90, 0);
  const Quat pitchDown = Quat::Euler(90, 0, 0);
  // Own space: the object noses down along its own right axis.
  Quat own = facingRight * pitchDown;
  ExpectNear(own * Vec3::Forward(), Vec3::Down());
  ExpectNear(own * Vec3::Right(), facingRight * Vec3::Right());
  // World space: the turn is about the world's right axis, along which the object looks.
  Quat world = pitchDown * facingRight;
  ExpectNear(world * Vec3::Forward(), Vec3::Right());
  ExpectNear(world * Vec3::Up(), Vec3::Forward());
}

TEST(Rotation, RotatingAboutAPointMovesAndTurnsAlike) {
  Pose p = RotateAround({{5, 0, 0}, Quat::Identity()}, {2, 0, 0}, Quat::AngleAxis(90, Vec3::Up()));
  ExpectNear(p.pos, {2, 0, -3});
  ExpectNear(p.rot * Vec3::Forward(), Vec3::Right());

  struct Case {
    Pose pose;
    Vec3 pivot, axis;
    float degrees;
  };
  const Case cases[] = {
      {{{1, 2, 3}, Quat::Euler(10, 20, 30)}, {-4, 0.5f, 2}, {0, 1, 0}, 73},
      {{{0, 0, 0}, Quat::Identity()}, {0, 0, 0}, {1, 1, 0}, 180},
      {{{-3, 7, 1}, Quat::Euler(-60, 200, 5)}, {10, -2, 4}, {0.3f, -1, 2}, -125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Pose after = RotateAround(c.pose, c.pivot, Quat::AngleAxis(c.degrees, c.axis));
    // Seen from the object, the pivot has not moved.
    ExpectNear(Quat::Inverse(after.rot) * (c.pivot - after.pos),
               Quat::Inverse(c.pose.rot) * (c.pivot - c.pose.pos), 1e-4f);
  }
}

TEST(Rotation, LookRotationFacesTheDirectionWithUpClosestToTheHint) {
  struct Case {
    Vec3 dir, up;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},         {{0, 0, -1}, {0, 1, 0}},
      {{1, 2, 3}, {0, 1, 0}}, {{-1, -0.2f, 0.1f}, {0, 1, 0}}, {{0, 5, 0.01f}, {0, 1, 0}},
      {{0, 0, 1}, {1, 1, 0}}, {{3, -1, 0}, {0, 0, 1}},        {{0.2f, 0.9f, -0.1f}, {0.4f, 3, 0}},
      {{0, 1, 0}, {0, 1, 0}}, {{0, -2, 0}, {0, 1, 0}},        {{1, 0, 0}, {-4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << "," << c.dir.z << " up "
                                    << c.up.x << "," << c.up.y << "," << c.up.z);
    Quat q = Quat::LookRotation(c.dir, c.up);
    Vec3 f = c.dir.Normalized();
    ExpectNear(q * Vec3::Forward(), f);
    Vec3 up = q * Vec3::Up();
    EXPECT_NEAR(up.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(up, f), 0.0f, 1e-5f);
    // The part of the hint across forward; when it is short, float precision goes with it.
    Vec3 hintAcross = c.up - f * Vec3::Dot(c.up, f);
    float across = hintAcross.Magnitude();
    if (across > 1e-3f) ExpectNear(up, hintAcross.Normalized(), std::max(1e-5f, 1e-7f / across));
  }
}

TEST(Rotation, LookRotationStraightUpOrDownPitchesWithoutSpinning) {
  // Along the hint itself every up is equally close; the choice must match a plain pitch and
  // join the directions just short of it, or a camera tilting over the pole spins round.
  struct Case {
    Vec3 dir, nearby;
    float pitch;
  };
  for (const Case& c :
       {Case{{0, 1, 0}, {0, 1, 0.01f}, -90}, Case{{0, -1, 0}, {0, -1, 0.01f}, 90}}) {
    SCOPED_TRACE(c.pitch);
    ExpectSameRotation(Quat::LookRotation(c.dir), Quat::Euler(c.pitch, 0, 0));
    ExpectSameRotation(Quat::LookRotation(c.dir), Quat::LookRotation(c.nearby), 0.02f);
  }
}

TEST(Rotation, LookRotationWithoutDirectionKeepsTheCurrentRotation) {
  const Quat current = Quat::Euler(12, 34, 56);
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero(), Vec3::Up(), current), current);
  EXPECT_EQ(Quat::LookRotation({0, 1e-7f, 0}, Vec3::Up(), current), current);
  EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(Rotation, SlerpClampsAndTakesTheShorterArc) {
  const Quat yaw90 = Quat::Euler(0, 90, 0);
  const Quat negYaw90 = {-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w};  // same rotation, other sign
  struct Case {
    const char* name;
    Quat a, b;
    float t;
    Quat expected;
  };
  const Case cases[] = {
      {"midway", Quat::Identity(), yaw90, 0.5f, Quat::Euler(0, 45, 0)},
      {"quarter", Quat::Identity(), yaw90, 0.25f, Quat::Euler(0, 22.5f, 0)},
      {"below zero clamps", Quat::Identity(), yaw90, -1, Quat::Identity()},
      {"above one clamps", Quat::Identity(), yaw90, 3, yaw90},
      {"negated end", Quat::Identity(), negYaw90, 0.5f, Quat::Euler(0, 45, 0)},
      {"across 180", Quat::Identity(), Quat::Euler(0, 270, 0), 0.5f, Quat::Euler(0, -45, 0)},
      {"nearly equal", Quat::Identity(), Quat::Euler(0, 1, 0), 0.5f, Quat::Euler(0, 0.5f, 0)},
      {"from turned start", Quat::Euler(0, 170, 0), Quat::Euler(0, -170, 0), 0.5f,
       Quat::Euler(0, 180, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quat s = Quat::Slerp(c.a, c.b, c.t);
    ExpectSameRotation(s, c.expected);
    EXPECT_NEAR(Quat::Dot(s, s), 1.0f, 1e-5f);
  }
}

TEST(Vectors, LerpClampsItsFactor) {
  const Vec3 a{1, 2, 3}, b{5, -2, 7};
  struct Case {
    float t;
    Vec3 expected;
  };
  for (const Case& c : {Case{-2, a}, Case{0, a}, Case{0.25f, {2, 1, 4}}, Case{1, b}, Case{9, b}}) {
    SCOPED_TRACE(c.t);
    ExpectNear(Vec3::Lerp(a, b, c.t), c.expected);
  }
}

TEST(Vectors, MoveTowardsArrivesExactlyWithinOneStep) {
  const Vec3 from{0.1f, 0.2f, 0.3f}, to{1.7f, -2.9f, 3.3f};
  const float dist = Vec3::Distance(from, to);
  struct Case {
    const char* name;
    Vec3 from, to;
    float step;
    Vec3 expected;
  };
  const Case cases[] = {
      {"step short of target", {0, 0, 0}, {0, 0, 5}, 2, {0, 0, 2}},
      {"step equals distance", from, to, dist, to},
      {"step beyond distance", from, to, dist * 10, to},
      {"already there", to, to, 0, to},
      {"no step", from, to, 0, from},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 got = Vec3::MoveTowards(c.from, c.to, c.step);
    ExpectNear(got, c.expected);
    // Arrival is exact, not merely close: callers compare against the target.
    if (c.expected == c.to) {
      EXPECT_EQ(got, c.to);
    }
  }
  // Repeated steps land on the target and stay there.
  Vec3 p = from;
  for (int i = 0; i < 100 && p != to; ++i) p = Vec3::MoveTowards(p, to, dist / 7);
  EXPECT_EQ(p, to);
}

TEST(Rotation, EulerAnglesRoundTrip) {
  struct Case {
    Vec3 in;
    bool canonical;  // the same three angles come back, wrapped into [0, 360)
  };
  const Case cases[] = {
      {{0, 0, 0}, true},          {{30, 45, 60}, true},          {{-30, -45, -60}, true},
      {{10, 350, 359}, true},     {{89.5f, 30, 20}, true},       {{-89.5f, 10, 5}, true},
      {{89.9f, -100, 135}, true}, {{90, 10, 0}, true},           {{-90, 50, 0}, true},
      {{120, 0, 0}, false},       {{200, 30, -40}, false},       {{90, 10, 25}, false},
      {{-90, 200, 300}, false},   {{720.5f, -400, 1000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Quat q = Quat::Euler(c.in);
    Vec3 e = q.EulerAngles();
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    ExpectSameRotation(Quat::Euler(e), q, 1e-3f);
    if (c.canonical) {
      auto wrap = [](float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); };
      ExpectNear(e, {wrap(c.in.x), wrap(c.in.y), wrap(c.in.z)}, 0.05f);
    }
  }
}

TEST(Matrices, PerspectiveViewPutsAPointAheadInTheMiddleOfClipSpace) {
  struct Case {
    Vec3 eye, euler;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{1, 2, 3}, {20, 50, 0}},
      {{-40, 7, 12}, {-35, 200, 15}},
  };
  const float nearZ = 0.3f, farZ = 200.0f;
  const Mat4 proj = Mat4::Perspective(60, 16.0f / 9.0f, nearZ, farZ);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    const Quat rot = Quat::Euler(c.euler);
    const Mat4 viewProj = proj * Mat4::View(c.eye, rot);
    auto ahead = [&](Vec3 local) { return viewProj.MultiplyPoint(c.eye + rot * local); };

    Vec3 mid = ahead({0, 0, 10});
    EXPECT_NEAR(mid.x, 0, 1e-4f);
    EXPECT_NEAR(mid.y, 0, 1e-4f);
    EXPECT_GT(mid.z, -1);
    EXPECT_LT(mid.z, 1);
    EXPECT_NEAR(ahead({0, 0, nearZ}).z, -1, 1e-3f);
    EXPECT_NEAR(ahead({0, 0, farZ}).z, 1, 1e-3f);
    // The camera's right and up land on the right and top of the screen.
    EXPECT_GT(ahead({1, 0, 10}).x, 0.05f);
    EXPECT_GT(ahead({0, 1, 10}).y, 0.05f);
    EXPECT_LT(ahead({0, 0, 10}).z, ahead({0, 0, 20}).z);
  }
}

TEST(Matrices, TrsScalesThenRotatesThenTranslates) {
  const Vec3 t{3, -1, 2}, s{2, 0.5f, -1}, p{1, 4, -2};
  const Quat r = Quat::Euler(15, -70, 40);
  ExpectNear(Mat4::TRS(t, r, s).MultiplyPoint(p), t + r * Vec3::Scale(s, p), 1e-4f);
  ExpectNear(Mat4::TRS(t, r, s).MultiplyVector(p), r * Vec3::Scale(s, p), 1e-4f);
}

}  // namespace
}  // namespace fb
