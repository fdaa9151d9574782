#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Goes off on a solid contact with an object tagged mytag: shows its effect, then goes away.
class TriggerExplosion : public fb::Component {
 public:
  std::string mytag;
  fb::ObjectRef child;  // the explosion effect, inactive until it goes off
  float time = 0.1f;    // seconds between going off and removal

  void OnCollisionEnter(const fb::Collision& c) override;
};

}  // namespace game
