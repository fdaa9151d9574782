#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// Chase camera: eases towards the shark's "PlayerPoint" marker and looks at its "PlayerLook" one.
class PlayerSharkCamera : public fb::Component {
 public:
  static inline fb::Ref<PlayerSharkCamera> instance;
  fb::TransformRef m_PlayerPoint;  // anchor
  fb::TransformRef m_Player;       // look target
  float speed = 0.9f;              // fraction of the gap closed per frame, not per second
  bool isplayerFOUND = false;

  void Awake() override;
  void LateUpdate() override;
  void Assignplayer();
};

}  // namespace game
