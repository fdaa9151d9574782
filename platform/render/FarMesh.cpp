#include "platform/render/FarMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace fb {
namespace {

constexpr size_t kMinTriangles = 120;
constexpr size_t kMaxShare = 2;  // keep it only when it has at most half the triangles

}  // namespace

std::vector<uint32_t> FarMesh::Indices(const Mesh& mesh) {
  const size_t triangles = mesh.indices.size() / 3;
  if (triangles < kMinTriangles) return {};
  const Bounds b = mesh.ComputeBounds();
  const Vec3 size = b.max - b.min;
  const float cell = std::max({size.x, size.y, size.z}) / kCells;
  if (!(cell > 0) || !std::isfinite(cell)) return {};
  // The first vertex met in a cell stands for the whole cell.
  std::map<std::tuple<int, int, int>, uint32_t> cells;
  std::vector<uint32_t> stand(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 p = mesh.vertices[i].position - b.min;
    auto key = std::make_tuple(static_cast<int>(p.x / cell), static_cast<int>(p.y / cell),
                               static_cast<int>(p.z / cell));
    stand[i] = cells.emplace(key, static_cast<uint32_t>(i)).first->second;
  }
  std::vector<uint32_t> out;
  std::set<std::tuple<uint32_t, uint32_t, uint32_t>> seen;
  for (uint32_t i : mesh.indices)
    if (i >= stand.size()) return {};
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = stand[mesh.indices[t]], c = stand[mesh.indices[t + 1]],
                   d = stand[mesh.indices[t + 2]];
    if (a == c || c == d || a == d) continue;
    // Merging can fold a triangle over; it would then show its back, so it goes.
    auto normal = [&](uint32_t i, uint32_t j, uint32_t k) {
      const Vec3 p = mesh.vertices[i].position;
      return Vec3::Cross(mesh.vertices[j].position - p, mesh.vertices[k].position - p);
    };
    if (Vec3::Dot(normal(a, c, d),
                  normal(mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2])) <= 0)
      continue;
    // The same triangle from several merged ones is drawn once; the winding is kept.
    const uint32_t lo = std::min({a, c, d});
    const auto key = lo == a ? std::make_tuple(a, c, d)
                             : (lo == c ? std::make_tuple(c, d, a) : std::make_tuple(d, a, c));
    if (!seen.insert(key).second) continue;
    out.insert(out.end(), {a, c, d});
  }
  if (out.empty() || out.size() / 3 * kMaxShare > triangles) return {};
  return out;
}

}  // namespace fb
