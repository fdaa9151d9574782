#pragma once
#include "platform/math/Mat4.h"

namespace fb {

// What the interface needs of the scene camera to place floating bars: the view-projection matrix
// and the size of the screen it renders to, in window pixels.
struct UiCamera {
  Mat4 viewProj;
  float screenW = 0, screenH = 0;
};

}  // namespace fb
