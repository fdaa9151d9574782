#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/mesh/ModelRef.h"

namespace fb {

// Shows a procedural model (or primitive) at its object's transform, tinted by a colour.
class MeshRenderer : public Component {
 public:
  ModelRef model;
  Color color = Color::White();
};

}  // namespace fb
