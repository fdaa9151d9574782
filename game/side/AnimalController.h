#pragma once
#include "platform/core/Component.h"

namespace game {

// A passenger waiting at a stop ("STAG", with an animator): walks to the bus door once the bus
// is parked.
class AnimalController : public fb::Component {
 public:
  int cash = 0;  // paid when this passenger is taken in

  void Update() override;
};

}  // namespace game
