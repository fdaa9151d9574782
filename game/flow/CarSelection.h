#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"
#include "platform/data/TemplateRef.h"

namespace game {

// Places the level's vehicle (and, in the looped mode, its target) by the stored vehicle mode.
class CarSelection : public fb::Component {
 public:
  fb::List<fb::TemplateRef> cars;
  fb::List<fb::TransformRef> positions;
  fb::List<fb::TemplateRef> Targets;
  fb::List<fb::TransformRef> Target_positions;
  int load_car = 0;  // index of the vehicle created

  void Start() override;
};

}  // namespace game
