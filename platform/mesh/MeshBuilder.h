#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/mesh/Mesh.h"

namespace fb {

// One cross-section of a lofted body: an ellipse at `z` with half-widths radiusX (sideways) and
// radiusY (vertical), its centre raised by offsetY. A radius of 0 closes the body in a point.
struct LoftRing {
  float z = 0;
  float radiusX = 0;
  float radiusY = 0;
  float offsetY = 0;
};

// Countershading for lofted bodies: surfaces facing down (normal y below bellyLine) take the belly
// colour, blending over bellyBlend either side of the line.
struct LoftShading {
  Color color = Color::White();
  Color bellyColor = Color::White();
  bool hasBelly = false;
  float bellyLine = -0.25f;
  float bellyBlend = 0.2f;
};

// Primitive meshes, centred on the origin, y up. Every shape is closed (except the plane) and wound
// clockwise seen from outside. Segment counts are clamped to sensible ranges.
class MeshBuilder {
 public:
  static constexpr int kMinSegments = 3;
  static constexpr int kMaxSegments = 128;

  static Mesh Box(Vec3 size, Color color = Color::White());
  static Mesh Sphere(float radius, int segments = 24, int rings = 16, Color color = Color::White());
  // Total height including both caps, along y; never shorter than the diameter.
  static Mesh Capsule(float radius, float height, int segments = 24, int rings = 8,
                      Color color = Color::White());
  static Mesh Cylinder(float radius, float height, int segments = 24, Color color = Color::White());
  // Base at -height/2, apex at +height/2.
  static Mesh Cone(float radius, float height, int segments = 24, Color color = Color::White());
  // Facing +y, width along x, depth along z; only the top side is drawn.
  static Mesh Plane(float width, float depth, int subdivisions = 1, Color color = Color::White());
  // Body along +z through the given rings (z must increase). Open ends are capped flat.
  static Mesh Loft(const std::vector<LoftRing>& rings, int segments, const LoftShading& shading);
  // A flat shape: `outline` is a simple polygon of (z, y) points (z forward, y up), either
  // orientation, extruded by `thickness` along x. Empty when the outline cannot be triangulated.
  static Mesh Fin(const std::vector<Vec2>& outline, float thickness, Color color = Color::White());
};

}  // namespace fb
