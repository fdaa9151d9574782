#pragma once
#include <cstdint>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace fb {

// A big mesh (a grove of trees baked into one model) cut into pieces by where its triangles lie,
// so that the pieces behind the camera or out in the fog are culled on their own instead of
// having every vertex of the whole shaded for the few in view.
class MeshParts {
 public:
  struct Part {
    uint32_t first = 0;  // into the reordered indices
    uint32_t count = 0;  // indices, a multiple of 3
    Vec3 centre;         // of the sphere around the part's vertices, in model space
    float radius = 0;
  };
  // Meshes with fewer triangles are cheap enough drawn whole.
  static constexpr size_t kMinTriangles = 1500;
  // Cells along the longest side of the mesh's box.
  static constexpr int kCells = 6;

  // Reorders `indices` so each part is one run, and returns the parts; empty (indices untouched)
  // when the mesh is small, broken, or would not split.
  static std::vector<Part> Split(const Mesh& mesh, std::vector<uint32_t>& indices);
};

}  // namespace fb
