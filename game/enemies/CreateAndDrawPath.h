#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

// A follow path: its children, in order, are the waypoints a FollowPath glides through.
class CreateAndDrawPath : public fb::Component {
 public:
  fb::List<fb::TransformRef> path;

  void Awake() override;
  const fb::List<fb::TransformRef>& ReturnPath() const { return path; }
};

}  // namespace game
