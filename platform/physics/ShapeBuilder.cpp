#include "platform/physics/ShapeBuilder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

// Below this a scaled dimension stops being a volume Bullet can work with.
constexpr float kMinSize = 1e-4f;
// Bullet's default margin; boxes keep it inside their faces, so it only rounds their edges.
constexpr float kBoxMargin = 0.04f;
// Hull margins sit outside the points; keep the inflation small so meshes stay true to size.
constexpr float kHullMargin = 0.01f;

bool Finite(float f) {
  return std::isfinite(f);
}
bool Finite(Vec3 v) {
  return Finite(v.x) && Finite(v.y) && Finite(v.z);
}

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

const char* ShapeBuilder::Check(const ShapeSpec& desc) {
  if (!Finite(desc.center)) return "center is not finite";
  switch (desc.kind) {
    case ShapeKind::Box:
      if (!Finite(desc.halfExtents)) return "box half extents are not finite";
      if (desc.halfExtents.x < 0 || desc.halfExtents.y < 0 || desc.halfExtents.z < 0)
        return "box half extents are negative";
      return nullptr;
    case ShapeKind::Sphere:
      if (!(desc.radius > 0) || !Finite(desc.radius)) return "sphere radius is not positive";
      return nullptr;
    case ShapeKind::Capsule:
      if (!(desc.radius > 0) || !Finite(desc.radius)) return "capsule radius is not positive";
      if (!(desc.height >= 0) || !Finite(desc.height)) return "capsule height is negative";
      return nullptr;
    case ShapeKind::ConvexHull:
      if (desc.points.empty()) return "convex hull has no points";
      for (const Vec3& p : desc.points)
        if (!Finite(p)) return "convex hull has a point that is not finite";
      return nullptr;
  }
  return "unknown shape kind";
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Build(const ShapeSpec& desc, Vec3 scale) {
  if (Check(desc) != nullptr || !Finite(scale)) return nullptr;
  const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  switch (desc.kind) {
    case ShapeKind::Box: {
      Vec3 h = Vec3::Scale(desc.halfExtents, s);
      h = {std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)};
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      // A margin wider than half the box would turn it inside out.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeKind::Sphere: {
      float r = desc.radius * std::max(MaxAbs(s.x, s.y), s.z);
      return std::make_unique<btSphereShape>(std::max(r, kMinSize));
    }
    case ShapeKind::Capsule: {
      float r = std::max(desc.radius * MaxAbs(s.x, s.z), kMinSize);
      float h = desc.height * s.y;
      // Bullet measures the straight part between the caps' centres.
      return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
    }
    case ShapeKind::ConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      for (const Vec3& p : desc.points) {
        // Signed scale: a mirrored owner mirrors its hull.
        hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
      }
      hull->recalcLocalAabb();
      // Mesh clouds carry many inner vertices; keeping only the hull's speeds up support queries.
      if (desc.points.size() > 4) hull->optimizeConvexHull();
      hull->setMargin(kHullMargin);
      return hull;
    }
  }
  return nullptr;
}

}  // namespace fb
