#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// In random-mission play (type 13) moves the mission vehicle to a random start pose and hides
// the arrow and the mission objects.
class StartHandler : public fb::Component {
 public:
  static inline fb::Ref<StartHandler> incetance;
  fb::ObjectRef ARROW;
  fb::ObjectRef mISSION;
  fb::ObjectRef Car;
  fb::List<fb::TransformRef> carpositions;

  void Awake() override;
  void Start() override;
};

}  // namespace game
