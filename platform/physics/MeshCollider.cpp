#include "platform/physics/MeshCollider.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/ModelCache.h"
#include "platform/mesh/ModelLibrary.h"

namespace fb {

FB_COMPONENT(MeshCollider) {
  // Fields of the base need the derived type spelled out.
  type.Field("isTrigger", static_cast<Watched<bool> MeshCollider::*>(&MeshCollider::isTrigger));
  type.Field("center", static_cast<Vec3 MeshCollider::*>(&MeshCollider::center));
  type.Field("convex", &MeshCollider::convex);
}

ShapeSpec MeshCollider::Shape() const {
  const MeshRenderer* renderer = GetComponent<MeshRenderer>();
  const Model* model = renderer ? renderer->model.model : nullptr;
  if (!model) return ShapeSpec::Box({0.5f, 0.5f, 0.5f}, center);
  if (convex) {
    // The window lets a model's triangles go once they are on the GPU; asking keeps them.
    const Mesh& mesh = ModelCache::Instance().Triangles(model, true);
    if (mesh.vertices.empty()) return ShapeSpec::Box({0.5f, 0.5f, 0.5f}, center);
    std::vector<Vec3> points;
    points.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) points.push_back(v.position);
    return ShapeSpec::ConvexHull(std::move(points), center);
  }
  // Models made outside the cache may come without bounds of their own.
  Bounds b = model->bounds.empty ? model->mesh.ComputeBounds() : model->bounds;
  if (b.empty) return ShapeSpec::Box({0.5f, 0.5f, 0.5f}, center);
  return ShapeSpec::Box(b.Size() * 0.5f, center + b.Center());
}

}  // namespace fb
