#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The play scene serves direct loop levels and challenges alike, and the stored choice does not
// say which was picked. The clock's stored limit does: a challenge stores its own table entry.
// Switches on one of the two level holders (both inactive in the scene data).
class PlayModeSelector : public fb::Component {
 public:
  fb::ObjectRef LoopLevels;
  fb::ObjectRef ChallengeLevels;

  void Awake() override;
  static bool ChallengeChosen();
};

}  // namespace game
