#pragma once
#include "platform/core/Component.h"

namespace fb {

// The view the window draws: the first active camera, looking along its object's forward.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 250;

  static Camera*
  Main();  // first active, enabled camera in hierarchy order; null headless too if none
};

}  // namespace fb
