#include <gtest/gtest.h>

#include <algorithm>

#include "platform/mesh/MeshBuilder.h"
#include "platform/render/FarMesh.h"

namespace fb {
namespace {

// +1 when the triangle faces away from the centre, -1 when it faces it.
int Facing(const Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 centre) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  const Vec3 n = Vec3::Cross(pb - pa, pc - pa);
  return Vec3::Dot(n, (pa + pb + pc) * (1.0f / 3) - centre) > 0 ? 1 : -1;
}

TEST(FarMesh, OutlinesABigMeshWithFewerTrianglesSameWindingAndExtent) {
  const Mesh sphere = MeshBuilder::Sphere(2.0f, 32, 24);
  const std::vector<uint32_t> far = FarMesh::Indices(sphere);
  ASSERT_FALSE(far.empty());
  ASSERT_EQ(far.size() % 3, 0u);
  EXPECT_LE(far.size() * 2, sphere.indices.size());
  const Vec3 centre{0, 0, 0};
  const size_t mid = sphere.indices.size() / 2 / 3 * 3;  // clear of the poles' slivers
  const int facing =
      Facing(sphere, sphere.indices[mid], sphere.indices[mid + 1], sphere.indices[mid + 2], centre);
  Bounds kept;
  for (size_t t = 0; t < far.size(); t += 3) {
    ASSERT_LT(std::max({far[t], far[t + 1], far[t + 2]}), sphere.vertices.size());
    EXPECT_TRUE(far[t] != far[t + 1] && far[t + 1] != far[t + 2] && far[t] != far[t + 2]);
    // Back-face culling must keep the same side of the outline as of the model.
    EXPECT_EQ(Facing(sphere, far[t], far[t + 1], far[t + 2], centre), facing) << t;
    for (int k = 0; k < 3; ++k) kept.Add(sphere.vertices[far[t + k]].position);
  }
  // Shrinks by at most a cell on any side.
  const float cell = 4.0f / FarMesh::kCells;
  for (float extent : {kept.max.x, kept.max.y, kept.max.z, -kept.min.x, -kept.min.y, -kept.min.z})
    EXPECT_GT(extent, 2.0f - cell);
}

TEST(FarMesh, LeavesSmallOrBrokenMeshesWithout) {
  EXPECT_TRUE(FarMesh::Indices(MeshBuilder::Box({1, 1, 1})).empty());
  EXPECT_TRUE(FarMesh::Indices(Mesh{}).empty());
  Mesh broken = MeshBuilder::Sphere(1.0f, 32, 24);
  broken.indices.back() = static_cast<uint32_t>(broken.vertices.size());
  EXPECT_TRUE(FarMesh::Indices(broken).empty());
}

}  // namespace
}  // namespace fb
