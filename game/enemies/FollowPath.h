#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

class CreateAndDrawPath;

// Glides through a follow path's waypoints at its own height, always facing the target.
class FollowPath : public fb::Component {
 public:
  static constexpr float kStep = 0.54f;  // per frame, not scaled

  fb::Ref<CreateAndDrawPath> getpath;
  int pathpoint = 0;
  fb::TransformRef target;
  bool isleft = false;  // true: "pathCam" triggers do not move it on

  void Start() override;
  void Update() override;
  void OnTriggerEnter(fb::Collider& other) override;

  void AddpathPoints();
  // The follow path's own list, shared rather than copied.
  const fb::List<fb::TransformRef>& path() const;
};

}  // namespace game
