#pragma once
#include <cstdint>

#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace fb {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent. Every object has exactly
// one; the hierarchy itself lives on GameObject.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  int childCount() const;
  Transform& GetChild(int index) const;  // IndexFault past the end

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Touch();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) {
    localRotation_ = Quat::Euler(e);
    Touch();
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

  // Incremental rotation by Euler angles (degrees): own space multiplies on the right, world on the
  // left.
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  // Turns about an axis through a world point; position and rotation move alike.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  // Forward towards the point, up as close as possible to worldUp; no change when already there.
  void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());
  void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) {
    LookAt(target.position(), worldUp);
  }
  void Translate(Vec3 delta, Space space = Space::Self);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }
  Mat4 localToWorldMatrix() const;

  // Change stamps, for systems that mirror transforms (physics) and want to skip what did not
  // move. Every write, and every change of parent, takes a fresh stamp from one clock that only
  // runs forward; an object's world pose can have changed since stamp s only if it or an
  // ancestor has a later one. The engine runs on one thread, so the clock is a plain counter.
  static uint64_t Now() { return clock_; }
  uint64_t changedAt() const { return changedAt_; }
  // The latest stamp of this transform and its ancestors (defined in GameObject.h).
  inline uint64_t worldChangedAt() const;
  // The first write after its world took its list of written transforms also puts it on that
  // list, so a mirror visits only what was written (and what hangs below it).
  void Touch() {
    changedAt_ = ++clock_;
    if (!movedSlot_) NoteMoved();
  }
  // Where a mirror keeps what it knows of this transform, + 1 (0: nowhere), so it finds that
  // without a lookup. The mirror checks the place is still this object's.
  uint32_t mirrorSlot() const { return mirrorSlot_; }
  void SetMirrorSlot(uint32_t slot) { mirrorSlot_ = slot; }
  // A mirror's own stamp on this transform (0: none), read where the transform is already at
  // hand: physics marks a subtree it knows has nothing of its own, so a bone or a fish written
  // every step costs it one load.
  uint64_t mirrorNote() const { return mirrorNote_; }
  void SetMirrorNote(uint64_t note) { mirrorNote_ = note; }

 private:
  friend class World;
  inline static uint64_t clock_ = 0;

  void NoteMoved();

  GameObject* owner_;
  uint64_t changedAt_ = 0;
  uint32_t movedSlot_ = 0;  // place on its world's list of written transforms + 1; 0: not on it
  uint32_t mirrorSlot_ = 0;
  uint64_t mirrorNote_ = 0;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace fb
