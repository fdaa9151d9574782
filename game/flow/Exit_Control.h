#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Opens the quit panel while the back key is held.
class Exit_Control : public fb::Component {
 public:
  // The copy kept across scenes, for the on-screen quit button of any scene.
  static inline fb::Ref<Exit_Control> instance;
  fb::ObjectRef exit_Panel;

  void Start() override;
  void Update() override;
  void Exit();
  void rETURN();
  void RateUs();
};

}  // namespace game
