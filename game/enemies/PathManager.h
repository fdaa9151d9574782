#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/List.h"

namespace game {

class CreatPath;

// The walk paths of a level, one slot per child (empty for a child without one).
class PathManager : public fb::Component {
 public:
  static inline fb::Ref<PathManager> instance;

  fb::List<fb::Ref<CreatPath>> paths;

  void Awake() override;
};

}  // namespace game
