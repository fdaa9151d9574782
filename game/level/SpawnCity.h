#pragma once
#include "platform/core/Component.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Creates the city block and its borders.
class SpawnCity : public fb::Component {
 public:
  fb::TemplateRef CityBlock2;
  fb::TemplateRef CityBoarders;

  void Start() override;
};

}  // namespace game
