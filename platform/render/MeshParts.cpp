/*
 * Sorts a mesh's triangles into a coarse grid and rewrites the index list cell by cell, giving
 * each occupied cell one contiguous range and a bounding sphere. Vertices are only read, and
 * triangles are copied whole, so their winding is kept.
 */
#include "platform/render/MeshParts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace fb {

std::vector<MeshParts::Part> MeshParts::Split(const Mesh& mesh, std::vector<uint32_t>& indices) {
  const size_t triangles = indices.size() / 3;
  if (triangles < kMinTriangles || indices.size() % 3 != 0) return {};
  for (uint32_t i : indices)
    if (i >= mesh.vertices.size()) return {};
  const Bounds b = mesh.ComputeBounds();
  const Vec3 size = b.max - b.min;
  const float cell = std::max({size.x, size.y, size.z}) / kCells;
  if (!(cell > 0) || !std::isfinite(cell)) return {};
  // A triangle goes to the cell of its centre. Ones wider than a cell (a hedge's long side) would
  // stretch the sphere of every piece they joined: they make a piece of their own.
  constexpr int kWide = -1;
  // An ordered map, so the parts come out in key order, with the wide triangles' piece first.
  std::map<std::tuple<int, int, int>, std::vector<uint32_t>> cells;
  for (size_t t = 0; t < triangles; ++t) {
    Bounds tb;
    for (int k = 0; k < 3; ++k) tb.Add(mesh.vertices[indices[t * 3 + k]].position);
    const Vec3 ts = tb.Size();
    std::tuple<int, int, int> key{kWide, kWide, kWide};
    if (std::max({ts.x, ts.y, ts.z}) <= cell) {
      const Vec3 c = tb.Center() - b.min;
      // In a box 12 long a cell is 2, so a centre 7 from the minimum corner falls in cell 3. One
      // lying flat on the far face gets index 6, one past the usual 0 to 5, which the map takes
      // like any other key.
      key = {static_cast<int>(c.x / cell), static_cast<int>(c.y / cell),
             static_cast<int>(c.z / cell)};
    }
    auto& run = cells[key];
    run.insert(run.end(), indices.begin() + t * 3, indices.begin() + t * 3 + 3);
  }
  if (cells.size() < 2) return {};
  std::vector<Part> parts;
  std::vector<uint32_t> reordered;
  reordered.reserve(indices.size());
  for (const auto& [key, run] : cells) {
    Part p;
    p.first = static_cast<uint32_t>(reordered.size());
    p.count = static_cast<uint32_t>(run.size());
    Bounds pb;
    for (uint32_t i : run) pb.Add(mesh.vertices[i].position);
    p.centre = pb.Center();
    // A second pass, because the radius is measured from a centre known only once the box is
    // complete.
    for (uint32_t i : run)
      p.radius = std::max(p.radius, (mesh.vertices[i].position - p.centre).Magnitude());
    reordered.insert(reordered.end(), run.begin(), run.end());
    parts.push_back(p);
  }
  indices = std::move(reordered);
  return parts;
}

}  // namespace fb
