#pragma once
#include "platform/core/Component.h"

namespace game {

// On a checkpoint of a chain: the player reaching the current checkpoint moves the chain on.
// The chain's last checkpoint is a "Mark", which the player's bite handles.
class CheckPoint : public fb::Component {
 public:
  void OnTriggerEnter(fb::Collider& other) override;
};

}  // namespace game
