#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// A walk path: brings the mission animal at DINOPOS, hands it the waypoints, and takes its
// parent away once every waypoint is gone.
class CreatPath : public fb::Component {
 public:
  static constexpr float kCleanupSeconds = 3;

  fb::List<fb::TransformRef> Creatpath;
  fb::TransformRef DINOPOS;

  void Awake() override;
  void Start() override;
  void Update() override;

  const fb::List<fb::TransformRef>& ReturnPath() const { return Creatpath; }

 private:
  bool cleanupRequested_ = false;
};

}  // namespace game
