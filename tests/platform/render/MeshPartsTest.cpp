#include <gtest/gtest.h>

#include <algorithm>

#include "platform/mesh/MeshBuilder.h"
#include "platform/render/MeshParts.h"

namespace fb {
namespace {

// A row of trees on a long hedge, baked into one mesh as the groves are.
Mesh Grove() {
  Mesh m = MeshBuilder::Box({2, 1, 40});
  for (int i = 0; i < 8; ++i)
    m.Append(MeshBuilder::Sphere(1.5f, 16, 12), Mat4::Translate({0, 3, -17.5f + 5.0f * i}));
  return m;
}

TEST(MeshParts, CutsABigMeshIntoRunsWhoseSpheresHoldTheirTriangles) {
  const Mesh grove = Grove();
  std::vector<uint32_t> indices = grove.indices;
  const std::vector<MeshParts::Part> parts = MeshParts::Split(grove, indices);
  ASSERT_GE(parts.size(), 4u);
  // The same triangles, each once, with their winding: only their order changed.
  std::vector<std::array<uint32_t, 3>> before, after;
  for (size_t t = 0; t < indices.size(); t += 3) {
    before.push_back({grove.indices[t], grove.indices[t + 1], grove.indices[t + 2]});
    after.push_back({indices[t], indices[t + 1], indices[t + 2]});
  }
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
  uint32_t next = 0;
  float largest = 0;
  for (const MeshParts::Part& p : parts) {
    EXPECT_EQ(p.first, next);
    EXPECT_EQ(p.count % 3, 0u);
    next += p.count;
    for (uint32_t i = p.first; i < p.first + p.count; ++i)
      EXPECT_LE((grove.vertices[indices[i]].position - p.centre).Magnitude(), p.radius + 1e-4f);
    largest = std::max(largest, p.radius);
  }
  EXPECT_EQ(next, indices.size());
  // The hedge's long sides go to a piece of their own instead of stretching a tree's sphere.
  const int small = static_cast<int>(std::count_if(
      parts.begin(), parts.end(), [](const MeshParts::Part& p) { return p.radius < 5; }));
  EXPECT_GE(small, 4);
  EXPECT_GT(largest, 19.0f);
}

TEST(MeshParts, LeavesSmallOrBrokenMeshesWhole) {
  std::vector<uint32_t> indices;
  const Mesh sphere = MeshBuilder::Sphere(1, 8, 6);
  indices = sphere.indices;
  EXPECT_TRUE(MeshParts::Split(sphere, indices).empty());
  EXPECT_EQ(indices, sphere.indices);
  Mesh broken = Grove();
  broken.indices.back() = static_cast<uint32_t>(broken.vertices.size());
  indices = broken.indices;
  EXPECT_TRUE(MeshParts::Split(broken, indices).empty());
  EXPECT_EQ(indices, broken.indices);
}

}  // namespace
}  // namespace fb
