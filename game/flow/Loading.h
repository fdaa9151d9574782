#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The loading scene's router: waits, then opens the scene stored under the routing key.
class Loading : public fb::Component {
 public:
  static inline fb::Ref<Loading> instance;
  float loadindtime = 5;  // seconds left before the scene change
  int Level = 0;          // build index to open

  void Awake() override;
  void Update() override;
};

}  // namespace game
