#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/TemplateRef.h"

namespace game {

// The bus door: holds the parked flag and takes in the passengers ("STAG") that reach its
// trigger volume, each for its cash with a "+" popup.
class BusGate : public fb::Component {
 public:
  static inline fb::Ref<BusGate> instance;
  bool isbusparked = false;  // passengers walk to the door while set
  fb::TemplateRef cashtext;  // the popup; its first child carries the text label
  fb::ObjectRef panel;       // interface parent of the popups

  void Awake() override;
  void OnTriggerEnter(fb::Collider& other) override;
  fb::Transform& returnTarget() { return transform(); }
};

}  // namespace game
