#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace fb {
class RectTransform;
}

namespace game {

// A HUD marker at the screen's edge, on the side of the nearest target while it is off screen;
// hidden while that target is in view or there is none.
class EnemyIndicator : public fb::Component {
 public:
  std::string targetTag = "Enemy";
  fb::ObjectRef arrow;    // interface marker, centre-anchored, moved along the screen edge
  fb::ObjectRef pointer;  // centre-anchored dot inside the marker, put on the target's side
  float margin = 56;      // reference pixels between the marker's centre and the edge
  float pointerRadius = 22;

  void LateUpdate() override;

  bool showing() const { return showing_; }

 private:
  bool showing_ = false;
};

}  // namespace game
