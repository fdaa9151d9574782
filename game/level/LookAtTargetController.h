#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quat.h"

namespace game {

// The direction arrow: turns toward the class-level Target after every frame; with no Target it
// turns toward the mission's goal (the bay of a bus stop, the level's target).
class LookAtTargetController : public fb::Component {
 public:
  static inline fb::Ref<LookAtTargetController> instance;
  static inline fb::TransformRef Target;
  fb::TransformRef target;  // the target at level start
  bool smooth = true;
  float damping = 6;  // per second
  // Degrees by which the arrow's plane is raised about its parent's right axis (the camera it
  // rides under): a flat arrow seen from behind is a thin bar when it points away, so it points
  // in a plane that faces the viewer, "ahead" up the screen and "behind" down it. 0: it looks
  // straight along the way to its target.
  float tilt = 0;
  // Within `fadeFar` of its goal the arrow shrinks, and within `fadeNear` it is gone: once the goal
  // is in front of the shark, an arrow on top of it only hides it. 0: always full size.
  float fadeNear = 0;
  float fadeFar = 0;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The rotation the arrow turns toward for a goal at `goal`.
  fb::Quat Aim(fb::Vec3 goal) const;

 private:
  void Fade(fb::Vec3 goal);
  fb::Vec3 fullScale_{1, 1, 1};
};

}  // namespace game
