/*
 * Converts between a transform's stored local pose and its world pose by walking up the parents
 * that GameObject keeps. World values are recomputed on each read, so nothing goes stale when an
 * ancestor moves. World setters turn their argument into the parent's space, store it locally and
 * call Touch, which stamps the change for mirrors.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace fb {

void Transform::NoteMoved() {
  owner_->world().NoteMoved(*this);
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
  return owner_->childCount();
}

Transform& Transform::GetChild(int index) const {
  return owner_->GetChild(index).transform();
}

Vec3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition_;
  return p->TransformPoint(localPosition_);
}

Quat Transform::rotation() const {
  // Composed up the hierarchy and normalised once: every local rotation is already unit length.
  Transform* p = parent();
  if (!p) return localRotation_;
  Quat q = localRotation_;
  // Each ancestor multiplies on the left: local L under parent P under grandparent G gives G * P *
  // L.
  for (; p; p = p->parent()) q = p->localRotation_ * q;
  return q.Normalized();
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  if (!p) return localScale_;
  return Vec3::Scale(p->lossyScale(), localScale_);
}

void Transform::SetPosition(Vec3 pos) {
  Transform* p = parent();
  // A world position becomes local by undoing the ancestors only; this transform's own rotation
  // and scale play no part.
  localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
  Touch();
}

void Transform::SetRotation(Quat q) {
  Transform* p = parent();
  localRotation_ = p ? (Quat::Inverse(p->rotation()) * q).Normalized() : q.Normalized();
  Touch();
}

void Transform::SetPositionAndRotation(Vec3 pos, Quat q) {
  SetPosition(pos);
  SetRotation(q);
}

void Transform::Rotate(Vec3 e, Space space) {
  Quat d = Quat::Euler(e);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * d);
  else
    SetRotation(d * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  // The offset from the pivot is turned, then added back: pivot (1,0,0), position (3,0,0) and 180
  // degrees about up turn (2,0,0) into (-2,0,0), giving (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  SetRotation(Quat::LookRotation(dir, worldUp, rotation()));
}

void Transform::Translate(Vec3 d, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation_ * Vec3::Scale(localScale_, local) + localPosition_;
  Transform* par = parent();
  return par ? par->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Transform* par = parent();
  // Undoes TransformPoint in reverse: ancestors first, then translation, rotation and scale.
  Vec3 p = par ? par->InverseTransformPoint(world) : world;
  Vec3 v = Quat::Inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to 0 has no inverse, so its coordinate comes back as 0 instead of infinity or
  // NaN.
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return {v.x * safe(localScale_.x), v.y * safe(localScale_.y), v.z * safe(localScale_.z)};
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  Transform* par = parent();
  return par ? par->localToWorldMatrix() * local : local;
}

}  // namespace fb
