#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// The play scene serves direct loop levels and challenges alike. The menu's choice of one is kept
// under a plain store key; progress saved before it existed is read from the clock's stored
// limit, as a challenge stores its own table entry. Switches on one of the two level holders
// (both inactive in the scene data).
class PlayModeSelector : public fb::Component {
 public:
  static inline const char* const kChallengeKey = "PlayChallenge";  // 1 challenge, 0 a level
  fb::ObjectRef LoopLevels;
  fb::ObjectRef ChallengeLevels;

  void Awake() override;
  static bool ChallengeChosen();
  // Called by the menu's choices of what to play.
  static void Remember(bool challenge);
};

}  // namespace game
