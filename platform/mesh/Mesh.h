#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace fb {

struct Vertex {
  Vec3 position;
  Vec3 normal{0, 1, 0};
  Color color = Color::White();
  Vec2 uv;
};

// Axis-aligned box; empty until a point is added.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  bool empty = true;

  void Add(Vec3 p);
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

// A triangle list on the CPU. Triangles wind clockwise seen from outside (left-handed world, so
// front faces are the ones whose normal points at the viewer).
class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
  bool Empty() const { return indices.empty(); }

  // Appends `other` transformed by `transform` (normals by its inverse transpose, so non-uniform
  // scale keeps them perpendicular). A mirroring transform flips the winding back to front-facing.
  void Append(const Mesh& other, const Mat4& transform);
  void Append(const Mesh& other) { Append(other, Mat4::Identity()); }
  // Multiplies every vertex colour by `tint`.
  void Tint(Color tint);
  Bounds ComputeBounds() const;
  // Empty when the mesh is well formed, else what is wrong (index out of range, NaN, ...).
  std::string Validate() const;
};

}  // namespace fb
