#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Opens the quit panel while the back key is held.
class Exit_Control : public fb::Component {
 public:
  fb::ObjectRef exit_Panel;

  void Update() override;
  void Exit();
  void rETURN();
  void RateUs();
};

}  // namespace game
