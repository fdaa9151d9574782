#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Keeps its object's forward axis on `target`, world up kept up (billboards, signs).
class ImageScript : public fb::Component {
 public:
  fb::TransformRef target;

  void Update() override;
};

}  // namespace game
