#pragma once
#include "platform/core/Component.h"

namespace game {

// Marker where the mission animal appears; replaced by the animal when it is switched on.
class AnimalInitializer : public fb::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
