/*
 * Joins, tints, measures and checks triangle meshes kept as a vertex list and an index list, three
 * indices to a triangle. Append bakes a transform into copied vertices and shifts their indices,
 * so many parts can gather in one mesh. It does not check index ranges; Validate does, and returns
 * the first problem as text or an empty string when it finds none.
 */
#include "platform/mesh/Mesh.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The cofactor matrix of the upper 3x3: det times the inverse transpose, which is all normals need
// because they are normalised afterwards; det's sign says whether the transform mirrors.
struct NormalMatrix {
  float n[3][3];
  float det;
};

// For Scale(2, 1, 1) the diagonal is 1, 2, 2, so a normal along (1, 1, 0) turns towards (1, 2, 0),
// away from the stretched axis. Nothing is divided, so a zero determinant is no special case here.
NormalMatrix MakeNormalMatrix(const Mat4& m) {
  float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
  float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
  float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
  NormalMatrix r;
  r.n[0][0] = e * i - f * h;
  r.n[0][1] = -(d * i - f * g);
  r.n[0][2] = d * h - e * g;
  r.n[1][0] = -(b * i - c * h);
  r.n[1][1] = a * i - c * g;
  r.n[1][2] = -(a * h - b * g);
  r.n[2][0] = b * f - c * e;
  r.n[2][1] = -(a * f - c * d);
  r.n[2][2] = a * e - b * d;
  r.det = a * r.n[0][0] + b * r.n[0][1] + c * r.n[0][2];
  return r;
}

}  // namespace

void Bounds::Add(Vec3 p) {
  // The first point sets both corners, so earlier values of min and max never widen the box.
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
  NormalMatrix nm = MakeNormalMatrix(transform);
  // The cofactor matrix carries det's sign; flip it back so normals keep pointing outwards.
  float sign = nm.det < 0 ? -1.0f : 1.0f;
  // Must be read before the vertices are added: with 4 already present, the other mesh's index 0
  // becomes 4.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const Vertex& v : other.vertices) {
    Vertex o = v;
    o.position = transform.MultiplyPoint(v.position);
    Vec3 n = v.normal;
    Vec3 t{nm.n[0][0] * n.x + nm.n[0][1] * n.y + nm.n[0][2] * n.z,
           nm.n[1][0] * n.x + nm.n[1][1] * n.y + nm.n[1][2] * n.z,
           nm.n[2][0] * n.x + nm.n[2][1] * n.y + nm.n[2][2] * n.z};
    t = (t * sign).Normalized();
    // A transform that flattens an axis can shrink a normal to zero; the untransformed one then
    // stands in.
    o.normal = t.SqrMagnitude() > 0 ? t : v.normal;
    vertices.push_back(o);
  }
  indices.reserve(indices.size() + other.indices.size());
  bool mirrored = nm.det < 0;
  // Adding 2 to k, rather than subtracting from the unsigned size, keeps short lists from wrapping
  // around; one or two leftover indices are dropped.
  for (size_t k = 0; k + 2 < other.indices.size(); k += 3) {
    uint32_t i0 = other.indices[k], i1 = other.indices[k + 1], i2 = other.indices[k + 2];
    // Mirroring reverses the winding, and swapping two corners restores it: 0, 1, 2 becomes 0, 2,
    // 1.
    if (mirrored) std::swap(i1, i2);
    indices.push_back(base + i0);
    indices.push_back(base + i1);
    indices.push_back(base + i2);
  }
}

void Mesh::Tint(Color tint) {
  for (Vertex& v : vertices) {
    // Multiplies into the stored colour, so white changes nothing and repeated tints compound.
    v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
  }
}

Bounds Mesh::ComputeBounds() const {
  Bounds b;
  for (const Vertex& v : vertices) b.Add(v.position);
  return b;
}

std::string Mesh::Validate() const {
  if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
  for (size_t k = 0; k < indices.size(); ++k) {
    if (indices[k] >= vertices.size()) {
      return "index " + std::to_string(k) + " is out of range (" + std::to_string(indices[k]) +
             " >= " + std::to_string(vertices.size()) + ")";
    }
  }
  for (size_t k = 0; k < vertices.size(); ++k) {
    if (!Finite(vertices[k].position) || !Finite(vertices[k].normal)) {
      return "vertex " + std::to_string(k) + " is not finite";
    }
  }
  return {};
}

}  // namespace fb
