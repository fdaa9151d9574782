#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace fb {

// How the water around the camera looks in this scene.
class WaterVolume : public Component {
 public:
  bool underwater = true;
  float surfaceY = 12;
  Color topColor{0.32f, 0.66f, 0.74f};
  Color horizonColor{0.09f, 0.34f, 0.44f};
  Color bottomColor{0.02f, 0.09f, 0.15f};
  Color deepTint{0.04f, 0.10f, 0.30f};
  float depthRange = 40;
  float fogDensity = 0.035f;
  float caustics = 1;
  float shafts = 1;
};

}  // namespace fb
