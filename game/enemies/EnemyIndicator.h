#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace fb {
class Text;
}

namespace game {

// A HUD marker at the screen's edge, on the side of the mission's goal (gate, bay or target)
// while that goal is off screen or behind; hidden while it is in view or there is none. It rides
// an ellipse inside the screen and keeps off two arcs: the clock and the caption straight above
// the centre, the shark straight below it. A goal behind shows low on the side to turn to.
class EnemyIndicator : public fb::Component {
 public:
  fb::ObjectRef arrow;       // interface marker, centre-anchored, moved along the ellipse
  fb::ObjectRef pointer;     // centre-anchored dot inside the marker, put on the goal's side
  fb::Ref<fb::Text> label;   // the marker's caption; optional
  fb::Vec2 inset{200, 130};  // reference pixels from the screen's sides and top to the ellipse
  float clearAbove = 35;     // degrees each side of straight up kept free
  float clearBelow = 35;     // degrees each side of straight down kept free
  float pointerRadius = 22;
  std::string targetLabel = "TARGET";
  std::string gateLabel = "GATE";
  std::string markLabel = "MARK";
  std::string bayLabel = "BAY";

  void LateUpdate() override;

  bool showing() const { return showing_; }
  // Where the marker sits, from the screen's centre (y down), for a goal at `local` in the
  // camera's frame, on a canvas of `size`.
  fb::Vec2 EdgePoint(fb::Vec3 local, fb::Vec2 size) const;

 private:
  bool showing_ = false;
};

}  // namespace game
