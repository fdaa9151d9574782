#pragma once
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace fb {
class Transform;
}

namespace game {

// Water life lost in the murk: a group whose children all hide while the shark is farther than
// its cull distance, costing one distance test a frame.
class SharkCull {
 public:
  // The shark in `group`'s own space (far off when there is none); shows or hides the group's
  // children as the shark comes within `distance` or leaves it.
  fb::Vec3 Update(fb::Transform& group, float distance);
  bool shown() const { return shown_; }

 private:
  fb::TransformRef player_;
  bool shown_ = true;
};

}  // namespace game
