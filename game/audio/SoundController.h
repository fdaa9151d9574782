#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The on/off sound switch: shows the control that fits the player's choice, applies it to the
// listener volume, and stores it when the switch goes away.
class SoundController : public fb::Component {
 public:
  int sound_Status = 1;    // 1 sound on, 0 sound off
  fb::ObjectRef soundoff;  // shown while sound is on
  fb::ObjectRef soundon;   // shown while sound is off

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnSoundON();
  void OnSoundOFF();
};

}  // namespace game
