#pragma once
// Geometry checks shared by the mesh and model tests.
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/mesh/Mesh.h"

namespace fb::test {

// Signed volume; positive when every triangle winds clockwise seen from outside (normal
// cross(b - a, c - a) pointing out).
inline double SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
    Vec3 a = m.vertices[m.indices[k]].position, b = m.vertices[m.indices[k + 1]].position,
         c = m.vertices[m.indices[k + 2]].position;
    v += Vec3::Dot(a, Vec3::Cross(b, c));
  }
  return v / 6.0;
}

// Empty when the surface is closed and consistently wound: with coincident vertices welded,
// every directed edge is matched by exactly one edge running the other way.
inline std::string ClosedSurfaceProblem(const Mesh& m) {
  auto key = [](Vec3 p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using Key = decltype(key(Vec3{}));
  std::map<Key, int> ids;
  auto id = [&](uint32_t i) {
    auto [it, added] = ids.emplace(key(m.vertices[i].position), static_cast<int>(ids.size()));
    return it->second;
  };
  std::map<std::pair<int, int>, int> edges;
  for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
    int v[3] = {id(m.indices[k]), id(m.indices[k + 1]), id(m.indices[k + 2])};
    for (int e = 0; e < 3; ++e) edges[{v[e], v[(e + 1) % 3]}]++;
  }
  for (const auto& [edge, count] : edges) {
    if (count != 1) return "edge used " + std::to_string(count) + " times in one direction";
    auto back = edges.find({edge.second, edge.first});
    if (back == edges.end()) return "open edge";
  }
  return {};
}

// Empty when every normal is unit length and every triangle faces the way its vertex normals do.
inline std::string NormalProblem(const Mesh& m) {
  for (const Vertex& v : m.vertices) {
    if (std::fabs(v.normal.Magnitude() - 1.0f) > 1e-3f) return "normal not unit length";
  }
  for (size_t k = 0; k + 2 < m.indices.size(); k += 3) {
    const Vertex &a = m.vertices[m.indices[k]], &b = m.vertices[m.indices[k + 1]],
                 &c = m.vertices[m.indices[k + 2]];
    Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
    if (Vec3::Dot(face, a.normal + b.normal + c.normal) <= 0) {
      return "triangle " + std::to_string(k / 3) + " winds against its normals";
    }
  }
  return {};
}

}  // namespace fb::test
