/*
 * Checks the meshes that MeshBuilder generates, and how Mesh appends and validates them, by
 * measuring their geometry instead of comparing stored vertices. The closed shapes run as one
 * parameterised test: each case builds its mesh, passes it through the shared normal and
 * closed-surface checks, then has its signed volume tested. Separate tests cover what volume can't
 * show, such as triangle counts, the side a flat plane faces, belly colours and outlines that
 * can't be filled. The tests share no mutable state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/mesh/MeshBuilder.h"
#include "tests/platform/render/MeshTestUtil.h"

namespace fb {
namespace {

constexpr double kPi = 3.14159265358979;

// The mesh comes from a function, so it is built inside the test that checks it and not while the
// cases are being registered.
struct ClosedCase {
  const char* name;
  std::function<Mesh()> build;
  double volume;     // analytic volume, or < 0 when only the sign is checked
  double tolerance;  // relative
};
// Failures name the shape, not its bytes.
void PrintTo(const ClosedCase& c, std::ostream* os) {
  *os << c.name;
}

// The first ring still has a size while the last shrinks to nothing, so one loft covers both a
// blunt end and a pointed one.
std::vector<LoftRing> SharkLikeRings() {
  return {{-1, 0.05f, 0.06f, 0},
          {-0.5f, 0.15f, 0.2f, 0},
          {0.2f, 0.22f, 0.27f, 0.01f},
          {0.8f, 0.12f, 0.14f, -0.02f},
          {1.1f, 0, 0, -0.04f}};
}

class ClosedShapes : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedShapes, AreWatertightOutwardWoundWithUnitNormals) {
  Mesh m = GetParam().build();
  // Tested first because an empty mesh gives the normal and closed-surface checks nothing to loop
  // over, and both would pass.
  ASSERT_FALSE(m.Empty());
  EXPECT_EQ(m.Validate(), "");
  EXPECT_EQ(test::NormalProblem(m), "");
  EXPECT_EQ(test::ClosedSurfaceProblem(m), "");
  double v = test::SignedVolume(m);
  // A shape with its triangles and normals both flipped is still closed and agrees with itself;
  // the sign of the volume gives it away.
  EXPECT_GT(v, 0) << "inside out";
  if (GetParam().volume > 0) {
    EXPECT_NEAR(v, GetParam().volume, GetParam().volume * GetParam().tolerance);
  }
}

// Flat facets enclose a little less than a curved surface, hence the tolerances: a 64-sided prism
// inscribed in a cylinder holds about 99.8% of it, well inside 1%. The capsule's height of 3
// includes its caps, which leaves a cylinder 3 - 2 * 0.5 = 2 long plus one whole sphere of radius
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, ClosedShapes,
    ::testing::Values(
        ClosedCase{"box",
                   [] {
                     return MeshBuilder::Box({2, 3, 4});
                   },
                   24, 1e-4},
        ClosedCase{"sphere", [] { return MeshBuilder::Sphere(1, 48, 32); }, 4.0 / 3 * kPi, 0.02},
        ClosedCase{"cylinder", [] { return MeshBuilder::Cylinder(0.5, 2, 64); }, kPi * 0.25 * 2,
                   0.01},
        ClosedCase{"cone", [] { return MeshBuilder::Cone(1, 3, 64); }, kPi * 3 / 3, 0.01},
        ClosedCase{"capsule", [] { return MeshBuilder::Capsule(0.5, 3, 48, 16); },
                   kPi * 0.25 * 2 + 4.0 / 3 * kPi * 0.125, 0.02},
        ClosedCase{"pointed loft", [] { return MeshBuilder::Loft(SharkLikeRings(), 24, {}); }, -1,
                   0},
        ClosedCase{"capped loft",
                   [] {
                     return MeshBuilder::Loft({{0, 1, 1, 0}, {2, 1, 1, 0}}, 64, {});
                   },
                   kPi * 2, 0.01},
        ClosedCase{"crescent fin",
                   [] {
                     return MeshBuilder::Fin(
                         {{0, 0}, {-1, 1}, {-1.2f, 1.1f}, {-0.8f, 0}, {-1.2f, -0.8f}, {-1, -0.7f}},
                         0.1f);
                   },
                   -1, 0}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names can't hold spaces, so "pointed loft" becomes "pointed_loft". The cast is needed
      // because isalnum is undefined for negative char values.
      for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

TEST(MeshBuilder, CountsFollowSegments) {
  // Six faces with four vertices each: corners aren't shared, as the three faces meeting there
  // need different normals.
  EXPECT_EQ(MeshBuilder::Box({1, 1, 1}).vertices.size(), 24u);
  EXPECT_EQ(MeshBuilder::Box({1, 1, 1}).TriangleCount(), 12u);
  // Pole rows have one triangle per segment; the rest two.
  EXPECT_EQ(MeshBuilder::Sphere(1, 10, 6).TriangleCount(), 2u * 10 * (6 - 1));
  Mesh plane = MeshBuilder::Plane(4, 2, 3);
  // Three cells a side give 4 * 4 = 16 grid points and 3 * 3 * 2 = 18 triangles.
  EXPECT_EQ(plane.vertices.size(), 16u);
  EXPECT_EQ(plane.TriangleCount(), 18u);
  for (const Vertex& v : plane.vertices) EXPECT_EQ(v.normal, Vec3::Up());
  EXPECT_GT(test::SignedVolume(MeshBuilder::Box({1, 1, 1})), 0);
  // Absurd counts are clamped instead of exploding or vanishing.
  EXPECT_EQ(MeshBuilder::Cylinder(1, 1, 100000).TriangleCount(),
            MeshBuilder::Cylinder(1, 1, MeshBuilder::kMaxSegments).TriangleCount());
  EXPECT_EQ(MeshBuilder::Cylinder(1, 1, -5).TriangleCount(),
            MeshBuilder::Cylinder(1, 1, MeshBuilder::kMinSegments).TriangleCount());
}

TEST(MeshBuilder, PlaneFacesUpForAViewerAbove) {
  Mesh m = MeshBuilder::Plane(1, 1, 1);
  Vec3 a = m.vertices[m.indices[0]].position, b = m.vertices[m.indices[1]].position,
       c = m.vertices[m.indices[2]].position;
  // A plane is open, so its signed volume proves nothing; the first triangle's cross product shows
  // the winding instead.
  EXPECT_GT(Vec3::Cross(b - a, c - a).y, 0);
}

TEST(MeshBuilder, LoftBellyTakesTheBellyColour) {
  LoftShading shading;
  shading.color = {0.2f, 0.3f, 0.4f};
  shading.bellyColor = {0.9f, 0.9f, 0.9f};
  shading.hasBelly = true;
  Mesh m = MeshBuilder::Loft(SharkLikeRings(), 24, shading);
  int checked = 0;
  for (const Vertex& v : m.vertices) {
    // Normals within about 45 degrees of straight down or up are compared; the flanks between them
    // are left out.
    if (v.normal.y < -0.7f) {
      EXPECT_NEAR(v.color.r, 0.9f, 1e-3f);
      ++checked;
    } else if (v.normal.y > 0.7f) {
      EXPECT_NEAR(v.color.r, 0.2f, 1e-3f);
      ++checked;
    }
  }
  // Without a minimum count the test would pass when no normal reached either threshold.
  EXPECT_GT(checked, 20);
}

TEST(MeshBuilder, FinRejectsOutlinesItCannotFill) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
  };
  // The bow tie has four valid points, but its first and third edges cross at (0.5, 0.5).
  const Case cases[] = {
      {"too few points", {{0, 0}, {1, 0}}},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
      {"not finite", {{0, 0}, {1, 0}, {NAN, 1}}},
  };
  for (const Case& c : cases) EXPECT_TRUE(MeshBuilder::Fin(c.outline, 0.1f).Empty()) << c.name;
}

TEST(MeshBuilder, FinFacesCoverTheOutlineWhicheverWayItRuns) {
  std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 0.3f}, {0, 1}};  // concave: area 2 - 0.7
  std::vector<Vec2> r(l.rbegin(), l.rend());
  for (const auto& outline : {l, r}) {
    Mesh m = MeshBuilder::Fin(outline, 0.2f);
    ASSERT_FALSE(m.Empty());
    double side = 0;
    for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
      Vec3 a = m.vertices[m.indices[k]].position, b = m.vertices[m.indices[k + 1]].position,
           c = m.vertices[m.indices[k + 2]].position;
      Vec3 n = Vec3::Cross(b - a, c - a);
      // The cross product is twice the triangle's area, and its x part is that area seen along x.
      // The rim runs parallel to x and adds nothing, and the opposite face is negative, so one
      // face is left.
      if (n.x > 0) side += 0.5 * n.x;
    }
    EXPECT_NEAR(side, 1.3, 1e-3);  // the +x face alone
    EXPECT_NEAR(test::SignedVolume(m), 1.3 * 0.2, 1e-3);
  }
}

TEST(Mesh, AppendKeepsNormalsPerpendicularUnderNonUniformScaleAndMirror) {
  Mesh sphere = MeshBuilder::Sphere(1, 16, 12);
  struct Case {
    const char* name;
    Mat4 transform;
  };
  const Case cases[] = {
      {"squash", Mat4::TRS({1, 2, 3}, Quat::Euler(30, 45, 10), {3, 0.5f, 1})},
      {"mirror", Mat4::Scale({-1, 1, 1}) * Mat4::TRS({2, 0, 0}, Quat::Euler(0, 30, 0), {1, 2, 1})},
  };
  for (const Case& c : cases) {
    Mesh m;
    // The box goes in first so that the sphere's indices need a non-zero offset.
    m.Append(MeshBuilder::Box({1, 1, 1}));
    size_t base = m.vertices.size();
    m.Append(sphere, c.transform);
    ASSERT_EQ(m.Validate(), "") << c.name;
    // The box fills indices 0 to 35 (12 triangles of 3), so this is the sphere's first index,
    // moved up by the box's 24 vertices.
    EXPECT_EQ(m.indices[36], base) << c.name;  // second part's indices are offset
    EXPECT_EQ(test::NormalProblem(m), "") << c.name;
    EXPECT_GT(test::SignedVolume(m), 0) << c.name << ": mirroring turned it inside out";
    for (size_t i = 0; i < sphere.vertices.size(); ++i) {
      Vec3 n = m.vertices[base + i].normal;
      // The tangent plane at p contains the images of the sphere's tangents there.
      Vec3 sn = sphere.vertices[i].normal;
      // Near the poles the normal is almost parallel to Up and their cross product shrinks towards
      // zero, so Right is used there.
      Vec3 t1 = Vec3::Cross(sn, std::fabs(sn.y) < 0.9f ? Vec3::Up() : Vec3::Right()).Normalized();
      Vec3 t2 = Vec3::Cross(sn, t1);
      EXPECT_NEAR(Vec3::Dot(n, c.transform.MultiplyVector(t1).Normalized()), 0, 2e-3) << c.name;
      EXPECT_NEAR(Vec3::Dot(n, c.transform.MultiplyVector(t2).Normalized()), 0, 2e-3) << c.name;
    }
  }
}

TEST(Mesh, ValidateNamesTheFault) {
  // One index too many makes 37. The box is rebuilt before the next two faults so that each is the
  // sole one Validate can report.
  Mesh m = MeshBuilder::Box({1, 1, 1});
  m.indices.push_back(0);
  EXPECT_NE(m.Validate().find("multiple of 3"), std::string::npos);
  m = MeshBuilder::Box({1, 1, 1});
  m.indices[5] = 999;
  EXPECT_NE(m.Validate().find("out of range"), std::string::npos);
  m = MeshBuilder::Box({1, 1, 1});
  m.vertices[3].position.y = NAN;
  EXPECT_NE(m.Validate().find("not finite"), std::string::npos);
}

}  // namespace
}  // namespace fb
