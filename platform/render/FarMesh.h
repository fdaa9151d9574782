#pragma once
#include <cstdint>
#include <vector>

#include "platform/mesh/Mesh.h"

namespace fb {

// A cheaper outline of a mesh for copies a few pixels tall: vertices closer than a grid cell are
// merged into one of their own, and the triangles that collapse are dropped. It indexes the
// mesh's own vertices, so it shares their buffer.
class FarMesh {
 public:
  // Cells per side of the mesh's bounding box.
  static constexpr int kCells = 10;
  // Empty when the mesh is too small to be worth it or would barely shrink.
  static std::vector<uint32_t> Indices(const Mesh& mesh);
};

}  // namespace fb
