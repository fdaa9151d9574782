#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/ModelCache.h"

namespace fb {

// Shows a procedural model (or primitive) at its object's transform, tinted by a colour.
class MeshRenderer : public Component {
 public:
  ModelRef model;
  Color color = Color::White();
};

// The scene's sun: shines along its object's forward.
class Light : public Component {
 public:
  Color color{1.0f, 0.97f, 0.9f};
  Color ambient{0.28f, 0.36f, 0.42f};
};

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
